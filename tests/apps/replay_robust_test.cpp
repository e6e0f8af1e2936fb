// coloreador-replay on input nobody should give it: it never crashes, a
// script it cannot read gives one short line of text and status 2, and a
// frame it cannot write leaves no file behind, whole or partial.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/apps/replay_fixture.h"

namespace fs = std::filesystem;

namespace {

using replay::Salida;
using ReplayBadInput = replay::Herramienta;

// One line of printable text, starting with `prefijo`, and short: what the
// system says about a path it could not use.
::testing::AssertionResult una_linea_corta(const std::string& error, const std::string& prefijo) {
  if (error.rfind(prefijo, 0) != 0)
    return ::testing::AssertionFailure() << "does not start with " << prefijo;
  if (error.empty() || error.back() != '\n' || std::count(error.begin(), error.end(), '\n') != 1)
    return ::testing::AssertionFailure() << "not one line";
  if (!std::all_of(error.begin(), error.end() - 1,
                   [](unsigned char c) { return c >= 0x20 && c < 0x7F; }))
    return ::testing::AssertionFailure() << "holds bytes that are not printable text";
  if (error.size() > prefijo.size() + 256)
    return ::testing::AssertionFailure() << error.size() << " bytes long";
  return ::testing::AssertionSuccess();
}

TEST_F(ReplayBadInput, AnEmptyScriptIsARunThatWritesTheMainScreen) {
  const fs::path salida = dir_ / "f.txt";
  const Salida s = corre(escribe("").string() + " --dump " + salida.string());
  ASSERT_EQ(s.estado, 0) << s.error;
  EXPECT_EQ(s.error, "");
  const std::string dump = lee(salida);
  ASSERT_EQ(dump.size(), 480u * 641u);
  EXPECT_EQ(dump.substr(200 * 641, 3), "0ff") << "black column, white drawing area";
}

std::string repite(const std::string& trozo, int veces) {
  std::string texto;
  for (int i = 0; i < veces; i++) texto += trozo;
  return texto;
}

// Every kind of line the tool cannot read, each case the whole message after
// the script's name. A word is shown up to its 40th byte, so the cases one
// byte longer show the cut.
TEST_F(ReplayBadInput, AScriptItCannotReadGivesOneLineNamingTheLineAndNoFrame) {
  const std::string cuarenta_nueves(40, '9');
  struct Caso {
    const char* nombre;
    std::string texto;
    std::string error;
  };
  const Caso casos[] = {
      {"an unknown step", "mouse 1 1 0\n\njump 1 2\n",
       ":3: unknown step 'jump' (expected mouse or key)"},
      {"too few numbers", "mouse 1 2\n", ":1: mouse takes X Y B [N]"},
      {"too many numbers", "mouse 1 2 0 1 9\n", ":1: mouse takes X Y B [N]"},
      {"fifty numbers", "mouse" + repite(" 1", 50) + "\n", ":1: mouse takes X Y B [N]"},
      {"X past the screen", "mouse 640 2 0\n", ":1: X must be 0..639, not 640"},
      {"X below it", "mouse -1 2 0\n", ":1: X must be 0..639, not -1"},
      {"Y past the screen", "mouse 1 480 0\n", ":1: Y must be 0..479, not 480"},
      {"B past three buttons", "mouse 1 2 8\n", ":1: B must be 0..7, not 8"},
      {"N zero", "mouse 1 2 0 0\n", ":1: N must be 1..1000000000, not 0"},
      {"X a letter", "mouse a 2 0\n", ":1: X is not a whole number: 'a'"},
      {"Y a fraction", "mouse 1 2.5 0\n", ":1: Y is not a whole number: '2.5'"},
      {"N of years", "mouse 1 2 0 9223372036854775807\n",
       ":1: N must be 1..1000000000, not 9223372036854775807"},
      {"readings past ten billion in all", repite("mouse 1 2 0 1000000000\n", 11),
       ":11: more than 10000000000 readings in all"},
      {"a line past 16 KiB", "mouse 1 2 0 # " + std::string(17000, 'x') + "\n",
       ":1: the line is longer than 16384 bytes"},
      {"N past 64 bits", "mouse 1 2 0 99999999999999999999\n",
       ":1: N is not a whole number: '99999999999999999999'"},
      {"N of 41 digits", "mouse 1 2 0 " + cuarenta_nueves + "8\n",
       ":1: N is not a whole number: '" + cuarenta_nueves + "'"},
      {"a key of two characters", "key ab\n", ":1: key takes one printable character or \\xNN"},
      {"a key of two words", "key x y\n", ":1: key takes one printable character or \\xNN"},
      {"a key of 41 characters", "key " + cuarenta_nueves + "8",
       ":1: key takes one printable character or \\xNN"},
      {"a step of 41 letters", std::string(40, 'a') + "b",
       ":1: unknown step '" + std::string(40, 'a') + "' (expected mouse or key)"},
      {"41 bytes past ASCII as the step", std::string(41, '\xff'),
       ":1: unknown step '" + repite("\\xff", 40) + "' (expected mouse or key)"},
      {"a control character", "mouse 1 2\x01 0\n", ":1: the line holds a control character"},
      {"binary bytes with NUL",
       std::string("\x7f"
                   "ELF\x02\x01\x01\x00\x00\x00",
                   10),
       ":1: the line holds a control character"},
      {"NUL after a good line", std::string("mouse 1 2 0\nmouse 1\0 2 0\n", 25),
       ":2: the line holds a control character"},
  };
  for (const Caso& c : casos) {
    const fs::path guion = escribe(c.texto);
    const Salida s = corre(guion.string() + " --dump " + (dir_ / "f.txt").string() + " --png " +
                           (dir_ / "f.png").string());
    EXPECT_EQ(s.estado, 2) << c.nombre;
    EXPECT_EQ(s.error, guion.string() + c.error + "\n") << c.nombre;
    EXPECT_EQ(ficheros(), (std::set<std::string>{"guion.txt", "stderr"})) << c.nombre;
  }
}

TEST_F(ReplayBadInput, AMissingScriptOrADirectoryIsRefusedAsUnreadable) {
  fs::create_directory(dir_ / "carpeta");
  const std::pair<fs::path, std::string> casos[] = {
      {dir_ / "nada.txt", ": cannot read it: No such file or directory"},
      {dir_ / "carpeta", ": is a directory"}};
  for (const auto& [guion, motivo] : casos) {
    const Salida s = corre(guion.string() + " --dump " + (dir_ / "f.txt").string());
    EXPECT_EQ(s.estado, 2) << guion;
    EXPECT_TRUE(una_linea_corta(s.error, guion.string() + motivo)) << guion << ": " << s.error;
    EXPECT_FALSE(fs::exists(dir_ / "f.txt")) << guion;
  }
}

// An input without end is cut at its bound, not read until memory runs out.
TEST_F(ReplayBadInput, AnEndlessScriptIsRefusedAsTooLarge) {
  const Salida s = corre("/dev/zero --dump " + (dir_ / "f.txt").string());
  EXPECT_EQ(s.estado, 2);
  EXPECT_EQ(s.error, "/dev/zero: too large: more than 64 MiB\n");
  EXPECT_FALSE(fs::exists(dir_ / "f.txt"));
}

// A byte-order mark, as some editors put at the start of UTF-8 text, is no step.
TEST_F(ReplayBadInput, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string nodo = "mouse 162 425 1\nmouse 162 425 0\nmouse 300 200 1\nmouse 300 200 0\n";
  ASSERT_EQ(
      corre(escribe("\xEF\xBB\xBF" + nodo).string() + " --dump " + (dir_ / "con.txt").string())
          .estado,
      0);
  ASSERT_EQ(corre(escribe(nodo).string() + " --dump " + (dir_ / "sin.txt").string()).estado, 0);
  EXPECT_TRUE(lee(dir_ / "con.txt") == lee(dir_ / "sin.txt"));
  const Salida s = corre(escribe("key\n\xEF\xBB\xBFkey\n").string());
  EXPECT_EQ(s.estado, 2) << "only at the start";
}

// The last lines of a million decide the frame (a node), so the frame shows
// whether every line was read.
TEST_F(ReplayBadInput, AMillionLinesAreARunToTheirLastLine) {
  const std::string cola = "mouse 150 425 1\nmouse 300 200 1\nmouse 300 200 0\n";
  std::string texto;
  texto.reserve(16'000'000);
  for (int i = 0; i < 999'997; i++) texto += i % 2 ? "mouse 320 100 0\n" : "mouse 12 470 0 1\n";
  const Salida s = corre(escribe(texto + cola).string() + " --dump " + (dir_ / "f.txt").string());
  ASSERT_EQ(s.estado, 0) << s.error;
  const std::string dump = lee(dir_ / "f.txt");
  ASSERT_EQ(corre(escribe(cola).string() + " --dump " + (dir_ / "cola.txt").string()).estado, 0);
  ASSERT_EQ(corre(escribe("").string() + " --dump " + (dir_ / "vacio.txt").string()).estado, 0);
  EXPECT_TRUE(dump == lee(dir_ / "cola.txt")) << "not the frame the last lines draw";
  EXPECT_FALSE(dump == lee(dir_ / "vacio.txt")) << "the last lines drew nothing";
}

TEST_F(ReplayBadInput, AnOutputItCannotWriteFailsAndLeavesNothingBehind) {
  fs::create_directory(dir_ / "ocupado");  // a directory where the output should go
  const fs::path guion = escribe("mouse 10 10 0\n");
  const std::set<std::string> antes = {"guion.txt", "ocupado", "stderr"};
  for (const std::string opcion : {"--dump", "--png", "--save", "--cnf", "--col"}) {
    for (const fs::path& destino : {dir_ / "no-existe" / "f.txt", dir_ / "ocupado"}) {
      const Salida s = corre(guion.string() + " " + opcion + " " + destino.string());
      EXPECT_NE(s.estado, 0) << opcion << " " << destino;
      EXPECT_NE(s.estado, -1) << opcion << " " << destino;
      EXPECT_TRUE(una_linea_corta(s.error, destino.string() + ": "))
          << opcion << " " << destino << ": " << s.error;
      EXPECT_EQ(ficheros(), antes) << opcion << " " << destino;
      EXPECT_TRUE(fs::is_empty(dir_ / "ocupado")) << opcion << " " << destino;
    }
  }
}

// One output that cannot be written, and the others are not written either:
// new ones not made, old ones left as they were.
TEST_F(ReplayBadInput, OneOutputItCannotWriteAndNoneIsWritten) {
  const fs::path guion = escribe("mouse 162 425 1\nmouse 162 425 0\nmouse 300 200 1\n");
  std::ofstream(dir_ / "viejo.png") << "old png\n";
  fs::create_directory(dir_ / "ocupado");
  for (const fs::path& malo : {dir_ / "no" / "s.txt", dir_ / "ocupado"}) {
    const Salida s = corre(guion.string() + " --png " + (dir_ / "viejo.png").string() + " --dump " +
                           (dir_ / "nuevo.txt").string() + " --save " + malo.string() + " --col -");
    EXPECT_EQ(s.estado, 1) << malo;
    EXPECT_TRUE(una_linea_corta(s.error, malo.string() + ": ")) << s.error;
    EXPECT_EQ(lee(dir_ / "viejo.png"), "old png\n") << malo;
    EXPECT_EQ(ficheros(), (std::set<std::string>{"guion.txt", "ocupado", "stderr", "viejo.png"}))
        << malo;
  }
}

// A device that takes no bytes: the tool's own line, and nothing of libpng's
// (whose writes fail inside it once the PNG outgrows a buffer).
TEST_F(ReplayBadInput, AFullDeviceGivesOneLine) {
  const std::string coloreado = std::string(GRAPHS_DIR) + "/../coloreado.txt";
  for (const std::string opcion : {"--png", "--dump", "--save"}) {
    const Salida s = corre(coloreado + " " + opcion + " /dev/full");
    EXPECT_EQ(s.estado, 1) << opcion;
    EXPECT_TRUE(una_linea_corta(s.error, "/dev/full: cannot write")) << opcion << ": " << s.error;
  }
}

}  // namespace
