#include "colouring/adyacencia.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "graph/almacen.h"

namespace {

class Adyacencia : public ::testing::Test {
 protected:
  void SetUp() override { elimina(); }

  void nodo(std::int16_t x, std::int16_t y) {
    push(x, y, -1);
    nnodos++;
  }

  // Every cell holding something other than 0, as (row, column).
  static std::set<std::pair<int, int>> marcadas() {
    std::set<std::pair<int, int>> celdas;
    for (int y = 0; y < max_nodos; y++)
      for (int x = 0; x < max_nodos; x++)
        if (matriz_adyacencia[y][x] != 0) celdas.insert({y, x});
    return celdas;
  }
};

using Celdas = std::set<std::pair<int, int>>;

struct Cercania {
  int px, py;
  int esperado;
};

TEST(AdyacenciaCercania, ReachesThirtyNinePixelsOnEachAxisAndNotForty) {
  const Cercania casos[] = {
      {100, 100, 1}, {139, 139, 1}, {61, 61, 1},   {139, 61, 1}, {61, 139, 1},
      {140, 100, 0}, {60, 100, 0},  {100, 140, 0}, {100, 60, 0}, {140, 140, 0},
  };
  for (const Cercania& c : casos)
    EXPECT_EQ(esta_cerca(100, 100, c.px, c.py), c.esperado)
        << "point (" << c.px << ", " << c.py << ") against a node at (100, 100)";
}

TEST_F(Adyacencia, JoinsTheTwoNodesNearTheEndsInTheUpperTriangle) {
  for (int i = 0; i < 6; i++) nodo(50 + 100 * i, 100);
  encuentra_adyacencia(250 + 30, 100 - 30, 550 - 39, 100 + 39);  // near node 2 and node 5
  EXPECT_EQ(marcadas(), (Celdas{{2, 5}}));
}

TEST_F(Adyacencia, DirectionOfTheEdgeDoesNotMatter) {
  for (int i = 0; i < 6; i++) nodo(50 + 100 * i, 100);
  encuentra_adyacencia(550, 100, 250, 100);
  EXPECT_EQ(marcadas(), (Celdas{{2, 5}}));
}

TEST_F(Adyacencia, FirstNodePlacedIsARealEnd) {
  for (int i = 0; i < 4; i++) nodo(50 + 100 * i, 100);
  encuentra_adyacencia(350, 100, 50, 100);
  EXPECT_EQ(marcadas(), (Celdas{{0, 3}}));
}

TEST_F(Adyacencia, MostRecentlyPlacedNearNodeWins) {
  nodo(100, 100);                            // 0
  nodo(400, 100);                            // 1
  nodo(130, 100);                            // 2: its square overlaps node 0's
  nodo(160, 100);                            // 3: overlaps both
  encuentra_adyacencia(115, 100, 400, 100);  // near 0 and 2
  EXPECT_EQ(marcadas(), (Celdas{{1, 2}}));
  encuentra_adyacencia(400, 100, 125, 110);  // near 0, 2 and 3
  EXPECT_EQ(marcadas(), (Celdas{{1, 2}, {1, 3}}));
}

TEST_F(Adyacencia, EdgeEndNearNoNodeJoinsNothing) {
  for (int i = 0; i < 4; i++) nodo(50 + 100 * i, 100);
  encuentra_adyacencia(350, 100, 350, 300);  // node 3 to empty space
  encuentra_adyacencia(350, 300, 50, 100);   // empty space to node 0
  encuentra_adyacencia(350, 250, 50, 300);   // both ends in empty space
  EXPECT_EQ(marcadas(), Celdas{});
}

TEST_F(Adyacencia, BothEndsNearTheSameNodeSetNothing) {
  for (int i = 0; i < 3; i++) nodo(50 + 100 * i, 100);
  encuentra_adyacencia(140, 80, 160, 120);
  encuentra_adyacencia(50, 100, 60, 100);
  EXPECT_EQ(marcadas(), Celdas{});
}

TEST_F(Adyacencia, NoEdgeJoinsAnythingWithFewerThanTwoNodes) {
  encuentra_adyacencia(50, 100, 150, 100);
  EXPECT_EQ(marcadas(), Celdas{});
  nodo(50, 100);
  encuentra_adyacencia(50, 100, 150, 100);
  encuentra_adyacencia(50, 100, 50, 100);
  EXPECT_EQ(marcadas(), Celdas{});
}

TEST_F(Adyacencia, TwoEdgesBetweenTheSameNodesMarkOneCell) {
  for (int i = 0; i < 3; i++) nodo(50 + 100 * i, 100);
  encuentra_adyacencia(50, 100, 250, 100);
  encuentra_adyacencia(250, 110, 50, 90);
  EXPECT_EQ(marcadas(), (Celdas{{0, 2}}));
  EXPECT_EQ(matriz_adyacencia[0][2], 1);
}

// Nodes placed at random, so that some overlap, and edges whose ends fall
// near one node, several or none: every edge at once gives the cells, and
// leaves the two cursors, that one call per edge from the newest gives.
TEST_F(Adyacencia, AllEdgesAtOnceMatchOneCallPerEdge) {
  constexpr unsigned semilla = 31;
  std::mt19937 rng(semilla);
  auto coordenada = [&] {
    return static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 300)(rng));
  };
  for (int k = 0; k < 300; k++) {
    elimina();
    const int nodos = k % (max_nodos + 1);
    for (int i = 0; i < nodos; i++) nodo(coordenada(), coordenada());
    const int aristas = static_cast<int>(rng() % 40);
    for (int e = 0; e < aristas; e++) push1(coordenada(), coordenada(), coordenada(), coordenada());
    limpia();
    for (recorre1 = ultimo1; recorre1 != nullptr; recorre1 = recorre1->ant)
      encuentra_adyacencia(recorre1->x1, recorre1->y1, recorre1->x2, recorre1->y2);
    const Celdas una_a_una = marcadas();
    const datos* cursor = recorre;
    limpia();
    recorre = ultimo;
    encuentra_adyacencias();
    EXPECT_EQ(marcadas(), una_a_una) << "seed " << semilla << ", drawing " << k;
    EXPECT_EQ(recorre, aristas == 0 ? ultimo : cursor) << "seed " << semilla << ", drawing " << k;
    EXPECT_EQ(recorre1, nullptr);
  }
}

