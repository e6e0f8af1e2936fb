// Taking back the last step with Backspace or Ctrl+Z, wherever the program
// looks for keys, and keys taking effect where they stand among the readings.
#include "graph/deshacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/almacen.h"
#include "graph/dibujo.h"
#include "graph/guion_dibujo.h"
#include "platform/screen.h"
#include "shell_base/interfaz.h"
#include "tests/support/harness.h"

using harness::Guion;
using harness::pixel;

namespace {

constexpr int retroceso = 8, control_z = 26;

int aristas() {
  int n = 0;
  for (const datos1* e = ultimo1; e != nullptr; e = e->ant) n++;
  return n;
}

// Whether the drawing area holds exactly what Refresh would draw for the store.
::testing::AssertionResult area_como_refresh() {
  const platform::Framebuffer visto = platform::framebuffer();
  limpia_area_dibujo();
  pop1();
  pop();
  const platform::Framebuffer esperado = platform::framebuffer();
  for (int y = 27; y <= 348; y++)
    for (int x = 1; x <= 639; x++)
      if (visto[y * platform::screen_width + x] != esperado[y * platform::screen_width + x])
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << int(visto[y * 640 + x]) << ", not "
               << int(esperado[y * 640 + x]);
  return ::testing::AssertionSuccess();
}

// Everything outside the drawing area: title bar and options panel.
std::string fuera_del_area() {
  return harness::zona(0, 0, 639, 26) + harness::zona(0, 349, 639, 479) +
         harness::zona(0, 27, 0, 348);
}

Guion nodos_y_arista() {
  // Nodes 1 and 2, the edge 1-2, then node 3: the edge is not the newest step.
  return Guion()
      .boton("Nodo")
      .click(100, 100)
      .click(300, 150)
      .boton("Nodo")
      .boton("Arista")
      .click(101, 101)
      .click(299, 149)
      .boton("Nodo")
      .click(200, 250)
      .boton("Nodo");
}

Guion treinta_y_uno() {
  Guion g;
  g.boton("Nodo");
  for (int i = 0; i < 31; i++) g.click(40 + 19 * i, 60 + 8 * i);
  return g;
}

struct Caso {
  const char* que;
  Guion antes;  // leads to the state the keys are pressed in
  std::vector<int> teclas;
  Guion despues;  // what the user does next
  int nodos, aristas;
  const char* pulsado;  // the button drawn pressed at the end, or ""
  bool nada;            // the keys change no pixel and no record
};

bool pulsado(const Boton& b) {
  return pixel((b.xs + b.xi) / 2, 440) == 15;  // a pressed button has a white bottom edge
}

std::vector<Caso> casos() {
  return {
      {"main screen: the newest step, a node, then the edge",
       nodos_y_arista(),
       {retroceso, control_z},
       Guion(),
       2,
       0,
       "",
       false},
      {"main screen: every step, then nothing more",
       nodos_y_arista(),
       {retroceso, retroceso, retroceso, retroceso, retroceso},
       Guion(),
       0,
       0,
       "",
       false},
      {"node mode: the node just placed, and the mode goes on",
       Guion().boton("Nodo").click(100, 100).click(300, 150),
       {control_z},
       Guion().click(400, 200),
       2,
       0,
       "Nodo",
       false},
      {"node mode: the node taken back no longer bars its x",
       Guion().boton("Nodo").click(100, 100).click(300, 150),
       {control_z},
       Guion().click(300, 250),
       2,
       0,
       "Nodo",
       false},
      {"node mode: the node before it bars its y again",
       Guion().boton("Nodo").click(100, 100).click(300, 150),
       {control_z},
       Guion().click(250, 100),
       1,
       0,
       "Nodo",
       false},
      {"node mode takes back an edge as well",
       nodos_y_arista().boton("Nodo"),
       {retroceso, retroceso},
       Guion(),
       2,
       0,
       "Nodo",
       false},
      {"edge mode without a first point: the newest node",
       nodos_y_arista().boton("Arista"),
       {retroceso},
       Guion(),
       2,
       1,
       "Arista",
       false},
      {"edge mode with a first point: the point goes, the records stay",
       nodos_y_arista().boton("Arista").click(201, 249).mouse(350, 120, 0),
       {retroceso},
       Guion().mouse(360, 130, 0),
       3,
       1,
       "Arista",
       false},
      {"edge mode with a first point: a second key takes back the newest node",
       nodos_y_arista().boton("Arista").click(201, 249).mouse(350, 120, 0),
       {retroceso, retroceso},
       Guion(),
       2,
       1,
       "Arista",
       false},
      {"edge mode: a new edge after the point went",
       nodos_y_arista().boton("Arista").click(201, 249),
       {retroceso},
       Guion().click(102, 102).click(201, 251),
       3,
       2,
       "",
       false},
      {"locked after Colorea: the colouring, then the newest node",
       nodos_y_arista().boton("Colorea"),
       {retroceso, control_z},
       Guion(),
       2,
       1,
       "",
       false},
      {"empty drawing", Guion(), {retroceso, control_z}, Guion(), 0, 0, "", true},
      {"empty drawing, node mode", Guion().boton("Nodo"), {retroceso}, Guion(), 0, 0, "Nodo", true},
      {"other keys do nothing",
       nodos_y_arista(),
       {'z', 'Z', 127, 0x1b, '\r', 0},
       Guion(),
       3,
       1,
       "",
       true},
      {"a 31st node after a step back: the message goes, the node is placed",
       treinta_y_uno(),
       {retroceso},
       Guion().click(600, 310),
       30,
       0,
       "Nodo",
       false},
  };
}

TEST(Deshacer, EachCaseTakesBackWhatItShouldAndRedrawsTheAreaAsRefresh) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.que);
    harness::ejecuta(c.antes);
    const platform::Framebuffer antes = platform::framebuffer();
    const std::string panel = fuera_del_area();
    Guion g = c.antes;
    for (const int t : c.teclas) g.key(t);
    harness::ejecuta(g);
    EXPECT_EQ(fuera_del_area(), panel) << "the buttons and bars keep their look";
    if (c.nada)
      EXPECT_TRUE(platform::framebuffer() == antes) << "a pixel changed";
    else
      EXPECT_TRUE(area_como_refresh());
    harness::ejecuta(g.sigue(c.despues));
    EXPECT_EQ(nnodos, c.nodos);
    EXPECT_EQ(aristas(), c.aristas);
    for (const Boton* b : {&boton_nodo, &boton_arista})
      EXPECT_EQ(pulsado(*b), std::string(c.pulsado) == b->etiqueta) << b->etiqueta;
  }
}

