// coloreador-draw as a process: the standard instances drawn and read back
// by the replay tool give exactly their pairs, and Colorea on them paints or
// refuses as four colours suffice or not; bad input gives one line
// `GRAPH:LINE: what is wrong`, status 2 and nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "graph/dibujo.h"
#include "layout/lee_grafo.h"
#include "shell/proceso.h"
#include "tests/apps/replay_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/instancias.h"

namespace fs = std::filesystem;

namespace {

using replay::Salida;

// Runs the drawing tool on graph files and leaves the reading back to the replay tool that the
// base fixture runs. The alias DrawInstances gives the tests over whole sets of graphs a suite
// name of their own with the same fixture.
class Draw : public replay::Herramienta {
 protected:
  Salida dibuja(const std::string& argumentos) { return corre_programa(DRAW_TOOL, argumentos); }
  static fs::path fichero_de(const Instancia& i) {
    return fs::path(GRAPHS_DIR) / (i.nombre + ".col");
  }
};
using DrawInstances = Draw;

// Compares the files on disk with the definitions in the test code. The next two tests give the
// tool the files but judge the result by the definitions, so they rest on the two being equal.
TEST_F(DrawInstances, TheGraphFilesHoldTheirDefinitions) {
  for (const Instancia& i : instancias()) {
    const GrafoLeido g = lee_grafo(lee(fichero_de(i)));
    EXPECT_EQ(g.nodos, i.grafo.nodos) << i.nombre;
    EXPECT_EQ(g.pares, pares_de(i.grafo)) << i.nombre;
  }
}

// A full circle for each instance: graph file to script, script to replayed drawing, drawing to a
// new graph file, and that file read again. An edge lost, added or led to the wrong node on the
// way changes the pairs.
TEST_F(DrawInstances, EachDrawnAndReplayedGivesBackExactlyItsPairs) {
  for (const Instancia& i : instancias()) {
    const fs::path guion = dir_ / (i.nombre + ".txt"), col = dir_ / (i.nombre + ".col");
    ASSERT_EQ(dibuja(fichero_de(i).string() + " -o " + guion.string()).estado, 0) << i.nombre;
    const Salida s = corre(guion.string() + " --col " + col.string());
    ASSERT_EQ(s.estado, 0) << i.nombre << ": " << s.error;
    const GrafoLeido g = lee_grafo(lee(col));
    EXPECT_EQ(g.nodos, i.grafo.nodos) << i.nombre;
    EXPECT_EQ(g.pares, pares_de(i.grafo)) << i.nombre;
  }
}

TEST_F(DrawInstances, ColoreaPaintsThoseFourColoursSufficeForAndRefusesTheOthers) {
  for (const Instancia& i : instancias()) {
    const fs::path guion = dir_ / (i.nombre + ".txt");
    ASSERT_EQ(dibuja(fichero_de(i).string() + " -o " + guion.string()).estado, 0) << i.nombre;
    // Here the script runs inside the test process, with a press of Colorea added at its end, so
    // the store and the node records can be read directly afterwards.
    harness::ejecuta(lee(guion) + harness::Guion().boton("Colorea").text());
    // Expected after both outcomes, so it shows that Colorea ran, not which way it went; the
    // colours tell that.
    EXPECT_TRUE(dibujo_del_almacen().bloqueado) << i.nombre;
    std::vector<int> colores;
    for (const datos* d : harness::nodos()) colores.push_back(d->color);
    // Stops here on a wrong count: the colours are matched to the graph's nodes by position, and
    // all_of would be true for an empty list.
    ASSERT_EQ(static_cast<int>(colores.size()), i.grafo.nodos) << i.nombre;
    if (i.cuatro_colores) {
      EXPECT_EQ(fallo_de_coloreo(i.grafo, colores), "") << i.nombre;
    } else {
      // -1 is the colour of an unpainted node. A refusal has to leave every node that way, not
      // only the ones it could not colour.
      EXPECT_TRUE(std::all_of(colores.begin(), colores.end(), [](int c) { return c == -1; }))
          << i.nombre << " was painted";
    }
  }
}

// Graphs from outside docs/, as plain pairs: the named graphs with a
// crossing number and a few that can be drawn without one, drawn by the tool
// and replayed, give back exactly their pairs.
TEST_F(DrawInstances, NamedAndPlanarGraphsDrawnAndReplayedGiveBackTheirPairs) {
  // Of the graphs drawable without crossings only those with 30 nodes are added, the largest count
  // the tool accepts.
  std::vector<Figura> figuras = con_cruces();
  for (const Figura& f : planos())
    if (f.grafo.nodos == 30) figuras.push_back(f);
  for (const Figura& f : figuras) {
    std::string texto;
    // Pairs count nodes from 0 and the file from 1, so the pair (0, 1) is written as 1 2. Such a
    // list has no line for a node without edges, and only the pairs are compared below.
    for (const auto& [a, b] : pares_de(f.grafo))
      texto += std::to_string(a + 1) + " " + std::to_string(b + 1) + "\n";
    const fs::path grafo = escribe(texto), guion = dir_ / "dibujo.txt", col = dir_ / "dibujo.col";
    ASSERT_EQ(dibuja(grafo.string() + " -o " + guion.string()).estado, 0) << f.nombre;
    const Salida s = corre(guion.string() + " --col " + col.string());
    ASSERT_EQ(s.estado, 0) << f.nombre << ": " << s.error;
    const GrafoLeido g = lee_grafo(lee(col));
    EXPECT_EQ(g.pares, pares_de(f.grafo)) << f.nombre;
  }
}

// The runs to a file and to standard output read the same named file, so their scripts must be
// equal to the byte. The run from standard input names another source in its header and is
// compared without it.
TEST_F(Draw, TheSameGraphGivesTheSameScriptFromAFileOrStandardInput) {
  const std::string grafo = (fs::path(GRAPHS_DIR) / "petersen.col").string();
  ASSERT_EQ(dibuja(grafo + " -o " + (dir_ / "a.txt").string()).estado, 0);
  ASSERT_EQ(dibuja(grafo + " > " + (dir_ / "b.txt").string()).estado, 0);
  ASSERT_EQ(dibuja("- -o " + (dir_ / "c.txt").string() + " < " + grafo).estado, 0);
  const std::string a = lee(dir_ / "a.txt"), c = lee(dir_ / "c.txt");
  EXPECT_EQ(a, lee(dir_ / "b.txt"));
  // Keeps the text from the first line that starts with mouse. In a script with no such line, find
  // gives npos and substr throws, so two empty drawings cannot pass as equal.
  const auto sin_cabecera = [](const std::string& t) { return t.substr(t.find("\nmouse")); };
  EXPECT_EQ(sin_cabecera(a), sin_cabecera(c));
  EXPECT_NE(a.find("\n# Drawn by coloreador-draw from " + grafo + ": 10 nodes, 15 pairs\n"),
            std::string::npos)
      << a.substr(0, 300);
  EXPECT_NE(c.find("from <stdin>: 10 nodes"), std::string::npos);
}

TEST_F(Draw, ABadGraphGivesOneLineWithItsNumberAndWritesNothing) {
  struct Caso {
    std::string texto;
    std::string error;
  };
  const Caso casos[] = {
      {"p edge 31 0\n", ":1: more than 30 nodes (31)"},
      {"p edge 3 1\ne 1 4\n", ":2: node 4 is out of range 1..3"},
      {"1 2\n2 2\n", ":2: node 2 is joined to itself"},
      {"1 2\nuno dos\n", ":2: I is not a whole number: 'uno'"},
      {"1 2\n3 40\n", ":2: more than 30 nodes (40)"},
      {"1 2\n2 34\n46 1\n", ":3: more than 30 nodes (46)"},
      {"c nothing\n", ": no graph in it"},
      {"", ": no graph in it"},
      {"# only\n\n# comments\n", ": no graph in it"},
  };
  for (const Caso& c : casos) {
    const fs::path grafo = escribe(c.texto);
    // Once with -o, where the script must not come into being, and once to standard output, where
    // the shell makes the file and it must stay empty.
    for (const std::string& salida :
         {" -o " + (dir_ / "s.txt").string(), std::string(" > ") + (dir_ / "stdout").string()}) {
      const Salida s = dibuja(grafo.string() + salida);
      EXPECT_EQ(s.estado, 2) << c.texto;
      EXPECT_EQ(s.error, grafo.string() + c.error + "\n") << c.texto;
      EXPECT_FALSE(fs::exists(dir_ / "s.txt")) << c.texto;
      EXPECT_EQ(lee(dir_ / "stdout"), "") << c.texto;
    }
    // The same text through standard input must give the same error, with <stdin> in place of the
    // file's name.
    const Salida s = dibuja("- < " + grafo.string());
    EXPECT_EQ(s.error, "<stdin>" + c.error + "\n") << c.texto;
  }
}

// An empty input draws nothing, so it must not replace a script already there.
TEST_F(Draw, NoGraphAtAllLeavesTheScriptThereAsItWas) {
  const fs::path guardado = dir_ / "s.txt";
  std::ofstream(guardado) << "mine\n";
  // One input with no bytes at all and one with only a comment: both hold no graph, and both must
  // be refused before the script is replaced.
  for (const std::string& grafo : {std::string("/dev/null"), escribe("c\n").string()}) {
    const Salida s = dibuja(grafo + " -o " + guardado.string());
    EXPECT_EQ(s.estado, 2) << grafo;
    EXPECT_EQ(s.error, grafo + ": no graph in it\n");
    EXPECT_EQ(lee(guardado), "mine\n") << grafo;
  }
  // /dev/zero never ends and has no size to ask for beforehand, so the limit has to act while the
  // input is being read.
  const Salida s = dibuja("/dev/zero -o " + guardado.string());
  EXPECT_EQ(s.estado, 2);
  EXPECT_EQ(s.error, "/dev/zero: too large: more than 16 MiB\n");
  EXPECT_EQ(lee(guardado), "mine\n");
}

TEST_F(Draw, AByteOrderMarkAtTheStartIsSkipped) {
  const fs::path con = dir_ / "con.col", sin = dir_ / "sin.col";
  // The three bytes EF BB BF are the UTF-8 byte order mark. The p may follow the last escape
  // directly because it is not a hexadecimal digit; a letter from a to f would be taken into the
  // escape.
  std::ofstream(con) << "\xEF\xBB\xBFp edge 3 2\ne 1 2\ne 2 3\n";
  std::ofstream(sin) << "p edge 3 2\ne 1 2\ne 2 3\n";
  ASSERT_EQ(dibuja(con.string() + " -o " + (dir_ / "a.txt").string()).estado, 0);
  ASSERT_EQ(dibuja(sin.string() + " -o " + (dir_ / "b.txt").string()).estado, 0);
  // The headers name con.col and sin.col, so only what follows them can be equal.
  const auto sin_cabecera = [](const std::string& t) { return t.substr(t.find("\nmouse")); };
  EXPECT_EQ(sin_cabecera(lee(dir_ / "a.txt")), sin_cabecera(lee(dir_ / "b.txt")));
}

TEST_F(Draw, AGraphItCannotReadOrAScriptItCannotWriteIsRefused) {
  fs::create_directory(dir_ / "carpeta");
  const fs::path bueno = escribe("1 2\n");
  struct Caso {
    std::string argumentos;
    int estado;
    std::string error;
  };
  // The status tells the two sides apart: 2 when the graph cannot be read, 1 when the graph is
  // good but the script cannot be written.
  const Caso casos[] = {
      {(dir_ / "nada.col").string(), 2,
       (dir_ / "nada.col").string() + ": cannot read it: No such file or directory\n"},
      {(dir_ / "carpeta").string(), 2, (dir_ / "carpeta").string() + ": is a directory\n"},
      {bueno.string() + " -o " + (dir_ / "no" / "s.txt").string(), 1,
       (dir_ / "no" / "s.txt").string() + ": cannot create a temporary file in " +
           (dir_ / "no").string() + ": No such file or directory\n"},
      {bueno.string() + " -o " + (dir_ / "carpeta").string(), 1,
       (dir_ / "carpeta").string() + ": is a directory\n"},
  };
  for (const Caso& c : casos) {
    const Salida s = dibuja(c.argumentos);
    EXPECT_EQ(s.estado, c.estado) << c.argumentos;
    EXPECT_EQ(s.error, c.error) << c.argumentos;
    // The same three names after each case: carpeta, the graph that escribe wrote and the captured
    // errors. A temporary file left behind by a failed save would show up here.
    EXPECT_EQ(ficheros(), (std::set<std::string>{"carpeta", "guion.txt", "stderr"}))
        << c.argumentos;
  }
}

TEST_F(Draw, HelpVersionAndBadUsage) {
  const std::string ayuda = (dir_ / "ayuda.txt").string();
  // Calls the shell directly to send the help to a file; a result of 0 from system means that the
  // tool ended with status 0.
  ASSERT_EQ(std::system((std::string(DRAW_TOOL) + " --help > " + ayuda).c_str()), 0);
  const std::string texto = lee(ayuda);
  EXPECT_EQ(texto.rfind("usage: coloreador-draw GRAPH [-o SCRIPT]\n", 0), 0u);
  for (const std::string opcion : {"  GRAPH", "  -o SCRIPT", "  --help", "  --version", "16 MiB"})
    EXPECT_NE(texto.find(opcion), std::string::npos) << opcion;
  ASSERT_EQ(std::system((std::string(DRAW_TOOL) + " --version > " + ayuda).c_str()), 0);
  EXPECT_EQ(lee(ayuda).rfind("coloreador-draw ", 0), 0u) << lee(ayuda);
  const std::string g = escribe("1 2\n").string();
  // Each entry is the whole argument text, read by a shell: the first gives no arguments at all,
  // and -o '' gives an empty file name, reported differently from a missing one.
  const std::pair<std::string, std::string> casos[] = {
      {"", "no GRAPH given"},
      {g + " b.col", "one GRAPH only, not also 'b.col'"},
      {g + " -o", "-o needs a file name"},
      {g + " -o ''", "-o needs a file name, not an empty one"},
      {g + " --bogus", "unknown option '--bogus'"},
      {g + " -o a -o b", "-o given twice"},
      {"--help " + g, "--help stands alone"},
  };
  for (const auto& [argumentos, problema] : casos) {
    const Salida s = dibuja(argumentos);
    EXPECT_EQ(s.estado, 2) << argumentos;
    EXPECT_EQ(s.error,
              "coloreador-draw: " + problema + "\nusage: coloreador-draw GRAPH [-o SCRIPT]\n")
        << argumentos;
  }
  // Bad usage has left nothing in dir_: the help text, the graph and the captured errors are all
  // there is.
  EXPECT_EQ(ficheros(), (std::set<std::string>{"ayuda.txt", "guion.txt", "stderr"}));
}

}  // namespace
