// The graph store: its stacks, its reset and its two redraws.
#include "graph/almacen.h"

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "tests/support/harness.h"

using harness::pixel;

namespace {

class Almacen : public ::testing::Test {
 protected:
  void SetUp() override { harness::ejecuta(""); }
  // push leaves nnodos alone, so the count is raised here by hand; pop takes its labels from that
  // count.
  static void nodo(std::int16_t x, std::int16_t y, std::int16_t color = -1) {
    push(x, y, color);
    nnodos++;
  }
};

TEST_F(Almacen, PushStacksNewestOnTopAndEliminaEmptiesEverything) {
  nodo(10, 20);
  nodo(30, 40, 2);
  push1(1, 2, 3, 4);
  push1(5, 6, 7, 8);
  ASSERT_EQ(ultimo->x, 30);
  ASSERT_EQ(ultimo->ant->x, 10);
  EXPECT_EQ(ultimo->ant->ant, nullptr);
  EXPECT_EQ(ultimo1->x1, 5);
  EXPECT_EQ(ultimo1->ant->y2, 4);
  EXPECT_EQ(ultimo1->ant->ant, nullptr);
  matriz_adyacencia[29][29] = 1;
  matriz_FNC[fnc_filas - 1][fnc_columnas - 1] = 1;
  // Thirty nodes use entries 0 to 119 (4 * 30), so index 120 checks that the reset reaches past
  // them.
  vreduce[120] = 1;
  noincid = 7;
  // The second round calls elimina on a store that is already empty, where both stack heads are
  // null.
  for (int vez = 0; vez < 2; vez++) {
    elimina();
    EXPECT_EQ(ultimo, nullptr);
    EXPECT_EQ(ultimo1, nullptr);
    EXPECT_EQ(nnodos, 0);
    EXPECT_EQ(noincid, 0);
    EXPECT_EQ(matriz_adyacencia[29][29], 0);
    EXPECT_EQ(matriz_FNC[fnc_filas - 1][fnc_columnas - 1], 0);
    EXPECT_EQ(vreduce[120], 0);
  }
}

TEST_F(Almacen, PopAndPop1DrawNothingWhenEmpty) {
  const auto antes = platform::framebuffer();
  pop();
  pop1();
  EXPECT_EQ(platform::framebuffer(), antes);
  EXPECT_EQ(recorre, nullptr);
  EXPECT_EQ(recorre1, nullptr);
}

TEST_F(Almacen, PopLabelsTheNewestNodeWithTheCount) {
  nodo(100, 100);
  nodo(200, 100);
  nodo(300, 100);
  pop();
  // The walk goes from newest to oldest while the number counts down from nnodos: x = 300 gets 3,
  // x = 100 gets 1. Each label starts 7 left of and 5 above its centre.
  EXPECT_TRUE(harness::texto_dibujado(93, 95, "1", 0));
  EXPECT_TRUE(harness::texto_dibujado(193, 95, "2", 0));
  EXPECT_TRUE(harness::texto_dibujado(293, 95, "3", 0));
  EXPECT_EQ(pixel(117, 100), 0) << "outline";
  EXPECT_EQ(recorre, nullptr);
}

// Only -1 means uncoloured; any other value, 0 included, is a filled disc.
TEST_F(Almacen, PopFillsEveryNodeWhoseColourIsNotMinusOne) {
  struct Caso {
    std::int16_t color;
    int interior;
  };
  for (const Caso c : {Caso{-1, 15}, Caso{0, 0}, Caso{1, 1}, Caso{4, 4}}) {
    harness::ejecuta("");
    nodo(200, 200, c.color);
    pop();
    // 12 below the centre is inside the outline at 17 and clear of the label, which starts at y =
    // 195.
    EXPECT_EQ(pixel(200, 212), c.interior) << "colour " << c.color;
    EXPECT_EQ(pixel(200, 217), 0) << "outline, colour " << c.color;
  }
}

TEST_F(Almacen, UncolouredNodesShowTheEdgesUnderThemAndColouredOnesHideThem) {
  push1(150, 200, 250, 200);
  nodo(200, 200);
  nodo(400, 300, 2);
  push1(350, 300, 450, 300);
  // Edges go first so that discs cover them; in the other order the edge would cross the disc and
  // (390, 300) would read 0.
  pop1();
  pop();
  // x = 190 is left of the label's start at 193, so the black found here belongs to the edge.
  EXPECT_EQ(pixel(190, 200), 0) << "edge inside the uncoloured node";
  EXPECT_EQ(pixel(390, 300), 2) << "edge hidden by the coloured disc";
  EXPECT_EQ(pixel(430, 300), 0) << "edge outside the disc";
}

}  // namespace
