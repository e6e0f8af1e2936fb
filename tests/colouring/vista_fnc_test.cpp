// The clause matrix view: one 8 x 8 cell per matrix cell, cyan on black,
// absent literals blank, cut off at the screen's edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/almacen.h"
#include "tests/support/harness.h"

using harness::Guion;
using harness::pixel;

namespace {

constexpr int cian = 3;

// Neighbours in x are 44 or more apart in y, so no click is near two nodes.
int cx(int i) {
  return 30 + 29 * i;
}
int cy(int i) {
  return 40 + 45 * (i % 6) + i;
}

Guion nodos(int n) {
  Guion g;
  g.boton("Nodo");
  for (int i = 0; i < n; i++) g.click(cx(i), cy(i));
  return g.boton("Nodo");
}

Guion arista(Guion g, int a, int b) {
  return g.boton("Arista").click(cx(a), cy(a)).click(cx(b), cy(b));
}

// Each row as text: '1', '0', or ' ' for a blank cell.
void espera_celdas(const std::vector<std::string>& filas) {
  for (std::size_t r = 0; r < filas.size(); r++)
    for (std::size_t c = 0; c < filas[r].size(); c++) {
      const int x = 8 * static_cast<int>(c), y = 8 * static_cast<int>(r);
      if (filas[r][c] == ' ')
        EXPECT_EQ(harness::pixeles_distintos(x, y, x + 7, y + 7, 0), 0)
            << "cell " << r << ", " << c;
      else
        EXPECT_TRUE(harness::texto_dibujado(x, y, std::string(1, filas[r][c]), cian))
            << "cell " << r << ", " << c;
    }
}

TEST(VistaFnc, ShowsTheTwoClausesOfOneNode) {
  harness::ejecuta(nodos(1).boton("FNC"));
  espera_celdas({"11111", "10000"});
  EXPECT_EQ(harness::pixeles_distintos(0, 16, 639, 479, 0), 0) << "nothing else";
  EXPECT_EQ(harness::pixeles_distintos(40, 0, 639, 15, 0), 0) << "nothing else";
}

TEST(VistaFnc, ShowsTheTwoJoinedNodesMatrixWithAbsentLiteralsBlank) {
  harness::ejecuta(arista(nodos(2), 0, 1).boton("FNC"));
  espera_celdas({"11111    ", "1    1111", "10000    ", "1    0000", "10   0   ", "1 0   0  ",
                 "1  0   0 ", "1   0   0"});
  EXPECT_EQ(harness::pixeles_distintos(0, 64, 639, 479, 0), 0);
}

TEST(VistaFnc, WithNoNodesLeavesTheScreenBlackUntilAKey) {
  const auto run = harness::ejecuta(Guion().boton("FNC"));
  EXPECT_EQ(harness::pixeles_distintos(0, 0, 639, 479, 0), 0);
  EXPECT_EQ(run.device->graphics_starts(), 1) << "still waiting for the key";
}

// 20 nodes need columns 0 to 80: column 80 would start at x = 640. With six
// joined pairs there are 64 rows: rows 60 on would start at y = 480.
TEST(VistaFnc, CutsTheGridAtColumnEightyAndRowSixty) {
  Guion g = nodos(20);
  for (int i = 0; i < 6; i++) g = arista(g, 2 * i, 2 * i + 1);
  harness::ejecuta(g.boton("FNC"));
  ASSERT_EQ(nnodos, 20);
  ASSERT_EQ(noincid, 6);
  // Row 19, node 19's at-least-one clause: 1s in columns 77 to 80, 77..79 seen.
  for (int c = 77; c <= 79; c++)
    EXPECT_TRUE(harness::texto_dibujado(8 * c, 8 * 19, "1", cian)) << "column " << c;
  // Rows 40 + 4m to 43 + 4m hold the m-th pair: row 59 is pair (8, 9), colour 4,
  // with 0s in columns 36 and 40; pair (10, 11) in rows 60 to 63 is not seen.
  EXPECT_TRUE(harness::texto_dibujado(8 * 36, 8 * 59, "0", cian));
  EXPECT_TRUE(harness::texto_dibujado(8 * 40, 8 * 59, "0", cian));
  EXPECT_TRUE(harness::texto_dibujado(0, 8 * 59, "1", cian)) << "status of row 59";
}

TEST(VistaFnc, AnyKeyOnceReturnsToTheMainScreenWithTheGraph) {
  const auto run = harness::ejecuta(nodos(2).boton("FNC").key('q').key('r'));
  EXPECT_EQ(run.device->graphics_starts(), 2);
  EXPECT_EQ(pixel(0, 100), 0);
  EXPECT_EQ(pixel(100, 100), 15) << "the drawing area is back";
  EXPECT_EQ(pixel(cx(0) - 17, cy(0)), 0) << "node 1 drawn again";
}

}  // namespace
