// The drawing file's saver, in the process: every kind of change a session
// makes reaches the file, which then plays back to the same drawing, off the
// caller's thread; a write that fails is told once, kept as the saver's
// problem and tried again at the next change. The
// saver and the checks look where the saver writes, at the end of the file's
// links, and the links are followed once.
#include "graph/archivo_dibujo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "graph/almacen.h"
#include "graph/dibujo.h"
#include "tests/support/ficheros.h"
#include "tests/support/harness.h"

using harness::Guion;

namespace {

using GuardaDibujoEnProceso = ficheros::CarpetaTemporal;

// Handed to the savers as the function that turns a drawing into the file's text. The checks call
// texto_dibujo themselves, so a file is compared with the same rendering.
std::string texto(const Dibujo& d) {
  return texto_dibujo(d);
}

// Three nodes, then one edge between the first two. The edge clicks land one pixel off the node
// centres, (101, 101) for (100, 100). The edge comes last, so a single step back from here takes
// the edge and leaves the three nodes.
Guion triangulo() {
  return Guion()
      .boton("Nodo")
      .click(100, 100)
      .click(300, 150)
      .click(200, 250)
      .boton("Nodo")
      .boton("Arista")
      .click(101, 101)
      .click(299, 149);
}

// The text in que labels a failure; despues is appended to triangulo() and is not a session of its
// own.
struct Cambio {
  const char* que;
  Guion despues;
};

TEST_F(GuardaDibujoEnProceso, ColoreaBorrarAndTakingBackEachReachTheFile) {
  const Cambio cambios[] = {
      {"Colorea", Guion().boton("Colorea")},
      {"Borrar", Guion().boton("Borrar")},
      {"taking back a step", Guion().key(8)},
      {"Colorea, then Borrar", Guion().boton("Colorea").boton("Borrar")},
  };
  for (const Cambio& c : cambios) {
    SCOPED_TRACE(c.que);
    const std::string ruta = (dir / "dibujo.txt").string();
    harness::ejecuta(triangulo());
    GuardaDibujo guarda(ruta, texto);
    // The saver is told that the triangle is what the file holds, so the drawing after the change
    // has to differ from it to be written. From the second case on, the file on disk still holds
    // the previous case's drawing.
    guarda.empieza(dibujo_del_almacen());
    const std::uint64_t antes = cambios_almacen;
    // The triangle is played again from the start and the change follows in the same session,
    // because ejecuta does not go on from the earlier run.
    harness::ejecuta(Guion(triangulo()).sigue(c.despues));
    EXPECT_NE(cambios_almacen, antes) << "a watcher of the counter would not look";
    const Dibujo tras_el_cambio = dibujo_del_almacen();
    guarda.mira(tras_el_cambio);
    // The file may be read after this, since termina has finished the writing by the time it
    // returns; an empty string means no problem.
    ASSERT_EQ(guarda.termina(tras_el_cambio), "");
    // The file's text is itself a script, so playing it rebuilds the store. Comparing drawings
    // rather than texts also proves that the file can be opened again.
    harness::ejecuta(ficheros::lee(ruta));
    EXPECT_TRUE(dibujo_del_almacen() == tras_el_cambio) << ficheros::lee(ruta);
  }
}

TEST_F(GuardaDibujoEnProceso, WritesNothingUntilTheDrawingDiffersFromWhatTheFileHolds) {
  const std::string ruta = (dir / "dibujo.txt").string();
  harness::ejecuta(triangulo());
  GuardaDibujo guarda(ruta, texto);
  guarda.empieza(dibujo_del_almacen());
  // Both looks are given the drawing already passed to empieza, so neither has a difference to
  // write and the file is never created.
  guarda.mira(dibujo_del_almacen());
  EXPECT_EQ(guarda.termina(dibujo_del_almacen()), "");
  EXPECT_FALSE(std::filesystem::exists(ruta));
}

// The link test starts from the first and saves the second; they must differ, or termina would
// have nothing to write.
const Dibujo un_nodo = dibujo_de({{100, 100}}, {}, false);
const Dibujo dos_nodos = dibujo_de({{100, 100}, {300, 200}}, {}, false);

// A link changed after the program took the file on does not move the
// drawing: it goes where the link pointed then.
TEST_F(GuardaDibujoEnProceso, TheSaverFollowsTheLinksOnceAtTheStart) {
  std::ofstream(dir / "a.txt") << texto_dibujo(un_nodo);
  std::ofstream(dir / "b.txt") << "not mine\n";
  std::filesystem::create_symlink("a.txt", dir / "dibujo.txt");
  GuardaDibujo guarda((dir / "dibujo.txt").string(), texto);
  guarda.empieza(un_nodo);
  // The link is swapped after the saver has started and before its first write, so a saver that
  // followed it again when writing would overwrite b.txt.
  std::filesystem::remove(dir / "dibujo.txt");
  std::filesystem::create_symlink("b.txt", dir / "dibujo.txt");
  EXPECT_EQ(guarda.termina(dos_nodos), "");
  EXPECT_EQ(ficheros::lee(dir / "a.txt"), texto_dibujo(dos_nodos));
  EXPECT_EQ(ficheros::lee(dir / "b.txt"), "not mine\n");
}

TEST_F(GuardaDibujoEnProceso, OnlyARegularFileOrNoneMayHoldADrawing) {
  std::ofstream(dir / "f.txt") << "x";
  // A pipe with nobody at the other end: a check that simply opened it would block here instead of
  // returning a message.
  ASSERT_EQ(::mkfifo((dir / "tubo").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "tubo", dir / "al-tubo");
  std::filesystem::create_symlink("/dev/null", dir / "al-vacio");
  // A file that does not exist yet and a folder also pass this check, which is about pipes and
  // devices.
  for (const std::filesystem::path& bien : {dir / "f.txt", dir / "nuevo.txt", dir})
    EXPECT_EQ(problema_de_tipo(bien.string()), "") << bien;
  // The message names the path as it was given, so for al-tubo it shows the link and not the pipe
  // behind it.
  for (const std::filesystem::path& mal :
       {dir / "tubo", dir / "al-tubo", dir / "al-vacio", std::filesystem::path("/dev/null")})
    EXPECT_EQ(problema_de_tipo(mal.string()),
              mal.string() + ": not a regular file (a pipe or a device); a drawing is kept in one")
        << mal;
}

TEST_F(GuardaDibujoEnProceso, TheWriteCheckLooksInTheFolderOfTheLinksTarget) {
  std::filesystem::create_directory(dir / "cerrada");
  // Both links dangle, as neither dibujo.txt exists. What separates them is the target's folder:
  // cerrada was just created, no-hay was not. The folder holding the links is writable in both
  // cases and must not be the one judged.
  std::filesystem::create_symlink(dir / "cerrada" / "dibujo.txt", dir / "enlace.txt");
  std::filesystem::create_symlink(dir / "no-hay" / "dibujo.txt", dir / "roto.txt");
  EXPECT_EQ(problema_de_escritura((dir / "enlace.txt").string()), "");
  EXPECT_EQ(problema_de_escritura((dir / "roto.txt").string()),
            (dir / "roto.txt").string() + ": cannot write in the folder " +
                (dir / "no-hay").string() + ": No such file or directory");
}

Guion dos_nodos_dibujados() {
  return Guion().boton("Nodo").click(100, 100).click(300, 150).boton("Nodo");
}

TEST_F(GuardaDibujoEnProceso, EveryChangeReachesTheFile) {
  const std::string f = (dir / "dibujo.txt").string();
  GuardaDibujo guarda(f, texto);
  harness::ejecuta(Guion());
  guarda.empieza(dibujo_del_almacen());
  // Each entry is a whole session from an empty drawing, one step away from the entry before it,
  // so the file has to follow the drawing backwards as well as forwards.
  const Guion pasos[] = {
      dos_nodos_dibujados(),
      dos_nodos_dibujados().boton("Colorea"),
      dos_nodos_dibujados().boton("Colorea").key(26),
      dos_nodos_dibujados().boton("Colorea").key(26).key(25),
      dos_nodos_dibujados().boton("Colorea").boton("Borrar"),
      dos_nodos_dibujados().boton("Colorea").boton("Borrar").key(26),
  };
  for (const Guion& g : pasos) {
    harness::ejecuta(g);
    const Dibujo d = dibujo_del_almacen();
    guarda.mira(d);
    // The write happens on another thread; without this wait the file could be read before it is
    // written.
    guarda.espera();
    EXPECT_EQ(ficheros::lee(f), texto_dibujo(d)) << g.text();
    EXPECT_EQ(guarda.problema(), "");
  }
  // A leftover temporary file in the folder would fail this.
  EXPECT_EQ(ficheros::nombres(dir), (std::set<std::string>{"dibujo.txt"}));
}

TEST_F(GuardaDibujoEnProceso, AFailedWriteIsKeptToldOnceAndTriedAgain) {
  const std::filesystem::path carpeta = dir / "sub";
  std::filesystem::create_directories(carpeta);
  const std::string f = (carpeta / "dibujo.txt").string();
  GuardaDibujo guarda(f, texto);
  harness::ejecuta(Guion());
  guarda.empieza(dibujo_del_almacen());
  // Removing a folder works only while it is empty, so this also relies on empieza having written
  // nothing.
  std::filesystem::remove(carpeta);
  harness::ejecuta(dos_nodos_dibujados());
  // The capture starts before the first failing write and ends after the second wait, so lines
  // printed from the saver's thread fall inside it.
  testing::internal::CaptureStderr();
  guarda.mira(dibujo_del_almacen());
  guarda.espera();
  // One node instead of two: a different drawing, hence a second attempt that fails for the same
  // reason and must add no second line.
  harness::ejecuta(dos_nodos_dibujados().key(26));
  guarda.mira(dibujo_del_almacen());
  guarda.espera();
  const std::string dicho = testing::internal::GetCapturedStderr();
  EXPECT_NE(guarda.problema(), "");
  EXPECT_EQ(dicho, f + ": " + guarda.problema() + "\n") << "once for the same reason";
  std::filesystem::create_directories(carpeta);
  // The drawing has not changed since the last look. It is written all the same, because the
  // failed attempt must not count as what the file holds.
  guarda.mira(dibujo_del_almacen());
  guarda.espera();
  EXPECT_EQ(guarda.problema(), "") << "the same drawing, tried again";
  EXPECT_EQ(ficheros::lee(f), texto_dibujo(dibujo_del_almacen()));
  std::filesystem::remove(f);
  std::filesystem::remove(carpeta);
  harness::ejecuta(dos_nodos_dibujados());
  // There is no espera here, so the attempt may run before or after the folder is back. Either way
  // termina has to leave the drawing in the file.
  guarda.mira(dibujo_del_almacen());
  std::filesystem::create_directories(carpeta);
  EXPECT_EQ(guarda.termina(dibujo_del_almacen()), "") << "the last look writes what failed";
  EXPECT_EQ(ficheros::lee(f), texto_dibujo(dibujo_del_almacen()));
}

}  // namespace
