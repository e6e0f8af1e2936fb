// What a name given to the window holds and where its drawing then goes: a
// drawing script, a graph laid out into a new file beside it, or one short
// line saying what is wrong, in English and for the screen.
#include "apps/coloreador/work_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "graph/archivo_dibujo.h"
#include "tests/support/ficheros.h"

namespace fs = std::filesystem;

namespace {

class ArchivoDeTrabajo : public ficheros::CarpetaTemporal {
 protected:
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before the next call looks at it.
  void escribe(const std::string& nombre, const std::string& texto) {
    std::ofstream(dir / nombre, std::ios::binary) << texto;
  }
  std::string en(const std::string& nombre) const { return (dir / nombre).string(); }
};

TEST_F(ArchivoDeTrabajo, EachNameGivesADrawingOrOneLineOfWhatIsWrong) {
  escribe("dibujo.coloreador", "mouse 162 425 1\nmouse 162 425 0\n");
  escribe("grafo.col", "c a path\np edge 3 2\ne 1 2\ne 2 3\n");
  escribe("pares.txt", "1 2\n2 3\n");
  escribe("texto.txt", "dear diary\n");
  escribe("hecho.col", "1 2\n");
  // Not a drawing: it only occupies the name that hecho.col's drawing would take, and its text
  // shows later whether anything wrote over it.
  escribe("hecho.coloreador", "mine\n");
  fs::create_directories(dir / "carpeta");
  // Opening a pipe to read normally waits for a writer, and none ever comes here, so a check that
  // opened it that way first would hang the test.
  ASSERT_EQ(::mkfifo((dir / "tubo").c_str(), 0600), 0);
  // Both messages are matched by their start, so a case can leave out the detail, as ":1: " does.
  // guarda_en and de_grafo are compared only when the file opens, pantalla only when it does not.
  struct Caso {
    const char* que;
    std::string nombre;
    bool nuevo;         // may be a new file
    std::string linea;  // the start of the English line, or "" when it opens
    std::string pantalla;
    std::string guarda_en;  // where the drawing goes when it opens
    bool de_grafo;
  };
  // The order matters for nuevo.coloreador: it opens as a new file first and must still be missing
  // in the next case, so opening a new name may not create it.
  const Caso casos[] = {
      {"a drawing", "dibujo.coloreador", false, "", "", "dibujo.coloreador", false},
      {"a DIMACS graph", "grafo.col", false, "", "", "grafo.coloreador", true},
      {"pairs", "pares.txt", false, "", "", "pares.coloreador", true},
      {"a new file", "nuevo.coloreador", true, "", "", "nuevo.coloreador", false},
      {"a missing file", "nuevo.coloreador", false, en("nuevo.coloreador") + ": no such file",
       "nuevo.coloreador no existe", "", false},
      {"a folder", "carpeta", false, en("carpeta") + ": is a folder", "carpeta es una carpeta", "",
       false},
      {"a pipe, which would hold the window up", "tubo", false, en("tubo") + ": not a regular file",
       "tubo no es un archivo regular", "", false},
      {"neither", "texto.txt", false,
       en("texto.txt") + ":1: ", "texto.txt no es un dibujo ni un grafo", "", false},
      {"a graph whose drawing is there", "hecho.col", false,
       en("hecho.coloreador") + ": already there", "hecho.coloreador ya existe", "", true},
      {"a new file in a folder that is not there", "no/hay.coloreador", true,
       en("no/hay.coloreador") + ": cannot write in the folder",
       "No se puede escribir hay.coloreador", "", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // Made afresh for each case, so no result of the previous one can pass for this one's.
    Opened abierto;
    const Problem p = open_work_file(en(c.nombre), c.nuevo, abierto);
    if (c.linea.empty()) {
      EXPECT_TRUE(p.none()) << p.line;
      EXPECT_EQ(abierto.keep_in, en(c.guarda_en));
      EXPECT_EQ(abierto.from_graph, c.de_grafo);
      // Among the cases that open, only the new file starts without steps; the drawing and both
      // graphs must bring some.
      EXPECT_EQ(abierto.drawing.steps.empty(), c.nuevo);
    } else {
      EXPECT_EQ(p.line.rfind(c.linea, 0), 0u) << p.line;
      EXPECT_EQ(p.line.find('\n'), std::string::npos);
      EXPECT_EQ(p.screen.rfind(c.pantalla, 0), 0u) << p.screen;
    }
  }
  // Opening writes over neither a drawing already there nor the graph it was laid out from.
  EXPECT_EQ(ficheros::lee(dir / "hecho.coloreador"), "mine\n");
  EXPECT_EQ(ficheros::lee(dir / "grafo.col"), "c a path\np edge 3 2\ne 1 2\ne 2 3\n");
}

TEST_F(ArchivoDeTrabajo, NamesTypedTitlesAndReasons) {
  ::setenv("HOME", dir.c_str(), 1);
  // A plain name goes into the given folder, an absolute one ignores it, and ~ stands for HOME,
  // which is why HOME is set to the test's folder first.
  EXPECT_EQ(resolve_typed("a.coloreador", "/x/y"), "/x/y/a.coloreador");
  EXPECT_EQ(resolve_typed("/z/a.coloreador", "/x/y"), "/z/a.coloreador");
  EXPECT_EQ(resolve_typed("~/a.coloreador", "/x/y"), en("a.coloreador"));
  // Without a current file the prompt starts in HOME; with one, in the folder that holds it.
  EXPECT_EQ(prompt_folder(""), dir.string());
  EXPECT_EQ(prompt_folder("/x/y/a.coloreador"), "/x/y");
  EXPECT_EQ(window_title("", ""), "Coloreador");
  EXPECT_EQ(window_title("/x/dibujo.txt", ""), "Coloreador - dibujo.txt");
  // Built from strerror, as the reasons below are, so the test does not depend on how the system
  // words them. The title must find the reason inside the longer line.
  const std::string lleno = std::string("cannot write it: ") + std::strerror(ENOSPC);
  EXPECT_EQ(window_title("/x/dibujo.txt", lleno),
            "Coloreador - dibujo.txt (sin guardar: disco lleno)");
  EXPECT_EQ(short_reason(std::strerror(EROFS)), "solo lectura");
  EXPECT_EQ(short_reason(std::strerror(EACCES)), "sin permiso");
  // Text that matches no known reason still gets a general one, not an empty string.
  EXPECT_EQ(short_reason("something else"), "error de escritura");
}

// The session's drawing, or the file the last session moved on to while it
// is still there.
TEST_F(ArchivoDeTrabajo, TheSessionOpensTheFileItWasLeftIn) {
  ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
  std::string ruta;
  // An empty return means success; the path itself comes back through ruta. With nothing
  // remembered yet, it is the default drawing under XDG_DATA_HOME.
  ASSERT_EQ(session_file(ruta), "");
  EXPECT_EQ(ruta, en("coloreador/dibujo.coloreador"));
  ::setenv("HOME", "/casa", 1);
  EXPECT_EQ(prompt_folder(ruta), "/casa") << "not the session's folder";
  // The file must exist before it is remembered and asked for, since a remembered name counts only
  // while its file is there. Being empty does not matter to session_file.
  escribe("otro.coloreador", "");
  remember_session_file(en("otro.coloreador"));
  ASSERT_EQ(session_file(ruta), "");
  EXPECT_EQ(ruta, en("otro.coloreador"));
  fs::remove(dir / "otro.coloreador");
  ASSERT_EQ(session_file(ruta), "");
  EXPECT_EQ(ruta, en("coloreador/dibujo.coloreador")) << "a file gone since is not opened";
  ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
