// Correcting any part of a drawing with the mouse: Delete on a node or an
// edge, the right button dragging a node. Each case is drawn with the mouse
// and checked against what the drawing must become, the pairs the engine
// then reads, the labels on the screen, one step back and forth, and Colorea
// afterwards against the same drawing made from scratch.
#include "shell/corrige.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "colouring/adyacencia.h"
#include "graph/almacen.h"
#include "graph/dibujo.h"
#include "graph/guion_dibujo.h"
#include "platform/screen.h"
#include "tests/support/harness.h"

using harness::Guion;

namespace {

constexpr int suprimir = 127, control_z = 26, control_y = 25;
using Pares = std::set<std::pair<int, int>>;

Pares pares(const Dibujo& d) {
  const Adyacencia a = adyacencia_de(d);
  Pares p;
  for (int i = 0; i < static_cast<int>(d.nodos.size()); i++)
    for (int j = i + 1; j < static_cast<int>(d.nodos.size()); j++)
      if ((a[i] >> j & 1) != 0) p.insert({i + 1, j + 1});
  return p;
}

// The pairs the engine works out from the store itself, as Colorea does.
Pares pares_del_motor() {
  limpia();
  encuentra_adyacencias();
  const Adyacencia a = adyacencia_dibujada();
  Pares p;
  for (int i = 0; i < nnodos; i++)
    for (int j = i + 1; j < nnodos; j++)
      if ((a[i] >> j & 1) != 0) p.insert({i + 1, j + 1});
  return p;
}

// Four nodes, five edges: 1-2, 2-3, 3-1, 3-4, 4-2; edge 5 (4-2) crosses
// edge 2 (2-3) near node 2.
Guion cuatro() {
  return Guion()
      .boton("Nodo")
      .click(100, 100)
      .click(300, 105)
      .click(305, 250)
      .click(105, 245)
      .boton("Nodo")
      .boton("Arista")
      .click(110, 103)
      .click(290, 106)
      .boton("Arista")
      .click(303, 115)
      .click(300, 240)
      .boton("Arista")
      .click(295, 245)
      .click(105, 108)
      .boton("Arista")
      .click(297, 255)
      .click(113, 244)
      .boton("Arista")
      .click(108, 235)
      .click(310, 117)
      .mouse(600, 300, 0);
}

// Two nodes 30 pixels apart and an edge whose first end lies in both boxes:
// the newest (2) takes it; node 3 far off.
Guion compartido() {
  return Guion()
      .boton("Nodo")
      .click(200, 150)
      .click(230, 160)
      .click(450, 250)
      .boton("Nodo")
      .boton("Arista")
      .click(215, 170)
      .click(440, 240)
      .mouse(600, 300, 0);
}

// The pointer on (x, y), then Delete.
Guion borra(Guion g, int x, int y) {
  return g.mouse(x, y, 0).key(suprimir);
}

// The right button pressed at (x0, y0), dragged in a few readings to (x1, y1)
// and released there.
Guion mueve(Guion g, int x0, int y0, int x1, int y1) {
  g.mouse(x0, y0, 2);
  for (int k = 1; k <= 4; k++) g.mouse(x0 + (x1 - x0) * k / 4, y0 + (y1 - y0) * k / 4, 2);
  return g.mouse(x1, y1, 0);
}

struct Caso {
  const char* que;
  Guion antes, despues;
  Pares esperados;  // the pairs after, by the labels shown
  int nodos;
  bool rechazado;  // a drop refused: nothing changes
};

std::vector<Caso> casos() {
  const Pares todos = {{1, 2}, {2, 3}, {1, 3}, {3, 4}, {2, 4}};
  return {
      {"delete the first node: its edges go, the others take one lower",
       cuatro(),
       borra(cuatro(), 100, 100),
       {{1, 2}, {2, 3}, {1, 3}},
       3,
       false},
      {"delete a middle node, with edges to earlier and later nodes",
       cuatro(),
       borra(cuatro(), 305, 250),
       {{1, 2}, {2, 3}},
       3,
       false},
      {"delete the last node",
       cuatro(),
       borra(cuatro(), 105, 245),
       {{1, 2}, {2, 3}, {1, 3}},
       3,
       false},
      {"delete the node an edge's end near two nodes goes to: the edge goes",
       compartido(),
       borra(compartido(), 235, 160),
       {},
       2,
       false},
      {"delete the other node near that end: the edge stays, on the newer",
       compartido(),
       borra(compartido(), 195, 145),
       {{1, 2}},
       2,
       false},
      {"delete an edge that crosses another, away from the crossing",
       cuatro(),
       borra(cuatro(), 209, 176),
       {{1, 2}, {2, 3}, {1, 3}, {3, 4}},
       4,
       false},
      {"delete an edge within 3 pixels of its line",
       cuatro(),
       borra(cuatro(), 200, 102),
       {{2, 3}, {1, 3}, {3, 4}, {2, 4}},
       4,
       false},
      {"Delete on nothing does nothing", cuatro(), borra(cuatro(), 500, 60), todos, 4, true},
      {"move a node with three edges", cuatro(), mueve(cuatro(), 305, 250, 420, 300), todos, 4,
       false},
      {"move the node that holds a shared end",
       compartido(),
       mueve(compartido(), 230, 160, 300, 60),
       {{2, 3}},
       3,
       false},
      {"a drop onto another node's edge end changes a pair: refused", cuatro(),
       mueve(cuatro(), 105, 245, 290, 150), todos, 4, true},
      {"a drop outside the region: refused", cuatro(), mueve(cuatro(), 300, 105, 300, 340), todos,
       4, true},
      {"a drop that lines an edge up: refused",
       compartido(),
       mueve(compartido(), 450, 250, 450, 180),
       {{2, 3}},
       3,
       true},
  };
}

Dibujo tras(const Guion& g) {
  harness::ejecuta(g);
  return dibujo_del_almacen();
}

TEST(Corrige, EachCaseLeavesTheDrawingItShouldAndOneStepBackAndForth) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.que);
    const Dibujo antes = tras(c.antes);
    const Dibujo despues = tras(c.despues);
    const platform::Framebuffer marco = platform::framebuffer();
    EXPECT_EQ(pares(despues), c.esperados);
    EXPECT_EQ(static_cast<int>(despues.nodos.size()), c.nodos);
    EXPECT_EQ(despues.historial.size(), despues.nodos.size() + despues.aristas.size());
    if (c.rechazado) {
      EXPECT_EQ(despues, antes) << "nothing changed";
    }
    for (std::size_t i = 0; i < despues.nodos.size(); i++)
      EXPECT_TRUE(harness::texto_dibujado(despues.nodos[i].centro.x - 7,
                                          despues.nodos[i].centro.y - 5, std::to_string(i + 1), 0))
          << "label " << i + 1;
    // The area as Refresh draws it.
    harness::ejecuta(Guion(c.despues).boton("Refresh"));
    for (int y = 27; y < 349; y++)
      for (int x = 1; x < 640; x++)
        ASSERT_EQ(platform::framebuffer()[y * 640 + x], marco[y * 640 + x]) << x << ", " << y;
    if (!c.rechazado) {
      EXPECT_EQ(tras(Guion(c.despues).key(control_z)), antes) << "Ctrl+Z puts it all back";
      EXPECT_EQ(tras(Guion(c.despues).key(control_z).key(control_y)), despues);
    }
    // Colorea paints what it paints on the same drawing made from scratch.
    const Dibujo coloreado = tras(Guion(c.despues).boton("Colorea"));
    Dibujo limpio = despues;
    limpio.bloqueado = true;
    harness::ejecuta(guion_dibujo(limpio));
    EXPECT_EQ(coloreado, dibujo_del_almacen());
  }
}

