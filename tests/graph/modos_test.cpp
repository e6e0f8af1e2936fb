// Node mode and edge mode, driven as a user would through the scripted device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/almacen.h"
#include "tests/support/harness.h"

using harness::Guion;
using harness::pixel;

namespace {

struct Punto {
  int x, y;
};

// Positions are copied out oldest first, so index 0 is node number 1.
std::vector<Punto> nodos_en_orden() {
  std::vector<Punto> puntos;
  for (const datos* d : harness::nodos()) puntos.push_back({d->x, d->y});
  return puntos;
}

// Node mode entered, the clicks given, and the mode left again.
Guion nodos(const std::vector<Punto>& clics) {
  // The closing press on Nodo matters when scripts are joined: the next one presses Nodo to enter
  // the mode, and would leave it if it were still on.
  Guion g;
  g.boton("Nodo");
  for (const Punto p : clics) g.click(p.x, p.y);
  return g.boton("Nodo");
}

// Any name other than "Nodo" is answered for the Arista button.
bool pulsado(const char* boton) {
  // A pressed button has a white bottom edge.
  return std::string(boton) == "Nodo" ? pixel(162, 440) == 15 : pixel(237, 440) == 15;
}

void sin_lecturas_ocultas(const harness::Ejecucion& run) {
  EXPECT_TRUE(run.device->hidden_readings().empty()) << "the pointer was hidden at a reading";
}

TEST(ModoNodo, TakesCentresOnlyStrictlyInsideThePlacementRegion) {
  // Centres may have x from 2 to 638 and y from 28 to 327. The first four presses each sit on one
  // bound, 1, 639, 27 or 328, with the other coordinate well inside; the last two are the extreme
  // corners that still count.
  const auto run =
      harness::ejecuta(nodos({{1, 100}, {639, 100}, {100, 27}, {100, 328}, {2, 28}, {638, 327}}));
  const auto puntos = nodos_en_orden();
  ASSERT_EQ(puntos.size(), 2u);
  EXPECT_EQ(puntos[0].x, 2);
  EXPECT_EQ(puntos[0].y, 28);
  EXPECT_EQ(puntos[1].x, 638);
  EXPECT_EQ(puntos[1].y, 327);
  EXPECT_EQ(nnodos, 2);
  sin_lecturas_ocultas(run);
  EXPECT_FALSE(pulsado("Nodo"));
}

TEST(ModoNodo, IgnoresAPressSharingEitherCoordinateWithTheLastNode) {
  // A press is compared with the last node placed, not with the last press. (400, 100) differs in
  // both coordinates from the refused (100, 300), yet is refused for sharing y with (100, 100).
  // One pixel off in both is enough, as (101, 101) shows.
  harness::ejecuta(nodos({{100, 100}, {100, 300}, {400, 100}, {101, 101}}));
  const auto puntos = nodos_en_orden();
  ASSERT_EQ(puntos.size(), 2u);
  EXPECT_EQ(puntos[1].x, 101);
}

TEST(ModoNodo, FirstPressOfANewCallMayRepeatTheLastNodesPosition) {
  // Joining the two texts gives one session that enters node mode twice. The position to compare
  // with does not outlive a visit to the mode, so the second node may lie exactly on the first.
  harness::ejecuta(nodos({{100, 100}}).text() + nodos({{100, 100}}).text());
  EXPECT_EQ(nnodos, 2);
}

TEST(ModoNodo, HeldPressPlacesANodeAfterEachPauseWhereBothCoordinatesMoved) {
  struct Caso {
    const char* que;
    std::vector<Punto> arrastre;
    int nodos;
  };
  const std::vector<Caso> casos = {
      {"held on one spot", {{300, 200}, {300, 200}, {300, 200}}, 1},
      {"diagonal drag", {{300, 200}, {310, 210}, {320, 220}}, 3},
      {"drag keeping x", {{300, 200}, {300, 210}, {300, 220}}, 1},
      {"drag keeping y", {{300, 200}, {310, 200}, {320, 200}}, 1},
  };
  for (const Caso& c : casos) {
    Guion g;
    g.boton("Nodo");
    // The button stays down through all the readings, with no release between them, and the script
    // ends inside the mode.
    for (const Punto p : c.arrastre) g.mouse(p.x, p.y, 1);
    const auto run = harness::ejecuta(g);
    EXPECT_EQ(nnodos, c.nodos) << c.que;
    // Placing a node costs 200 ms and a refused reading costs nothing: the diagonal drag pauses
    // 600 ms, the drag keeping x 200 ms.
    EXPECT_EQ(run.device->paused_ms(), 200 * c.nodos) << c.que;
  }
}

TEST(ModoNodo, OtherButtonStatesAndPressesElsewhereNeitherPlaceNorEnd) {
  const auto run = harness::ejecuta(Guion()
                                        .boton("Nodo")
                                        .mouse(300, 200, 2)
                                        .mouse(300, 200, 3)
                                        .mouse(300, 200, 4)
                                        .click(87, 425)   // Borrar
                                        .click(537, 425)  // Salir
                                        .click(320, 10)   // title bar
                                        .click(300, 340)  // the strip under the region
                                        .mouse(162, 425, 2)
                                        .mouse(162, 425, 3)
                                        .click(300, 200));
  EXPECT_FALSE(run.terminado_por_salir);
  // The closing click is the one that places this node, which shows that the mode was still
  // running after all the others.
  EXPECT_EQ(nnodos, 1);
  EXPECT_TRUE(pulsado("Nodo"));
}

TEST(ModoNodo, ThePressThatStartedTheModeDoesNotEndIt) {
  // No reading has the button up, so this is one long press that moves from (162, 425) to (170,
  // 430). If it counted as a new press on Nodo, the mode would end at once.
  const auto run = harness::ejecuta(Guion().mouse(162, 425, 1, 10).mouse(170, 430, 1, 3));
  EXPECT_TRUE(pulsado("Nodo"));
  EXPECT_EQ(run.device->paused_ms(), 0);
}

TEST(ModoNodo, DrawsTheLabelOfTheCountAndPushesAnUncolouredNode) {
  const auto run = harness::ejecuta(nodos({{100, 100}, {200, 150}}));
  // The label's corner is the centre less (7, 5), so (100, 100) gives (93, 95).
  EXPECT_TRUE(harness::texto_dibujado(93, 95, "1", 0));
  EXPECT_TRUE(harness::texto_dibujado(193, 145, "2", 0));
  EXPECT_EQ(pixel(217, 150), 0) << "circle of radius 17";
  // Ten pixels under the centre is within the radius of 17 and below the label, so it shows the
  // background.
  EXPECT_EQ(pixel(200, 160), 15) << "inside not painted";
  EXPECT_EQ(ultimo->color, -1);
  sin_lecturas_ocultas(run);
}

TEST(ModoNodo, LabelsStartAgainAtOneAfterBorrar) {
  harness::ejecuta(nodos({{100, 100}, {200, 150}}).boton("Borrar").text() +
                   nodos({{300, 200}}).text());
  EXPECT_EQ(nnodos, 1);
  EXPECT_TRUE(harness::texto_dibujado(293, 195, "1", 0));
}

// Rows of ten, 60 apart, with each column 3 pixels lower than the one before. Without that slope,
// neighbours in a row would share y and node mode would refuse them. From i = 9 to i = 10 the
// point goes from (580, 77) to (40, 130), so both coordinates change there too.
std::vector<Punto> rejilla(int n) {
  std::vector<Punto> puntos;
  for (int i = 0; i < n; i++)
    puntos.push_back({40 + 60 * (i % 10), 50 + 80 * (i / 10) + 3 * (i % 10)});
  return puntos;
}

TEST(ModoNodo, RefusesAThirtyFirstNodeInRed) {
  auto puntos = rejilla(30);
  // This point is inside the region and shares nothing with the last node at (580, 237), so the
  // limit of 30 is the sole reason to refuse it.
  puntos.push_back({610, 300});
  const auto run = harness::ejecuta(nodos(puntos));
  EXPECT_EQ(nnodos, 30);
  EXPECT_EQ(harness::nodos().size(), 30u);
  // The box reaches 20 pixels from the refused centre, enough to hold a whole circle of radius 17.
  EXPECT_EQ(harness::pixeles_distintos(590, 280, 630, 320, 15), 0) << "nothing drawn for it";
  EXPECT_TRUE(harness::texto_dibujado(10, 340, "Maximo 30 nodos", 4));
  sin_lecturas_ocultas(run);
  harness::continua(Guion().boton("Refresh"));
  EXPECT_EQ(harness::pixeles_distintos(10, 340, 130, 347, 15), 0)
      << "gone once the area is cleared";
}

std::vector<datos1> aristas() {
  std::vector<datos1> todas;
  // The list runs from the newest edge back through ant, so inserting at the front puts the copies
  // in drawing order.
  for (const datos1* d = ultimo1; d != nullptr; d = d->ant) todas.insert(todas.begin(), *d);
  return todas;
}

// No closing press on the button, unlike nodos(): the mode ends by itself once an edge has its
// second point.
Guion arista(const std::vector<Punto>& clics) {
  Guion g;
  g.boton("Arista");
  for (const Punto p : clics) g.click(p.x, p.y);
  return g;
}

TEST(ModoArista, NeverTakesAPointLevelWithTheAnchorOrOnTheRegionsBounds) {
  // The first click is the anchor. The next two share its y and its x, four more sit on the
  // bounds, and (300, 101) is taken for being one pixel off level. The refused clicks leave the
  // anchor where it was.
  const auto run = harness::ejecuta(arista({{100, 100},
                                            {300, 100},
                                            {100, 300},
                                            {1, 150},
                                            {639, 150},
                                            {150, 27},
                                            {150, 328},
                                            {300, 101}}));
  const auto todas = aristas();
  ASSERT_EQ(todas.size(), 1u);
  EXPECT_EQ(todas[0].x1, 100);
  EXPECT_EQ(todas[0].y1, 100);
  EXPECT_EQ(todas[0].x2, 300);
  EXPECT_EQ(todas[0].y2, 101);
  EXPECT_FALSE(pulsado("Arista")) << "raised once the edge is complete";
  // One pause for the whole visit: neither the anchor nor the refused clicks add to it.
  EXPECT_EQ(run.device->paused_ms(), 300);
  EXPECT_EQ(pixel(200, 100), 0) << "the edge drawn black";
  EXPECT_EQ(pixel(300, 101), 0) << "the second dot lies under the edge";
  sin_lecturas_ocultas(run);
}

TEST(ModoArista, TakesNoPointOnTheAristaButtonAndTheStartingPressMayDragIn) {
  const auto run = harness::ejecuta(
      Guion().mouse(237, 425, 1, 3).mouse(237, 300, 1).mouse(238, 301, 1).mouse(240, 303, 0));
  const auto todas = aristas();
  ASSERT_EQ(todas.size(), 1u) << "no pause after the anchor: a diagonal drag completes at once";
  EXPECT_EQ(todas[0].x1, 237);
  EXPECT_EQ(todas[0].y1, 300);
  EXPECT_EQ(todas[0].x2, 238);
  EXPECT_EQ(todas[0].y2, 301);
  sin_lecturas_ocultas(run);
}

TEST(ModoArista, PressesOnOtherButtonsDoNothing) {
  const auto run = harness::ejecuta(
      Guion().boton("Arista").click(100, 100).click(87, 425).click(537, 425).click(162, 425));
  EXPECT_FALSE(run.terminado_por_salir);
  EXPECT_EQ(nnodos, 0);
  EXPECT_EQ(ultimo1, nullptr);
  EXPECT_TRUE(pulsado("Arista"));
}

TEST(ModoArista, MarksTheAnchorWithADotOfColourSeventeen) {
  // The script stops on the anchor press, before any band has been drawn from the dot and turned
  // it white.
  harness::ejecuta(Guion().boton("Arista").mouse(100, 100, 1));
  EXPECT_EQ(pixel(100, 100), 1) << "17 shows as 17 & 15";
}

// A node across the bound shows where the white band ran: it cuts the top of
// the circle and ends at (x, 328), above the circle's bottom.
TEST(ModoArista, BandEndsOnTheRegionsLowerBoundOutsideIt) {
  // With radius 17 this circle spans y from 310 to 344, so it crosses the bound at 328. The two
  // zones split there, to tell a band that stops on the bound from one that runs on to the pointer
  // at y = 450.
  harness::ejecuta(nodos({{300, 327}}));
  const std::string arriba = harness::zona(280, 305, 320, 328);
  const std::string abajo = harness::zona(280, 329, 320, 348);
  harness::ejecuta(nodos({{300, 327}}).boton("Arista").click(290, 100).mouse(300, 450, 0));
  EXPECT_NE(harness::zona(280, 305, 320, 328), arriba) << "the band cut the circle's top";
  EXPECT_EQ(harness::zona(280, 329, 320, 348), abajo) << "nothing below y = 328";
}

TEST(ModoArista, LeavesWithoutAnEdgeOnAPressOnItsButtonOnceThePointerLeftIt) {
  struct Caso {
    const char* que;
    std::vector<Punto> antes;
  };
  for (const Caso& c : {Caso{"no anchor", {}}, Caso{"anchor set", {{100, 100}}}}) {
    Guion g = arista(c.antes);
    // The reading at y = 380 takes the pointer off the button first; without it the press would
    // still belong to the one that started the mode and would not end it.
    const auto run = harness::ejecuta(g.mouse(237, 380, 0).mouse(237, 425, 1).mouse(237, 425, 0));
    EXPECT_EQ(ultimo1, nullptr) << c.que;
    EXPECT_FALSE(pulsado("Arista")) << c.que;
    EXPECT_EQ(run.device->paused_ms(), 300) << c.que;
    sin_lecturas_ocultas(run);
  }
}

// The band turns white what it passes over; Refresh redraws nodes and edges
// but not the anchor's dot, which belongs to no record.
TEST(ModoArista, RefreshRepairsTheBandsWhiteTrailButNotTheDot) {
  harness::ejecuta(nodos({{300, 200}}));
  const std::string entero = harness::zona(280, 180, 320, 220);
  // The band from (150, 150) to (450, 250) has its midpoint at (300, 200), the node's centre, so
  // it is certain to cut the circle.
  harness::ejecuta(nodos({{300, 200}}).boton("Arista").click(150, 150).mouse(450, 250, 0));
  EXPECT_NE(harness::zona(280, 180, 320, 220), entero) << "the band cut the node";
  EXPECT_EQ(pixel(150, 150), 15) << "every band starts on the dot";
  const auto run = harness::continua(Guion().boton("Refresh"));
  EXPECT_EQ(harness::zona(280, 180, 320, 220), entero) << "the node is whole again";
  EXPECT_EQ(pixel(150, 150), 15) << "the dot is not redrawn";
  EXPECT_EQ(ultimo1, nullptr);
  sin_lecturas_ocultas(run);
}

}  // namespace
