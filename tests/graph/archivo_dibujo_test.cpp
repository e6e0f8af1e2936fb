// The drawing file's saver, in the process: every kind of change a session
// makes reaches the file, which then plays back to the same drawing.
#include "graph/archivo_dibujo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "graph/almacen.h"
#include "graph/dibujo.h"
#include "tests/support/ficheros.h"
#include "tests/support/harness.h"

using harness::Guion;

namespace {

using GuardaDibujoEnProceso = ficheros::CarpetaTemporal;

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
    GuardaDibujo guarda(ruta);
    guarda.empieza(dibujo_del_almacen());
    const std::uint64_t antes = cambios_almacen;
    harness::ejecuta(Guion(triangulo()).sigue(c.despues));
    EXPECT_NE(cambios_almacen, antes) << "a watcher of the counter would not look";
    const Dibujo tras_el_cambio = dibujo_del_almacen();
    guarda.mira(tras_el_cambio);
    ASSERT_EQ(guarda.termina(tras_el_cambio), "");
    harness::ejecuta(ficheros::lee(ruta));
    EXPECT_TRUE(dibujo_del_almacen() == tras_el_cambio) << ficheros::lee(ruta);
  }
}

TEST_F(GuardaDibujoEnProceso, WritesNothingUntilTheDrawingDiffersFromWhatTheFileHolds) {
  const std::string ruta = (dir / "dibujo.txt").string();
  harness::ejecuta(triangulo());
  GuardaDibujo guarda(ruta);
  guarda.empieza(dibujo_del_almacen());
  guarda.mira(dibujo_del_almacen());
  EXPECT_EQ(guarda.termina(dibujo_del_almacen()), "");
  EXPECT_FALSE(std::filesystem::exists(ruta));
}

}  // namespace
