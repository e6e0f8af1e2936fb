// The clause matrix view: one 8 x 8 cell per matrix cell, cyan on black,
// absent literals blank, cut off at the screen's edges.
#include <gtest/gtest.h>

#include <string>
#include <utility>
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

// Each row as text: '1', '0', or ' ' for a blank cell. A cell holds its
// digit in cyan on black and nothing else, so that a digit drawn over it shows.
void espera_celdas(const std::vector<std::string>& filas) {
  for (std::size_t r = 0; r < filas.size(); r++)
    for (std::size_t c = 0; c < filas[r].size(); c++)
      EXPECT_EQ(harness::fallo_de_texto(8 * static_cast<int>(c), 8 * static_cast<int>(r),
                                        std::string(1, filas[r][c]), cian, 0),
                "")
          << "cell " << r << ", " << c;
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

// 20 nodes need columns 0 to 80: column 80 would start at x = 640. Seven
// joined pairs make 68 rows: rows 60 on would start at y = 480. The whole
// screen must hold exactly rows 0 to 59 and columns 0 to 79 of the matrix,
// worked out here from the layout: nothing of what is cut off shows anywhere,
// neither folded back onto the last column nor wrapped onto the first rows.
// The pair (0, 19) puts a 0 in column 80 beside a blank column 79.
TEST(VistaFnc, ShowsExactlyTheRowsAndColumnsThatFitTheScreen) {
  const std::vector<std::pair<int, int>> pares = {{0, 1}, {0, 19}, {2, 3},  {4, 5},
                                                  {6, 7}, {8, 9},  {10, 11}};
  Guion g = nodos(20);
  for (auto [a, b] : pares) g = arista(g, a, b);
  harness::ejecuta(g.boton("FNC"));
  ASSERT_EQ(noincid, 7);
  std::vector<std::string> filas(2 * 20 + 4 * 7, std::string(81, ' '));
  for (auto& fila : filas) fila[0] = '1';
  for (int i = 0; i < 20; i++)
    for (int k = 1; k <= 4; k++) filas[i][4 * i + k] = '1', filas[20 + i][4 * i + k] = '0';
  for (std::size_t m = 0; m < pares.size(); m++)
    for (int k = 1; k <= 4; k++) {
      std::string& fila = filas[40 + 4 * m + k - 1];
      fila[4 * pares[m].first + k] = fila[4 * pares[m].second + k] = '0';
    }
  ASSERT_EQ(filas[47].substr(79), " 0") << "the cut falls between a blank and a literal";
  filas.resize(60);
  for (auto& fila : filas) fila.resize(80);
  espera_celdas(filas);
}

TEST(VistaFnc, AnyKeyOnceReturnsToTheMainScreenWithTheGraph) {
  const auto run = harness::ejecuta(nodos(2).boton("FNC").key('q').key('r'));
  EXPECT_EQ(run.device->graphics_starts(), 2);
  EXPECT_EQ(pixel(0, 100), 0);
  EXPECT_EQ(pixel(100, 100), 15) << "the drawing area is back";
  EXPECT_EQ(pixel(cx(0) - 17, cy(0)), 0) << "node 1 drawn again";
}

}  // namespace
