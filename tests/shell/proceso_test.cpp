// The command loop: which reading starts which command, the locked state,
// held presses, and Salir.
#include <gtest/gtest.h>

#include <string>

#include "graph/almacen.h"
#include "platform/frame_file.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "tests/support/harness.h"

using harness::Guion;
using harness::pixel;

namespace {

enum class Orden { ninguna, nodo, arista, colorea, refresh, fnc, borrar, salir };

const char* nombre(Orden o) {
  static const char* nombres[] = {"none",    "Nodo", "Arista", "Colorea",
                                  "Refresh", "FNC",  "Borrar", "Salir"};
  return nombres[static_cast<int>(o)];
}

// One uncoloured node at (300, 200), node mode left again.
Guion con_un_nodo() {
  return Guion().boton("Nodo").click(300, 200).boton("Nodo");
}

// A violet mark in the drawing area that only a clearing command removes.
void marca() {
  setfillstyle(1, 5);
  bar(500, 100, 510, 110);
}

// Which command the last reading ran, from what each one leaves behind when
// the script runs out at the next reading.
Orden orden_ejecutada(const harness::Ejecucion& run) {
  if (run.terminado_por_salir) return Orden::salir;
  if (pixel(300, 300) == 0) return Orden::fnc;    // waiting for a key over the cleared screen
  if (pixel(162, 440) == 15) return Orden::nodo;  // a pressed button has a white bottom
  if (pixel(237, 440) == 15) return Orden::arista;
  if (nnodos == 0) return Orden::borrar;
  if (ultimo->color != -1) return Orden::colorea;
  if (pixel(505, 105) != 5) return Orden::refresh;
  return Orden::ninguna;
}

struct Lectura {
  int x, y, buttons;
  Orden esperada;
};

class TablaDeOrdenes : public ::testing::TestWithParam<Lectura> {};

TEST_P(TablaDeOrdenes, ReadingRunsTheCommandOfItsHitAreaOnly) {
  const Lectura l = GetParam();
  harness::ejecuta(con_un_nodo());
  ASSERT_EQ(nnodos, 1);
  marca();
  const auto run = harness::continua(Guion().mouse(l.x, l.y, l.buttons));
  EXPECT_EQ(nombre(orden_ejecutada(run)), std::string(nombre(l.esperada)))
      << "reading (" << l.x << ", " << l.y << ") state " << l.buttons;
}

INSTANTIATE_TEST_SUITE_P(
    Proceso, TablaDeOrdenes,
    ::testing::Values(
        // each button's face
        Lectura{162, 425, 1, Orden::nodo}, Lectura{237, 425, 1, Orden::arista},
        Lectura{312, 425, 1, Orden::colorea}, Lectura{387, 425, 1, Orden::refresh},
        Lectura{462, 425, 1, Orden::fnc}, Lectura{87, 425, 1, Orden::borrar},
        Lectura{537, 425, 1, Orden::salir},
        // hit areas are open: the outline belongs to no button
        Lectura{50, 425, 1, Orden::ninguna}, Lectura{51, 425, 1, Orden::borrar},
        Lectura{124, 425, 1, Orden::borrar}, Lectura{125, 425, 1, Orden::ninguna},
        Lectura{126, 425, 1, Orden::nodo}, Lectura{199, 425, 1, Orden::nodo},
        Lectura{200, 425, 1, Orden::ninguna}, Lectura{201, 425, 1, Orden::arista},
        Lectura{275, 425, 1, Orden::ninguna}, Lectura{350, 425, 1, Orden::ninguna},
        Lectura{425, 425, 1, Orden::ninguna}, Lectura{500, 425, 1, Orden::ninguna},
        Lectura{574, 425, 1, Orden::salir}, Lectura{575, 425, 1, Orden::ninguna},
        Lectura{162, 410, 1, Orden::ninguna}, Lectura{162, 411, 1, Orden::nodo},
        Lectura{162, 439, 1, Orden::nodo}, Lectura{162, 440, 1, Orden::ninguna},
        Lectura{537, 409, 1, Orden::ninguna}, Lectura{537, 441, 1, Orden::ninguna},
        // only the left button alone is a press
        Lectura{162, 425, 3, Orden::ninguna}, Lectura{537, 425, 3, Orden::ninguna},
        Lectura{87, 425, 2, Orden::ninguna}, Lectura{312, 425, 4, Orden::ninguna},
        Lectura{462, 425, 0, Orden::ninguna},
        // presses elsewhere do nothing
        Lectura{300, 200, 1, Orden::ninguna}, Lectura{20, 425, 1, Orden::ninguna},
        Lectura{320, 10, 1, Orden::ninguna}));

// The lock lives in the command loop, so each case is one run from the start.
Guion coloreado() {
  return con_un_nodo().boton("Colorea");
}

TEST(Bloqueo, RefusesEveryCommandButBorrarAndSalir) {
  harness::ejecuta(coloreado());
  ASSERT_NE(ultimo->color, -1);
  const std::string antes = platform::dump_text(platform::framebuffer());
  for (const char* boton : {"Nodo", "Arista", "Colorea", "Refresh", "FNC"}) {
    const auto run = harness::ejecuta(coloreado().boton(boton).click(300, 250).click(350, 150));
    EXPECT_TRUE(platform::dump_text(platform::framebuffer()) == antes)
        << boton << " changed the screen";
    EXPECT_EQ(nnodos, 1) << boton;
    EXPECT_EQ(ultimo1, nullptr) << boton;
    EXPECT_EQ(run.device->graphics_starts(), 1) << boton;
  }
}

TEST(Bloqueo, BorrarClearsRaisesItsButtonAndUnlocks) {
  harness::ejecuta(coloreado().boton("Borrar"));
  EXPECT_EQ(nnodos, 0);
  EXPECT_EQ(harness::pixeles_distintos(1, 27, 639, 348, 15), 0);
  EXPECT_EQ(pixel(126, 440), 8) << "Borrar raised again";
  harness::ejecuta(coloreado().boton("Borrar").boton("Nodo").click(100, 100));
  EXPECT_EQ(nnodos, 1) << "unlocked: node mode works";
}

// The message takes the white that the pressed Colorea button leaves as the
// drawing colour, over a drawing area just cleared to white: no pixel can tell
// it from no message, so what is held here is that nothing shows.
TEST(Proceso, ColoreaOnAnEmptyGraphLocksAndShowsNothing) {
  harness::ejecuta(Guion().boton("Colorea").boton("Nodo").click(100, 100));
  EXPECT_EQ(nnodos, 0) << "locked";
  EXPECT_EQ(harness::pixeles_distintos(1, 27, 639, 348, 15), 0);
}

TEST(Proceso, ColoreaWritesItsMessageInBlackUnderAGraph) {
  harness::ejecuta(con_un_nodo().boton("Colorea"));
  EXPECT_GT(harness::pixeles_distintos(220, 340, 411, 347, 15), 0);
  EXPECT_EQ(harness::pixeles_distintos(220, 340, 411, 347, 15) +
                harness::pixeles_distintos(220, 340, 411, 347, 0),
            192 * 8)
      << "only black on white";
  EXPECT_EQ(pixel(351, 440), 8) << "Colorea raised again";
}

TEST(Proceso, SalirHeldEndsTheLoopAtOnceWithItsButtonPressed) {
  const auto run = harness::ejecuta(Guion().mouse(537, 425, 1, 5));
  EXPECT_TRUE(run.terminado_por_salir);
  EXPECT_EQ(run.device->readings_taken(), 1);
  EXPECT_EQ(pixel(576, 440), 15) << "Salir stays pressed";
  EXPECT_EQ(pixel(575, 420), 8);
}

TEST(Proceso, NodoHeldAfterLeavingNodeModeStartsItAgain) {
  // In, off the button and back with the press held: the mode ends, and the
  // command loop sees the same press after the pause and starts it anew.
  const auto run =
      harness::ejecuta(Guion().mouse(162, 425, 1).mouse(162, 340, 1).mouse(162, 425, 1, 2));
  EXPECT_EQ(run.device->paused_ms(), 200);
  EXPECT_EQ(pixel(201, 440), 15) << "Nodo drawn pressed again";
}

TEST(Proceso, FncRestartsTheScreenRedrawsTheGraphAndStaysUnlocked) {
  const auto run = harness::ejecuta(con_un_nodo().boton("FNC").key().boton("Nodo").click(400, 100));
  EXPECT_EQ(run.device->graphics_starts(), 2);
  EXPECT_EQ(nnodos, 2);
  EXPECT_EQ(pixel(300 + 17, 200), 0) << "the first node drawn again";
  EXPECT_TRUE(run.device->hidden_readings().empty());
  EXPECT_TRUE(platform::pointer_visible());
}

TEST(Proceso, RefreshRepairsTheDrawingAreaAndKeepsTheGraph) {
  harness::ejecuta(con_un_nodo());
  marca();
  harness::continua(Guion().boton("Refresh"));
  EXPECT_EQ(pixel(505, 105), 15);
  EXPECT_EQ(pixel(300 - 17, 200), 0);
  EXPECT_EQ(pixel(388, 440), 8) << "Refresh raised again";
}

}  // namespace
