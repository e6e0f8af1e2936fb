// The saver, in the process: every change reaches the file (a node, Colorea,
// Borrar, a step taken back and done again), off the caller's thread; a write
// that fails is told once, kept as the saver's problem and tried again at the
// next change, and the file is never left half-written.
#include "graph/archivo_dibujo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graph/dibujo.h"
#include "tests/support/ficheros.h"
#include "tests/support/harness.h"

using harness::Guion;

namespace {

using Guardado = ficheros::CarpetaTemporal;

std::string texto(const Dibujo& d) {
  return texto_dibujo(d);
}

Guion dos_nodos() {
  return Guion().boton("Nodo").click(100, 100).click(300, 150).boton("Nodo");
}

TEST_F(Guardado, EveryChangeReachesTheFile) {
  const std::string f = (dir / "dibujo.txt").string();
  GuardaDibujo guarda(f, texto);
  harness::ejecuta(Guion());
  guarda.empieza(dibujo_del_almacen());
  const Guion pasos[] = {
      dos_nodos(),
      dos_nodos().boton("Colorea"),
      dos_nodos().boton("Colorea").key(26),
      dos_nodos().boton("Colorea").key(26).key(25),
      dos_nodos().boton("Colorea").boton("Borrar"),
      dos_nodos().boton("Colorea").boton("Borrar").key(26),
  };
  for (const Guion& g : pasos) {
    harness::ejecuta(g);
    const Dibujo d = dibujo_del_almacen();
    guarda.mira(d);
    guarda.espera();
    EXPECT_EQ(ficheros::lee(f), texto_dibujo(d)) << g.text();
    EXPECT_EQ(guarda.problema(), "");
  }
  EXPECT_EQ(ficheros::nombres(dir), (std::set<std::string>{"dibujo.txt"}));
}

TEST_F(Guardado, AFailedWriteIsKeptToldOnceAndTriedAgain) {
  const std::filesystem::path carpeta = dir / "sub";
  std::filesystem::create_directories(carpeta);
  const std::string f = (carpeta / "dibujo.txt").string();
  GuardaDibujo guarda(f, texto);
  harness::ejecuta(Guion());
  guarda.empieza(dibujo_del_almacen());
  std::filesystem::remove(carpeta);
  harness::ejecuta(dos_nodos());
  testing::internal::CaptureStderr();
  guarda.mira(dibujo_del_almacen());
  guarda.espera();
  harness::ejecuta(dos_nodos().key(26));
  guarda.mira(dibujo_del_almacen());
  guarda.espera();
  const std::string dicho = testing::internal::GetCapturedStderr();
  EXPECT_NE(guarda.problema(), "");
  EXPECT_EQ(dicho, f + ": " + guarda.problema() + "\n") << "once for the same reason";
  std::filesystem::create_directories(carpeta);
  guarda.mira(dibujo_del_almacen());
  guarda.espera();
  EXPECT_EQ(guarda.problema(), "") << "the same drawing, tried again";
  EXPECT_EQ(ficheros::lee(f), texto_dibujo(dibujo_del_almacen()));
  std::filesystem::remove(f);
  std::filesystem::remove(carpeta);
  harness::ejecuta(dos_nodos());
  guarda.mira(dibujo_del_almacen());
  std::filesystem::create_directories(carpeta);
  EXPECT_EQ(guarda.termina(dibujo_del_almacen()), "") << "the last look writes what failed";
  EXPECT_EQ(ficheros::lee(f), texto_dibujo(dibujo_del_almacen()));
}

}  // namespace
