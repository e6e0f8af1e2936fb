// What coloreador-replay writes besides the frame: the drawing as a compact
// script, its clause matrix and its joined pairs; and the script read from
// standard input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "colouring/exporta.h"
#include "graph/dibujo.h"
#include "tests/apps/replay_fixture.h"
#include "tests/support/harness.h"

namespace fs = std::filesystem;

namespace {

using replay::Salida;
using ReplayOutputs = replay::Herramienta;

// A session as a user might click it: a node refused for sharing an x, a
// press held while the pointer moves (two nodes), a click that misses, two
// edges (one from nowhere, which joins nothing), the clause view and a key,
// then Colorea.
std::string sesion() {
  harness::Guion g;
  g.boton("Nodo").click(100, 100).click(100, 200).click(150, 250);
  // Three readings held at (300, 100), then one at (310, 120) with the button still down, give one
  // node at each place. With (100, 100) and (150, 250) that makes the four nodes the matrix test
  // counts; the refused (100, 200) is not among them.
  g.mouse(300, 100, 1, 3).mouse(310, 120, 1).mouse(310, 120, 0);
  g.click(400, 400).boton("Nodo");
  // Both clicks land one pixel off the nodes at (100, 100) and (150, 250), so the edge has to
  // catch a node near the pointer. It is the only pair the session joins.
  g.boton("Arista").click(101, 99).click(151, 251);
  g.boton("Arista").click(600, 300).click(305, 110);
  g.boton("FNC").key('q');
  g.boton("Colorea");
  return g.text();
}

TEST_F(ReplayOutputs, SavesTheDrawingAsACompactScriptThatRedrawsIt) {
  const fs::path guion = escribe(sesion());
  // The session ends with Colorea, so a.txt is the frame after that press, and the saved script
  // has to bring back all of it, not just nodes and edges.
  ASSERT_EQ(corre(guion.string() + " --save " + (dir_ / "dibujo.txt").string() + " --dump " +
                  (dir_ / "a.txt").string())
                .estado,
            0);
  const std::string dibujo = lee(dir_ / "dibujo.txt");
  EXPECT_EQ(dibujo.substr(0, dibujo.find('\n')),
            "# Coloreador drawing: open it with `coloreador FILE`, picture it with "
            "`coloreador-replay FILE --png out.png`");
  // The saved script is now the input: equal dumps show that it redraws the screen, and equal text
  // that saving is stable from the first save on.
  const Salida s = corre((dir_ / "dibujo.txt").string() + " --save " +
                         (dir_ / "otra-vez.txt").string() + " --dump " + (dir_ / "b.txt").string());
  ASSERT_EQ(s.estado, 0) << s.error;
  // Compared inside EXPECT_TRUE because a dump is 480 * 641 = 307680 bytes, which EXPECT_EQ would
  // print on a mismatch.
  EXPECT_TRUE(lee(dir_ / "a.txt") == lee(dir_ / "b.txt")) << "the saved drawing looks different";
  EXPECT_EQ(lee(dir_ / "otra-vez.txt"), dibujo) << "saving a saved drawing changes it";
}

TEST_F(ReplayOutputs, WritesTheClauseMatrixAndThePairsTheEngineBuilds) {
  const fs::path guion = escribe(sesion());
  const Salida s = corre(guion.string() + " --cnf " + (dir_ / "f.cnf").string() + " --col " +
                         (dir_ / "f.col").string());
  ASSERT_EQ(s.estado, 0) << s.error;
  // Replays the session inside the test process to fill the store that dibujo_del_almacen() reads,
  // so it must come before those calls.
  harness::ejecuta(sesion());
  EXPECT_EQ(lee(dir_ / "f.cnf"), texto_cnf(dibujo_del_almacen()));
  EXPECT_EQ(lee(dir_ / "f.col"), texto_col(dibujo_del_almacen()));
  // A fixed expectation, because the two comparisons above would also hold if tool and test built
  // the same wrong drawing: four nodes and one edge, from the first to the second.
  EXPECT_NE(texto_col(dibujo_del_almacen()).find("p edge 4 1\ne 1 2\n"), std::string::npos)
      << texto_col(dibujo_del_almacen());
}

TEST_F(ReplayOutputs, WritesEveryOutputAtOnceAndNothingElse) {
  const fs::path guion = escribe(sesion());
  std::string argumentos = guion.string();
  std::set<std::string> esperados = {"guion.txt", "stderr"};
  for (const std::string nombre : {"png", "dump", "save", "cnf", "col"}) {
    argumentos += " --" + nombre + " " + (dir_ / ("f." + nombre)).string();
    esperados.insert("f." + nombre);
  }
  const Salida s = corre(argumentos);
  ASSERT_EQ(s.estado, 0) << s.error;
  EXPECT_EQ(ficheros(), esperados);
  // The shell creates stderr in this folder for each run, so it belongs in the listing, but a run
  // without complaints leaves it empty and it would fail the size check.
  esperados.erase("stderr");
  for (const auto& f : esperados) EXPECT_GT(fs::file_size(dir_ / f), 0u) << f;
}

TEST_F(ReplayOutputs, ReadsStandardInputAndWritesStandardOutputForADash) {
  const fs::path guion = escribe(sesion());
  ASSERT_EQ(corre(guion.string() + " --dump " + (dir_ / "a.txt").string()).estado, 0);
  // The redirection works because corre hands the whole line to a shell, which also adds its own
  // for stderr after it.
  const Salida s = corre("- --dump " + (dir_ / "b.txt").string() + " < " + guion.string());
  ASSERT_EQ(s.estado, 0) << s.error;
  EXPECT_TRUE(lee(dir_ / "a.txt") == lee(dir_ / "b.txt"));
  ASSERT_EQ(corre("- --col - < " + guion.string() + " > " + (dir_ / "col.txt").string()).estado, 0);
  harness::ejecuta(sesion());
  EXPECT_EQ(lee(dir_ / "col.txt"), texto_col(dibujo_del_almacen()));
  EXPECT_FALSE(fs::exists(dir_ / "-"));
  // escribe always writes guion.txt, so this replaces the good script that `guion` also names;
  // nothing after this line may rely on the old one.
  const fs::path malo = escribe("mouse 1 1 0\nmouse 1 1\n");
  const Salida e = corre("- --dump " + (dir_ / "c.txt").string() + " < " + malo.string());
  EXPECT_EQ(e.estado, 2);
  EXPECT_EQ(e.error, "<stdin>:2: mouse takes X Y B [N]\n");
  EXPECT_FALSE(fs::exists(dir_ / "c.txt"));
}

TEST_F(ReplayOutputs, HelpListsEveryOptionAndAnOptionWithoutItsFileIsBadUsage) {
  const std::string ayuda = (dir_ / "ayuda.txt").string();
  ASSERT_EQ(std::system((std::string(REPLAY_TOOL) + " --help > " + ayuda).c_str()), 0);
  const std::string texto = lee(ayuda);
  for (const std::string opcion : {"--png", "--dump", "--save", "--cnf", "--col"}) {
    // The two leading spaces match the option's own entry in the list; the usage line, where it
    // follows a bracket, would not do.
    EXPECT_NE(texto.find("  " + opcion), std::string::npos) << opcion;
    const Salida s = corre(escribe("").string() + " " + opcion);
    EXPECT_EQ(s.estado, 2) << opcion;
    EXPECT_EQ(s.error.rfind("coloreador-replay: " + opcion +
                                " needs a file name\n"
                                "usage: coloreador-replay SCRIPT",
                            0),
              0u)
        << opcion << ": " << s.error;
    EXPECT_EQ(std::count(s.error.begin(), s.error.end(), '\n'), 2) << opcion;
  }
  for (const std::string linea : {"  --help", "  --version", "all of it or,"})
    EXPECT_NE(texto.find(linea), std::string::npos) << linea;
}

}  // namespace
