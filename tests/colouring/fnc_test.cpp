/*
 * Checks the clause matrix ObtenFNC builds from the drawing: which rows and columns it writes, in
 * what order, and what it leaves alone. A test draws a graph with dibuja, sometimes adds an edge
 * with push1, calls ObtenFNC, then reads the global matriz_FNC, nnodos and noincid. In a built row
 * column 0 holds 1, and variable 4i + k has the column of its number: 1 for a plain literal, 0 for
 * a negated one, -1 for an absent one.
 */
#include "colouring/fnc.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/grafos.h"

namespace {

using Fila = std::vector<int>;

class MatrizFNC : public ::testing::Test {
 protected:
  // The drawing and the matrix are globals shared between tests.
  void SetUp() override { elimina(); }

  // Rows 0 .. filas - 1, columns 0 .. columnas - 1, whatever the counts say.
  static std::vector<Fila> area(int filas, int columnas) {
    // A copy, so that it can still be compared after the matrix is rebuilt or solved on.
    std::vector<Fila> a(filas, Fila(columnas));
    for (int y = 0; y < filas; y++)
      for (int x = 0; x < columnas; x++) a[y][x] = matriz_FNC[y][x];
    return a;
  }
  static std::vector<Fila> area_usada() { return area(nclausulas(), 4 * nnodos + 1); }

