// The main screen as Interfaz draws it, pinned where its layout fixes pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "shell_base/interfaz.h"
#include "tests/support/harness.h"

using harness::pixel;

namespace {

constexpr int negro = 0, gris = 7, gris_oscuro = 8, blanco = 15;

class PantallaPrincipal : public ::testing::Test {
 protected:
  // The script runs out at the first reading: the screen as Interfaz left it.
  void SetUp() override { run_ = harness::ejecuta(""); }
  harness::Ejecucion run_;
};

TEST_F(PantallaPrincipal, LeavesColumnZeroAndTheSeamRowsBlack) {
  for (int y = 0; y < 480; y++) ASSERT_EQ(pixel(0, y), negro) << "y = " << y;
  for (int fila : {0, 26, 349})
    for (int x = 0; x < 640; x++)
      ASSERT_EQ(pixel(x, fila), negro) << "(" << x << ", " << fila << ")";
}

TEST_F(PantallaPrincipal, DrawsTheDrawingAreaWhite) {
  for (int y = 27; y <= 348; y++)
    for (int x = 1; x <= 639; x++) ASSERT_EQ(pixel(x, y), blanco) << "(" << x << ", " << y << ")";
}

TEST_F(PantallaPrincipal, BevelsEachBarWithWhiteOutlineAndDarkInnerTopLeft) {
  struct Barra {
    int xs, ys, xi, yi;
  };
  for (const Barra b : {Barra{1, 350, 639, 479}, Barra{1, 1, 639, 25}, Barra{30, 380, 609, 449}}) {
    SCOPED_TRACE("bar (" + std::to_string(b.xs) + ", " + std::to_string(b.ys) + ")");
    EXPECT_EQ(pixel(b.xs, b.ys), blanco);
    EXPECT_EQ(pixel(b.xi, b.yi), blanco);
    EXPECT_EQ(pixel(b.xs, b.yi), blanco);
    EXPECT_EQ(pixel(b.xi, b.ys), blanco);
    EXPECT_EQ(pixel(b.xs + 1, b.ys + 1), gris_oscuro);
    EXPECT_EQ(pixel(b.xs + 1, b.yi - 1), gris_oscuro);
    EXPECT_EQ(pixel(b.xi - 1, b.ys + 1), gris_oscuro);
    EXPECT_EQ(pixel(b.xi - 1, b.yi - 1), gris);  // no dark line on the right or at the bottom
    EXPECT_EQ(pixel(b.xs + 2, b.ys + 2), gris);
    EXPECT_EQ(pixel(b.xi, b.yi - 1), blanco);
  }
  // Inside the options panel, around the frame: the panel's own face.
  EXPECT_EQ(pixel(29, 400), gris);
  EXPECT_EQ(pixel(610, 400), gris);
}

TEST_F(PantallaPrincipal, SharedButtonColumnsEndAsTheRightHandButtonsLeftEdge) {
  for (int x : {125, 200, 275, 350, 425, 500}) {
    EXPECT_EQ(pixel(x, 410), blanco) << "top pixel of column " << x;
    for (int y = 411; y <= 440; y++)
      ASSERT_EQ(pixel(x, y), gris_oscuro) << "(" << x << ", " << y << ")";
  }
  // Borrar's left edge and Salir's right edge are nobody else's.
  EXPECT_EQ(pixel(50, 410), blanco);
  for (int y = 411; y <= 440; y++) ASSERT_EQ(pixel(50, y), gris_oscuro) << "y = " << y;
  for (int y = 410; y <= 439; y++) ASSERT_EQ(pixel(575, y), blanco) << "y = " << y;
  EXPECT_EQ(pixel(575, 440), gris_oscuro);
  EXPECT_EQ(pixel(576, 440), gris_oscuro);
  EXPECT_EQ(pixel(577, 440), gris);
  EXPECT_EQ(pixel(576, 439), gris);
}

TEST_F(PantallaPrincipal, RaisedButtonsHaveWhiteTopsDarkBottomsAndGreyFaces) {
  for (int x = 50; x <= 575; x++) {
    ASSERT_EQ(pixel(x, 410), blanco) << "top at x = " << x;
    ASSERT_EQ(pixel(x, 440), gris_oscuro) << "bottom at x = " << x;
  }
  for (int y = 411; y <= 439; y++)
    for (int x = 51; x < 575; x++)
      if (x % 75 != 50) {
        ASSERT_EQ(pixel(x, y), gris) << "face at (" << x << ", " << y << ")";
      }
}

TEST_F(PantallaPrincipal, DrawsEveryTextInDarkGreyAtItsPlace) {
  // The font's set bits in dark grey, the rest of each cell as it was.
  EXPECT_EQ(harness::fallo_de_texto(50, 10, "Sistema Coloreador de Grafos              Velmorandia",
                                    gris_oscuro, gris),
            "");
  EXPECT_EQ(harness::fallo_de_texto(235, 365, "Opciones del Sistema", gris_oscuro, gris), "");
  for (const Boton* b : {&boton_borrar, &boton_nodo, &boton_arista, &boton_colorea, &boton_refresh,
                         &boton_fnc, &boton_salir})
    EXPECT_EQ(harness::fallo_de_texto(b->etiqueta_x, b->etiqueta_y, b->etiqueta, gris_oscuro, gris),
              "");
}

TEST_F(PantallaPrincipal, ShowsThePointerWhenItIsDone) {
  EXPECT_EQ(run_.device->readings_taken(), 0);
  EXPECT_EQ(run_.device->graphics_starts(), 1);
  harness::Ejecucion siguiente = harness::continua(harness::Guion().mouse(300, 200, 0));
  EXPECT_TRUE(siguiente.device->hidden_readings().empty());
}

TEST(Pintaboton, PressedLooksSwapTheEdgeColoursAndLeaveWhiteDrawing) {
  harness::ejecuta("");
  pintaboton(boton_refresh, 1);
  for (int y = 410; y <= 439; y++) ASSERT_EQ(pixel(425, y), gris_oscuro) << "right, y = " << y;
  for (int x = 350; x <= 425; x++) ASSERT_EQ(pixel(x, 410), gris_oscuro) << "top, x = " << x;
  for (int y = 411; y <= 439; y++) ASSERT_EQ(pixel(350, y), blanco) << "left, y = " << y;
  for (int x = 350; x <= 426; x++) ASSERT_EQ(pixel(x, 440), blanco) << "bottom, x = " << x;
  EXPECT_EQ(pixel(350, 410), gris_oscuro);
  EXPECT_EQ(pixel(387, 425), gris);
}

// Pressing and raising one button redraws it alone: its right edge now covers
// the neighbour's left edge, and the pixel past its bottom-right corner follows.
TEST(Pintaboton, RaisingAPressedButtonShowsItsOwnRightEdge) {
  harness::ejecuta("");
  pintaboton(boton_refresh, 1);
  EXPECT_EQ(pixel(426, 440), blanco);
  pintaboton(boton_refresh, 0);
  for (int y = 410; y <= 439; y++) ASSERT_EQ(pixel(425, y), blanco) << "y = " << y;
  EXPECT_EQ(pixel(425, 440), gris_oscuro);
  EXPECT_EQ(pixel(426, 440), gris_oscuro);
  for (int y = 411; y <= 439; y++) ASSERT_EQ(pixel(350, y), gris_oscuro) << "y = " << y;
}

// What is drawn through dentro_del_area stays inside the drawing area: the
// title bar, the seams, column 0 and the panel below come back as they were,
// and the area keeps every pixel drawn, up to its edges.
TEST(DentroDelArea, PutsBackEverythingOutsideTheAreaAndKeepsWhatIsInside) {
  harness::ejecuta("");
  std::vector<int> antes(640 * 480);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) antes[y * 640 + x] = pixel(x, y);
  dentro_del_area([] {
    setcolor(4);
    circle(100, 30, 17);     // reaches the title bar
    line(0, 100, 639, 360);  // from column 0 down into the panel
    circle(600, 345, 17);    // reaches the seam and the panel
    putpixel(1, 27, 4);
    putpixel(639, 348, 4);
  });
  int rojos_dentro = 0;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) {
      const bool dentro = y >= 27 && y <= 348 && x >= 1;
      if (!dentro) {
        ASSERT_EQ(pixel(x, y), antes[y * 640 + x]) << "(" << x << ", " << y << ")";
      }
      rojos_dentro += dentro && pixel(x, y) == 4;
    }
  EXPECT_EQ(pixel(1, 27), 4);
  EXPECT_EQ(pixel(639, 348), 4);
  EXPECT_EQ(pixel(100, 47), 4);  // the first circle's bottom
  EXPECT_GT(rojos_dentro, 600);
}

}  // namespace