TEST(Corrige, ARefusedDropSaysWhyInOneRedLine) {
  harness::ejecuta(mueve(cuatro(), 105, 245, 290, 150));
  EXPECT_EQ(harness::fallo_de_texto(10, 460, "La arista 2 cambiaria de par: el nodo vuelve", 4, 7),
            "");
  harness::ejecuta(mueve(cuatro(), 300, 105, 300, 340));
  EXPECT_EQ(harness::fallo_de_texto(10, 460, "Fuera de la region: el nodo vuelve", 4, 7), "");
  harness::ejecuta(mueve(compartido(), 450, 250, 450, 180));
  EXPECT_EQ(harness::fallo_de_texto(
                10, 460, "La arista 1 quedaria horizontal o vertical: el nodo vuelve", 4, 7),
            "");
}

// The moved node's edges follow it on the screen, and the node is drawn at
// each reading of the drag, not only at the drop.
TEST(Corrige, TheEdgesFollowTheMovedNode) {
  harness::ejecuta(mueve(cuatro(), 305, 250, 420, 300));
  EXPECT_TRUE(harness::texto_dibujado(420 - 7, 300 - 5, "3", 0));
  EXPECT_EQ(harness::pixel(305 + 17, 250), 15) << "nothing left where it was";
  const Dibujo d = dibujo_del_almacen();
  EXPECT_EQ(d.aristas[1].hasta, (Punto{415, 290})) << "edge 2's end moved by the same offset";
  EXPECT_EQ(d.aristas[0].desde, (Punto{110, 103})) << "other ends stay";
  // The edge's line runs to the new place: black about its middle, and none
  // of its old middle left.
  EXPECT_LT(harness::pixeles_distintos(358, 201, 360, 203, 0), 9) << "edge 2 drawn anew";
  EXPECT_EQ(harness::pixeles_distintos(300, 176, 302, 178, 15), 0) << "its old line gone";
  Guion a_medias = cuatro().mouse(305, 250, 2).mouse(365, 275, 2);
  harness::ejecuta(a_medias);
  EXPECT_TRUE(harness::texto_dibujado(365 - 7, 275 - 5, "3", 0)) << "drawn while dragging";
  EXPECT_EQ(dibujo_del_almacen(), tras(cuatro())) << "the store changes only at the drop";
}