  // The edge-clause block of the m-th pair: which two nodes it names.
  static std::pair<int, int> par_del_bloque(int m) {
    // Two rows per node come first, then four per pair: with 3 nodes, block 1 starts at row 10.
    // Its first row, for colour 1, is enough to name both nodes; a 0 in column 9 means node 2.
    const int fila = 2 * nnodos + 4 * m;
    std::vector<int> nodos;
    for (int x = 1; x <= 4 * nnodos; x++)
      if (matriz_FNC[fila][x] == 0) nodos.push_back((x - 1) / 4);
    // ASSERT_EQ needs a function returning void, so a bad row is reported here and yields a pair
    // no node can match.
    EXPECT_EQ(nodos.size(), 2u) << "row " << fila;
    return nodos.size() == 2 ? std::pair{nodos[0], nodos[1]} : std::pair{-1, -1};
  }
};

TEST_F(MatrizFNC, TwoJoinedNodesGiveTheEightClausesCellByCell) {
  dibuja(Grafo{2, {{0, 1}}});
  ObtenFNC();
  EXPECT_EQ(noincid, 1);
  ASSERT_EQ(nclausulas(), 8);
  const std::vector<Fila> esperada = {
      {1, 1, 1, 1, 1, -1, -1, -1, -1},   {1, -1, -1, -1, -1, 1, 1, 1, 1},
      {1, 0, 0, 0, 0, -1, -1, -1, -1},   {1, -1, -1, -1, -1, 0, 0, 0, 0},
      {1, 0, -1, -1, -1, 0, -1, -1, -1}, {1, -1, 0, -1, -1, -1, 0, -1, -1},
      {1, -1, -1, 0, -1, -1, -1, 0, -1}, {1, -1, -1, -1, 0, -1, -1, -1, 0},
  };
  const auto a = area_usada();
  for (int y = 0; y < 8; y++) EXPECT_EQ(a[y], esperada[y]) << "row " << y;
}

TEST_F(MatrizFNC, OneNodeGivesItsTwoNodeClauses) {
  dibuja(Grafo{1, {{0, 0}}});
  ObtenFNC();
  EXPECT_EQ(noincid, 0);
  EXPECT_EQ(area_usada(), (std::vector<Fila>{{1, 1, 1, 1, 1}, {1, 0, 0, 0, 0}}));
}

TEST_F(MatrizFNC, NoNodesWritesNothing) {
  dibuja(Grafo{0, {}});
  // Marked after drawing, so a changed cell can only come from the two calls below.
  for (auto& fila : matriz_FNC)
    for (auto& celda : fila) celda = 5;
  push1(100, 100, 200, 100);
  ObtenFNC();
  EXPECT_EQ(nclausulas(), 0);
  for (int y = 0; y < fnc_filas; y++)
    for (int x = 0; x < fnc_columnas; x++)
      ASSERT_EQ(matriz_FNC[y][x], 5) << "cell [" << y << "][" << x << "]";
}

TEST_F(MatrizFNC, BlocksFollowThePairsNotTheDrawingOrder) {
  dibuja(Grafo{4, {{1, 2}, {3, 0}, {0, 1}}});
  ObtenFNC();
  ASSERT_EQ(noincid, 3);
  EXPECT_EQ(par_del_bloque(0), (std::pair{0, 1}));
  EXPECT_EQ(par_del_bloque(1), (std::pair{0, 3}));
  EXPECT_EQ(par_del_bloque(2), (std::pair{1, 2}));
}

TEST_F(MatrizFNC, EachRowOfABlockForbidsOneSharedColour) {
  dibuja(Grafo{3, {{2, 1}}});
  ObtenFNC();
  ASSERT_EQ(nclausulas(), 10);
  for (int k = 1; k <= 4; k++) {
    const int fila = 6 + k - 1;
    for (int x = 1; x <= 12; x++) {
      // Node 1 has columns 5 to 8 and node 2 columns 9 to 12, so for k = 3 row 8 has its zeros in
      // columns 7 and 11.
      const int esperado = (x == 4 + k || x == 8 + k) ? 0 : -1;
      EXPECT_EQ(matriz_FNC[fila][x], esperado) << "row " << fila << " column " << x;
    }
  }
}

TEST_F(MatrizFNC, DuplicateEdgesGiveOneBlock) {
  dibuja(Grafo{3, {{0, 2}, {2, 0}, {0, 2}}});
  ObtenFNC();
  EXPECT_EQ(noincid, 1);
  EXPECT_EQ(nclausulas(), 10);
  EXPECT_EQ(par_del_bloque(0), (std::pair{0, 2}));
}

TEST_F(MatrizFNC, CellsOutsideTheUsedAreaKeepTheirContents) {
  for (auto& fila : matriz_FNC)
    for (auto& celda : fila) celda = 7;
  dibuja(Grafo{5, {{0, 1}, {1, 2}, {3, 4}}});
  // Marked again, so that nothing written while drawing counts; built cells hold only -1, 0 or 1,
  // never 7.
  for (auto& fila : matriz_FNC)
    for (auto& celda : fila) celda = 7;
  ObtenFNC();
  const int filas = nclausulas(), columnas = 4 * nnodos + 1;
  // 2 * 5 node rows and 4 * 3 pair rows.
  ASSERT_EQ(filas, 22);
  for (int y = 0; y < fnc_filas; y++)
    for (int x = 0; x < fnc_columnas; x++)
      if (y >= filas || x >= columnas)
        ASSERT_EQ(matriz_FNC[y][x], 7) << "cell [" << y << "][" << x << "]";
      else
        ASSERT_NE(matriz_FNC[y][x], 7) << "cell [" << y << "][" << x << "]";
}

TEST_F(MatrizFNC, BuildingAgainAfterASolveGivesTheSameUsedArea) {
  dibuja(seis_nodos);
  ObtenFNC();
  const auto primera = area_usada();
  for (int x = 0; x < 4 * nnodos; x++) vreduce[x] = 1;
  davisputnam(matriz_FNC, vreduce);
  const auto descendida = area_usada();
  // Without a changed matrix the rebuild below would prove nothing.
  ASSERT_NE(descendida, primera) << "the solve should have worked on the matrix";
  busqueda_completa(vreduce);
  EXPECT_EQ(area_usada(), descendida) << "the complete search leaves the matrix alone";
  ObtenFNC();
  EXPECT_EQ(area_usada(), primera);
}

TEST_F(MatrizFNC, ThirtyNodesAllJoinedFillEveryRowAndColumn) {
  dibuja(completo(30));
  ObtenFNC();
  // 30 * 29 / 2 pairs, hence 60 + 4 * 435 = 1800 rows.
  ASSERT_EQ(noincid, 435);
  ASSERT_EQ(nclausulas(), fnc_filas);
  EXPECT_EQ(par_del_bloque(0), (std::pair{0, 1}));
  EXPECT_EQ(par_del_bloque(434), (std::pair{28, 29}));
  EXPECT_EQ(matriz_FNC[fnc_filas - 1][0], 1);
  EXPECT_EQ(matriz_FNC[fnc_filas - 1][fnc_columnas - 1], 0);  // nodes 28, 29 not both colour 4
  EXPECT_EQ(matriz_FNC[29][fnc_columnas - 1], 1);             // node 29 has some colour
  EXPECT_EQ(matriz_FNC[59][fnc_columnas - 1], 0);             // nor all four
}

TEST_F(MatrizFNC, EdgeWithAnEndInEmptySpaceAddsNoBlock) {
  dibuja(Grafo{3, {{0, 1}}});
  push1(centro_x(2), centro_y(2), 400, 300);
  ObtenFNC();
  EXPECT_EQ(noincid, 1);
  EXPECT_EQ(par_del_bloque(0), (std::pair{0, 1}));
}

}  // namespace
