// coloreador-replay as a process: a good script gives the frame, bad usage
// the usage line and status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/apps/replay_fixture.h"

namespace fs = std::filesystem;

namespace {

using replay::Salida;
using Replay = replay::Herramienta;

TEST_F(Replay, WritesTheFrameAsADumpAndAPng) {
  const fs::path guion =
      escribe("# two readings\nmouse 10 10 0\n\nmouse 20 20 0 3  # held\nkey x\n");
  const Salida s = corre(guion.string() + " --dump " + (dir_ / "f.txt").string() + " --png " +
                         (dir_ / "f.png").string());
  ASSERT_EQ(s.estado, 0) << s.error;
  std::ifstream dump(dir_ / "f.txt");
  std::string linea;
  int lineas = 0;
  while (std::getline(dump, linea)) {
    ASSERT_EQ(linea.size(), 640u);
    ASSERT_EQ(linea.find_first_not_of("0123456789abcdef"), std::string::npos);
    lineas++;
    if (lineas == 200) {
      EXPECT_EQ(linea.substr(0, 3), "0ff") << "black column, white drawing area";
    }
  }
  EXPECT_EQ(lineas, 480);
  std::ifstream png(dir_ / "f.png", std::ios::binary);
  char cabecera[24] = {};
  png.read(cabecera, sizeof cabecera);
  EXPECT_EQ(std::string(cabecera + 1, 3), "PNG");
  const auto be32 = [&](int i) {
    return (static_cast<unsigned char>(cabecera[i]) << 24) |
           (static_cast<unsigned char>(cabecera[i + 1]) << 16) |
           (static_cast<unsigned char>(cabecera[i + 2]) << 8) |
           static_cast<unsigned char>(cabecera[i + 3]);
  };
  EXPECT_EQ(be32(16), 640u);
  EXPECT_EQ(be32(20), 480u);
}

TEST_F(Replay, EndsOnSalirAndStillWritesTheFrame) {
  const fs::path guion = escribe("mouse 537 425 1\nmouse 300 200 1 1000000000000\n");
  const Salida s = corre(guion.string() + " --dump " + (dir_ / "f.txt").string());
  EXPECT_EQ(s.estado, 0) << s.error;
  EXPECT_TRUE(fs::exists(dir_ / "f.txt"));
}

// A script the tool cannot read is replay_robust_test.cpp's.
TEST_F(Replay, RejectsBadUsageWithItsUsageLine) {
  for (const std::string& argumentos :
       {std::string(""), escribe("").string() + " --png", escribe("").string() + " --bogus x",
        escribe("").string() + " " + escribe("").string()}) {
    const Salida s = corre(argumentos);
    EXPECT_EQ(s.estado, 2) << argumentos;
    EXPECT_EQ(s.error,
              "usage: coloreador-replay SCRIPT [--png FILE] [--dump FILE] [--save FILE] "
              "[--cnf FILE] [--col FILE] [--trace FILE]\n")
        << argumentos;
  }
}

}  // namespace
