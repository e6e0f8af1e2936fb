// The drawing file's saver and checks, in-process: they look where the saver
// writes, at the end of the file's links, and the links are followed once.
#include "graph/archivo_dibujo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ficheros.h"

namespace {

namespace fs = std::filesystem;
using ArchivoDibujo = ficheros::CarpetaTemporal;

const Dibujo un_nodo = dibujo_de({{100, 100}}, {}, false);
const Dibujo dos_nodos = dibujo_de({{100, 100}, {300, 200}}, {}, false);

// A link changed after the program took the file on does not move the
// drawing: it goes where the link pointed then.
TEST_F(ArchivoDibujo, TheSaverFollowsTheLinksOnceAtTheStart) {
  std::ofstream(dir / "a.txt") << texto_dibujo(un_nodo);
  std::ofstream(dir / "b.txt") << "not mine\n";
  fs::create_symlink("a.txt", dir / "dibujo.txt");
  GuardaDibujo guarda((dir / "dibujo.txt").string());
  guarda.empieza(un_nodo);
  fs::remove(dir / "dibujo.txt");
  fs::create_symlink("b.txt", dir / "dibujo.txt");
  EXPECT_EQ(guarda.termina(dos_nodos), "");
  EXPECT_EQ(ficheros::lee(dir / "a.txt"), texto_dibujo(dos_nodos));
  EXPECT_EQ(ficheros::lee(dir / "b.txt"), "not mine\n");
}

TEST_F(ArchivoDibujo, OnlyARegularFileOrNoneMayHoldADrawing) {
  std::ofstream(dir / "f.txt") << "x";
  ASSERT_EQ(::mkfifo((dir / "tubo").c_str(), 0600), 0);
  fs::create_symlink(dir / "tubo", dir / "al-tubo");
  fs::create_symlink("/dev/null", dir / "al-vacio");
  for (const fs::path& bien : {dir / "f.txt", dir / "nuevo.txt", dir})
    EXPECT_EQ(problema_de_tipo(bien.string()), "") << bien;
  for (const fs::path& mal :
       {dir / "tubo", dir / "al-tubo", dir / "al-vacio", fs::path("/dev/null")})
    EXPECT_EQ(problema_de_tipo(mal.string()),
              mal.string() + ": not a regular file (a pipe or a device); a drawing is kept in one")
        << mal;
}

TEST_F(ArchivoDibujo, TheWriteCheckLooksInTheFolderOfTheLinksTarget) {
  fs::create_directory(dir / "cerrada");
  fs::create_symlink(dir / "cerrada" / "dibujo.txt", dir / "enlace.txt");
  fs::create_symlink(dir / "no-hay" / "dibujo.txt", dir / "roto.txt");
  EXPECT_EQ(problema_de_escritura((dir / "enlace.txt").string()), "");
  EXPECT_EQ(problema_de_escritura((dir / "roto.txt").string()),
            (dir / "roto.txt").string() + ": cannot write in the folder " +
                (dir / "no-hay").string() + ": No such file or directory");
}

}  // namespace
