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
  // Covers what a script may hold besides steps: a comment line, an empty line and a comment after
  // a step. The second mouse step also gives the optional count, 3.
  const fs::path guion =
      escribe("# two readings\nmouse 10 10 0\n\nmouse 20 20 0 3  # held\nkey x\n");
  const Salida s = corre(guion.string() + " --dump " + (dir_ / "f.txt").string() + " --png " +
                         (dir_ / "f.png").string());
  ASSERT_EQ(s.estado, 0) << s.error;
  std::ifstream dump(dir_ / "f.txt");
  std::string linea;
  int lineas = 0;
  while (std::getline(dump, linea)) {
    // getline drops the newline, so 640 characters are one row of pixels, one hexadecimal digit
    // each.
    ASSERT_EQ(linea.size(), 640u);
    ASSERT_EQ(linea.find_first_not_of("0123456789abcdef"), std::string::npos);
    lineas++;
    // The count has already gone up, so this is the 200th row, y = 199 counting from 0.
    if (lineas == 200) {
      EXPECT_EQ(linea.substr(0, 3), "0ff") << "black column, white drawing area";
    }
  }
  EXPECT_EQ(lineas, 480);
  std::ifstream png(dir_ / "f.png", std::ios::binary);
  // 24 bytes reach just past the size in a PNG: 8 of signature, 4 of length, 4 of chunk type, then
  // width at 16 and height at 20. Zeroed first, so a short file fails the checks below instead of
  // reading stray memory.
  char cabecera[24] = {};
  png.read(cabecera, sizeof cabecera);
  EXPECT_EQ(std::string(cabecera + 1, 3), "PNG");
  // PNG numbers are big-endian. The casts matter where char is signed: 640 is 00 00 02 80, and
  // 0x80 would widen to a negative number and spoil the result.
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
  // The second step asks for the largest count a step may have, a billion readings; the press on
  // the line before is what ends the run.
  const fs::path guion = escribe("mouse 537 425 1\nmouse 300 200 1 1000000000\n");
  const Salida s = corre(guion.string() + " --dump " + (dir_ / "f.txt").string());
  EXPECT_EQ(s.estado, 0) << s.error;
  EXPECT_TRUE(fs::exists(dir_ / "f.txt"));
}

// A script the tool cannot read is replay_robust_test.cpp's. A command line
// it does not understand is named on the first line, the usage follows.
TEST_F(Replay, RejectsBadUsageNamingWhatIsWrongThenItsUsageLine) {
  // The script is empty but readable, so each refusal below comes from the command line alone.
  const std::string g = escribe("").string(), f = (dir_ / "f.png").string();
  // The quotes in '' are for the shell, which then passes an empty argument; an unquoted empty
  // word would vanish and test a missing name instead.
  const std::pair<std::string, std::string> casos[] = {
      {"", "no SCRIPT given"},
      {g + " --png", "--png needs a file name"},
      {g + " --png ''", "--png needs a file name, not an empty one"},
      {g + " --png " + f + " --dump x --png " + f, "--png given twice"},
      {g + " --bogus x", "unknown option '--bogus'"},
      {g + " -", "one SCRIPT only, not also '-'"},
      {g + " b.txt", "one SCRIPT only, not also 'b.txt'"},
      {"''", "an empty SCRIPT"},
      {g + " --version", "--version stands alone"},
  };
  for (const auto& [argumentos, problema] : casos) {
    const Salida s = corre(argumentos);
    EXPECT_EQ(s.estado, 2) << argumentos;
    EXPECT_EQ(s.error,
              "coloreador-replay: " + problema +
                  "\nusage: coloreador-replay SCRIPT [--png FILE] [--dump FILE] [--save FILE] "
                  "[--cnf FILE] [--col FILE]\n")
        << argumentos;
    EXPECT_FALSE(fs::exists(f)) << argumentos;
  }
}

TEST_F(Replay, VersionPrintsItsNameAndVersion) {
  const Salida s = corre("--version > " + (dir_ / "stdout").string());
  EXPECT_EQ(s.estado, 0);
  EXPECT_EQ(s.error, "");
  const std::string version = lee(dir_ / "stdout");
  // The space belongs to the prefix, so the bare name without anything after it is not enough.
  EXPECT_EQ(version.rfind("coloreador-replay ", 0), 0u) << version;
  EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 1) << version;
}

}  // namespace