// With the first point dropped there is no band: the next reading, whose band
// from the old point would cross node 2's circle, whitens nothing.
TEST(Deshacer, NoBandFollowsThePointerOnceTheFirstPointIsDropped) {
  harness::ejecuta(nodos_y_arista()
                       .boton("Arista")
                       .click(201, 249)
                       .mouse(350, 120, 0)
                       .key(retroceso)
                       .mouse(400, 60, 0));
  EXPECT_TRUE(area_como_refresh());
}

// A drawing saved and opened again takes back the step the session would:
// node 3, drawn after the edge, before the edge.
TEST(Deshacer, AReopenedDrawingTakesBackTheSameStepAsTheSession) {
  harness::ejecuta(nodos_y_arista());
  const Dibujo guardado = dibujo_del_almacen();
  harness::ejecuta(Guion(nodos_y_arista()).key(retroceso));
  const Dibujo en_la_sesion = dibujo_del_almacen();
  platform::Script reabierto = guion_dibujo(guardado);
  reabierto.add_key(retroceso);
  harness::ejecuta(reabierto);
  EXPECT_TRUE(dibujo_del_almacen() == en_la_sesion);
  EXPECT_EQ(nnodos, 2);
  EXPECT_EQ(aristas(), 1);
}

TEST(Deshacer, TheMessageOfTheRefusedNodeGoesWithTheRedraw) {
  harness::ejecuta(treinta_y_uno());
  ASSERT_TRUE(harness::texto_dibujado(10, 340, "Maximo 30 nodos", 4));
  harness::ejecuta(treinta_y_uno().key(retroceso));
  EXPECT_EQ(nnodos, 29);
  EXPECT_EQ(harness::pixeles_distintos(10, 340, 10 + 8 * 15 - 1, 347, 15), 0);
}

TEST(Deshacer, TheNodeTakenBackLeavesTheLabelsOfTheOthers) {
  harness::ejecuta(
      Guion().boton("Nodo").click(100, 100).click(300, 150).key(retroceso).click(400, 200).boton(
          "Nodo"));
  const auto todos = harness::nodos();
  ASSERT_EQ(todos.size(), 2u);
  EXPECT_EQ(todos[1]->x, 400) << "the new node is number 2";
  EXPECT_TRUE(harness::texto_dibujado(400 - 7, 200 - 5, "2", 0));
  EXPECT_EQ(pixel(300 + 17, 150), 15) << "the node taken back is gone from the screen";
}

// A key stands where it is written: before a click it acts before the click.
TEST(Deshacer, AKeyActsWhereItStandsAmongTheReadings) {
  harness::ejecuta(
      Guion().boton("Nodo").click(100, 100).key(retroceso).click(300, 150).boton("Nodo"));
  ASSERT_EQ(nnodos, 1);
  EXPECT_EQ(ultimo->x, 300);
  harness::ejecuta(
      Guion().boton("Nodo").click(100, 100).click(300, 150).key(retroceso).boton("Nodo"));
  ASSERT_EQ(nnodos, 1);
  EXPECT_EQ(ultimo->x, 100);
}

// The window drops what the user did while the view waited; so does a script.
TEST(Deshacer, TheClauseViewTakesAnyKeyAndPassesOverTheReadingsBeforeIt) {
  const auto run = harness::ejecuta(
      nodos_y_arista().boton("FNC").boton("Nodo").click(500, 300).key(retroceso).mouse(10, 10, 0));
  EXPECT_EQ(run.device->graphics_starts(), 2) << "the view ended";
  EXPECT_EQ(nnodos, 3) << "the key only left the view";
  EXPECT_EQ(aristas(), 1);
  EXPECT_FALSE(pulsado(boton_nodo)) << "the press on Nodo during the view was passed over";
}

}  // namespace