// A drag over the title bar and the panel draws nothing there, and the
// refused drop leaves the whole frame as it was.
TEST(Corrige, ADragLeavesTheTitleBarAndThePanelAlone) {
  harness::ejecuta(cuatro());
  const platform::Framebuffer antes = platform::framebuffer();
  harness::ejecuta(cuatro()
                       .mouse(300, 105, 2)
                       .mouse(300, 20, 2)
                       .mouse(220, 400, 2)
                       .mouse(400, 470, 2)
                       .mouse(400, 470, 0));
  int distintos = 0;
  for (int y = 0; y < 451; y++)
    for (int x = 0; x < 640; x++)
      distintos += platform::framebuffer()[y * 640 + x] != antes[y * 640 + x];
  EXPECT_EQ(distintos, 0) << "the red line at the foot aside";
}

// Nothing of it acts while Colorea's lock holds, nor in the clause view.
TEST(Corrige, LockedOrInTheClauseViewNothingActs) {
  const Dibujo coloreado = tras(cuatro().boton("Colorea"));
  EXPECT_EQ(tras(borra(cuatro().boton("Colorea"), 100, 100)), coloreado);
  EXPECT_EQ(tras(mueve(cuatro().boton("Colorea"), 100, 100, 200, 200)), coloreado);
  const Dibujo dibujado = tras(cuatro());
  EXPECT_EQ(tras(borra(cuatro().boton("FNC").mouse(100, 100, 0), 100, 100)), dibujado)
      << "the key only left the view";
}

// Inside the drawing modes, which go on.
TEST(Corrige, InsideTheModes) {
  const Dibujo d = tras(borra(cuatro().boton("Nodo"), 100, 100).click(500, 300).boton("Nodo"));
  EXPECT_EQ(d.nodos.size(), 4u) << "node 1 deleted, a new node 4 placed";
  EXPECT_EQ(d.nodos.back().centro, (Punto{500, 300}));
  const Dibujo e =
      tras(mueve(cuatro().boton("Arista"), 305, 250, 420, 300).click(101, 101).click(419, 299));
  EXPECT_EQ(e.aristas.size(), 6u) << "the mode went on and took the edge";
  EXPECT_EQ(e.nodos[2].centro, (Punto{420, 300}));
}

// A model of the pairs, kept by graph rules alone: a node deleted takes its
// pairs and the labels after it go one lower, an edge deleted its pair if no
// other edge joins the two, a move changes no pair.
TEST(Corrige, RandomEditsKeepThePairsTheModelSays) {
  std::mt19937 rng(20261225);
  for (int sesion = 0; sesion < 40; sesion++) {
    SCOPED_TRACE("session " + std::to_string(sesion));
    Guion g = cuatro();
    for (int paso = 0; paso < 12; paso++) {
      const Dibujo d = tras(g);
      Guion siguiente = g;
      const int cual = std::uniform_int_distribution<int>(0, 2)(rng);
      Pares esperados;
      if (d.nodos.empty()) break;
      const int i =
          std::uniform_int_distribution<int>(0, static_cast<int>(d.nodos.size()) - 1)(rng);
      const Punto c = d.nodos[i].centro;
      if (cual == 0) {
        siguiente = borra(siguiente, c.x, c.y);
        for (auto [a, b] : pares(d))
          if (a != i + 1 && b != i + 1) esperados.insert({a - (a > i + 1), b - (b > i + 1)});
      } else if (cual == 1 && !d.aristas.empty()) {
        const int k =
            std::uniform_int_distribution<int>(0, static_cast<int>(d.aristas.size()) - 1)(rng);
        const AristaDibujada& a = d.aristas[k];
        const Punto medio{static_cast<std::int16_t>((a.desde.x + a.hasta.x) / 2),
                          static_cast<std::int16_t>((a.desde.y + a.hasta.y) / 2)};
        siguiente = borra(siguiente, medio.x, medio.y);
        // The pointer may be on a node, or nearer a newer edge: the value says which goes.
        Dibujo sin = d;
        if (const auto j = nodo_bajo(d, medio)) {
          for (auto [a, b] : pares(d))
            if (a != *j + 1 && b != *j + 1) esperados.insert({a - (a > *j + 1), b - (b > *j + 1)});
        } else {
          sin.aristas.erase(sin.aristas.begin() + *arista_bajo(d, medio));
          esperados = pares(sin);
        }
      } else {
        const int dx = std::uniform_int_distribution<int>(-80, 80)(rng);
        const int dy = std::uniform_int_distribution<int>(-80, 80)(rng);
        siguiente = mueve(siguiente, c.x, c.y, c.x + dx, c.y + dy);
        esperados = pares(d);
      }
      const Dibujo hecho = tras(siguiente);
      ASSERT_EQ(pares(hecho), esperados);
      ASSERT_EQ(pares_del_motor(), esperados) << "the engine reads the store as the value says";
      g = siguiente;
    }
  }
}

}  // namespace
