// coloreador-replay as a process: a good script gives the frame, a bad one a
// one-line error naming the file and line, status 2 and no output file.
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

TEST_F(Replay, RejectsEachKindOfBadLineWithItsNumber) {
  struct Caso {
    const char* linea;
    const char* motivo;
  };
  const Caso casos[] = {
      {"jump 1 2", "unknown step"},
      {"mouse 1 2", "mouse takes"},
      {"mouse 1 2 0 1 9", "mouse takes"},
      {"mouse 640 2 0", "X must be"},
      {"mouse -1 2 0", "X must be"},
      {"mouse 1 480 0", "Y must be"},
      {"mouse 1 2 8", "B must be"},
      {"mouse 1 2 0 0", "N must be"},
      {"mouse a 2 0", "X is not"},
      {"mouse 1 2.5 0", "Y is not"},
      {"mouse 1 2 0 99999999999999999999", "N is not"},
      {"key ab", "key takes"},
      {"key x y", "key takes"},
      {"mouse 1 2\x01 0", "control character"},
  };
  for (const Caso& c : casos) {
    const fs::path guion = escribe(std::string("mouse 1 1 0\n\n") + c.linea + "\n");
    const Salida s = corre(guion.string() + " --dump " + (dir_ / "f.txt").string());
    EXPECT_EQ(s.estado, 2) << c.linea;
    EXPECT_EQ(s.error.rfind(guion.string() + ":3: ", 0), 0u) << c.linea << " -> " << s.error;
    EXPECT_NE(s.error.find(c.motivo), std::string::npos) << c.linea << " -> " << s.error;
    EXPECT_EQ(std::count(s.error.begin(), s.error.end(), '\n'), 1) << c.linea;
    EXPECT_FALSE(fs::exists(dir_ / "f.txt")) << c.linea;
  }
}

TEST_F(Replay, RejectsAMissingScriptAndBadUsage) {
  Salida s = corre((dir_ / "nada.txt").string() + " --dump " + (dir_ / "f.txt").string());
  EXPECT_EQ(s.estado, 2);
  EXPECT_NE(s.error.find("nada.txt"), std::string::npos) << s.error;
  EXPECT_FALSE(fs::exists(dir_ / "f.txt"));
  EXPECT_EQ(corre("").estado, 2);
  EXPECT_EQ(corre(escribe("").string() + " --png").estado, 2);
  EXPECT_EQ(corre(escribe("").string() + " --bogus x").estado, 2);
}

}  // namespace