TEST_F(Adyacencia, LimpiaClearsAllNineHundredCells) {
  for (auto& fila : matriz_adyacencia)
    for (auto& celda : fila) celda = 1;
  limpia();
  EXPECT_EQ(marcadas(), Celdas{});
}

// Cells holding anything, on both sides of the diagonal and on it, for every
// count of nodes: the bits read sixteen cells at a time are those a plain
// look at each cell gives, and adyacencia_dibujada keeps the upper triangle.
TEST_F(Adyacencia, RowsReadAsBitsMatchACellByCellLook) {
  constexpr unsigned semilla = 31;
  std::mt19937 rng(semilla);
  for (int k = 0; k < 400; k++) {
    nnodos = static_cast<std::int8_t>(k % (max_nodos + 1));
    for (auto& fila : matriz_adyacencia)
      for (auto& celda : fila) celda = static_cast<std::int8_t>(rng() % 4 == 0 ? rng() % 3 : 0);
    ::Adyacencia esperada{};
    for (int y = 0; y < nnodos; y++) {
      std::uint32_t fila = 0;
      for (int x = 0; x < nnodos; x++) {
        if (matriz_adyacencia[y][x] != 1) continue;
        fila |= std::uint32_t{1} << x;
        if (x > y) esperada[y] |= std::uint32_t{1} << x, esperada[x] |= std::uint32_t{1} << y;
      }
      ASSERT_EQ(fila_de_adyacencia(y), fila)
          << "seed " << semilla << ", matrix " << k << ", row " << y;
    }
    ASSERT_EQ(adyacencia_dibujada(), esperada) << "seed " << semilla << ", matrix " << k;
  }
}

}  // namespace
