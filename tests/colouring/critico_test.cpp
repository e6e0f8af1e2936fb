// The part of a refused drawing that needs five colours: which nodes come out
// red for drawings made with the mouse, that the part is the rule's and
// minimal (checked with the complete search), and the pixels of the picture.
#include "colouring/critico.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graph/almacen.h"
#include "platform/screen.h"
#include "tests/colouring/a_mano.h"
#include "tests/colouring/regla.h"
#include "tests/support/grafos.h"
#include "tests/support/harness.h"

using harness::Guion;
using platform::Framebuffer;

namespace {

Nodos conjunto(const std::vector<int>& etiquetas) {
  Nodos nodos = 0;
  for (int k : etiquetas) nodos |= Nodos{1} << (k - 1);
  return nodos;
}

Aristas juntos(const std::vector<int>& grupo) {
  Aristas aristas;
  for (std::size_t a = 0; a < grupo.size(); a++)
    for (std::size_t b = a + 1; b < grupo.size(); b++) aristas.push_back({grupo[a], grupo[b]});
  return aristas;
}

Aristas mas(Aristas a, const Aristas& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Five mutually joined nodes among 20 others: the others on a cycle, each
// also joined to one of the five. Without any one of the five, four colours
// do: the cycle's nodes have three colours left at least, and two neighbours.
Aristas cinco_entre_veinte(const std::vector<int>& cinco) {
  std::vector<int> otros;
  for (int k = 1; k <= 25; k++)
    if (std::find(cinco.begin(), cinco.end(), k) == cinco.end()) otros.push_back(k);
  Aristas aristas = juntos(cinco);
  for (std::size_t j = 0; j < otros.size(); j++) {
    aristas.push_back({otros[j], otros[(j + 1) % otros.size()]});
    aristas.push_back({otros[j], cinco[j % 5]});
  }
  return aristas;
}

Aristas mycielski_23() {
  return por_etiquetas(mycielski(mycielski(ciclo(5))));
}

struct Caso {
  const char* dibujo;
  int nodos;
  Aristas aristas;
  std::vector<int> rojos;
};

std::vector<Caso> casos() {
  const std::vector<int> cinco = {3, 9, 14, 20, 22};
  std::vector<int> primeros_23;
  for (int k = 1; k <= 23; k++) primeros_23.push_back(k);
  return {
      {"five mutually joined among 20 others", 25, cinco_entre_veinte(cinco), cinco},
      {"two separate groups of five mutually joined",
       14,
       mas(mas(juntos({1, 2, 3, 4, 5}), juntos({6, 7, 8, 9, 10})),
           {{11, 1}, {11, 6}, {12, 11}, {13, 7}, {14, 12}, {14, 2}}),
       {1, 2, 3, 4, 5}},
      {"the 23-node Mycielski graph", 23, mycielski_23(), primeros_23},
      {"the Mycielski graph and five more joined to it", 28,
       mas(mycielski_23(),
           {{24, 1},  {24, 5},  {24, 9},  {24, 13}, {25, 2},  {25, 24}, {25, 17}, {25, 20},
            {26, 3},  {26, 25}, {26, 22}, {26, 11}, {27, 26}, {27, 24}, {27, 6},  {27, 14},
            {27, 23}, {28, 27}, {28, 25}, {28, 1},  {28, 12}, {28, 19}}),
       primeros_23},
      {"the first five already need five colours",
       6,
       mas(juntos({1, 2, 3, 4, 5}), {{6, 1}, {6, 2}, {6, 3}, {6, 4}}),
       {1, 2, 3, 4, 5}},
      {"one pair joined by two drawn edges",
       6,
       mas(juntos({1, 2, 3, 4, 5}), {{1, 2}, {5, 6}}),
       {1, 2, 3, 4, 5}},
  };
}

// The nodes whose circle shows red at its leftmost point.
std::vector<int> rojos_en_pantalla(int nodos) {
  std::vector<int> rojos;
  for (int k = 1; k <= nodos; k++)
    if (harness::pixel(cx(k) - 17, cy(k)) == 4) rojos.push_back(k);
  return rojos;
}

TEST(ParteCritica, DrawingsWithTheMouseShowTheirPartInRed) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.dibujo);
    const auto run = harness::ejecuta(a_mano(c.nodos, c.aristas).boton("Colorea"));
    ASSERT_TRUE(harness::texto_dibujado(220, 330, "No se puede colorear con 4 colores", 4));
    EXPECT_EQ(rojos_en_pantalla(c.nodos), c.rojos);
    for (int k : c.rojos)
      EXPECT_TRUE(harness::texto_dibujado(cx(k) - 7, cy(k) - 5, std::to_string(k), 0)) << k;
    EXPECT_TRUE(run.device->hidden_readings().empty());
    const Grafo g = por_indices(c.nodos, c.aristas);
    EXPECT_EQ(fallo_de_minimalidad(g, conjunto(c.rojos)), "");
    EXPECT_EQ(parte_critica(g.nodos, adyacencia_de(g)), conjunto(c.rojos));
  }
}

// Five mutually joined nodes, 1, 3, 4, 5 and 6, with 1-3 drawn twice (the
// second time a little off the centres) and both over node 2, which is
// joined to nothing; node 5 so low that its circle crosses "Presione Borrar o
// Salir "; node 7 joined to 6, and an edge from node 4 into empty space.
const std::vector<Centro> centros = {{80, 60},   {180, 64},  {280, 68}, {120, 200},
                                     {300, 326}, {450, 150}, {550, 250}};
const std::vector<int> parte = {1, 3, 4, 5, 6};
const Aristas aristas_de_la_parte = mas(juntos(parte), {{1, 3}});

Guion refusado() {
  Guion g = a_mano(centros, mas(aristas_de_la_parte, {{6, 7}}));
  traza(g, {85, 75}, {275, 80});
  traza(g, {120, 200}, {200, 300});
  return g.boton("Colorea");
}

using Pixeles = std::set<std::pair<int, int>>;

// The pixels `dibujo` sets on a cleared screen (which it leaves cleared).
template <class F>
Pixeles trazo(F dibujo) {
  cleardevice();
  setcolor(15);
  dibujo();
  Pixeles p;
  for (int y = 0; y < platform::screen_height; y++)
    for (int x = 0; x < platform::screen_width; x++)
      if (harness::pixel(x, y) != 0) p.insert({x, y});
  return p;
}

// Of node k, centred at c.
Pixeles circulo(Centro c) {
  return trazo([&] { circle(c.x, c.y, 17); });
}
Pixeles etiqueta(Centro c, int k) {
  return trazo([&] { outtextxy(c.x - 7, c.y - 5, std::to_string(k).c_str()); });
}
Pixeles circulo(int k) {
  return circulo(centros[k - 1]);
}
Pixeles etiqueta(int k) {
  return etiqueta(centros[k - 1], k);
}
Pixeles linea(Centro p, Centro q) {
  return trazo([&] { line(p.x, p.y, q.x, q.y); });
}
Pixeles texto(int x, int y, const char* t) {
  return trazo([&] { outtextxy(x, y, t); });
}

Pixeles une(Pixeles a, const Pixeles& b) {
  a.insert(b.begin(), b.end());
  return a;
}

Pixeles comunes(const Pixeles& a, const Pixeles& b) {
  Pixeles c;
  for (auto p : a)
    if (b.contains(p)) c.insert(p);
  return c;
}

// How many of the pixels, those in `salvo` left aside, show other than `color`.
int distintos(const Framebuffer& cuadro, const Pixeles& pixeles, int color,
              const Pixeles& salvo = {}) {
  int n = 0;
  for (auto [x, y] : pixeles)
    n += !salvo.contains({x, y}) && cuadro[y * platform::screen_width + x] != color;
  return n;
}

TEST(ParteCritica, RedCirclesAndEdgesBlackLabelsAndNoOtherNodeRed) {
  const auto run = harness::ejecuta(refusado());
  const Framebuffer cuadro = platform::framebuffer();
  EXPECT_TRUE(run.device->hidden_readings().empty());
  for (const datos* d : harness::nodos()) EXPECT_EQ(d->color, -1) << "no node record coloured";
  for (int y = 27; y <= 348; y++)
    for (int x = 1; x <= 639; x++) {
      const int c = cuadro[y * platform::screen_width + x];
      ASSERT_TRUE(c == 0 || c == 4 || c == 15) << "colour " << c << " at " << x << ", " << y;
    }

  Pixeles nodos;
  for (int k = 1; k <= 7; k++) nodos = une(nodos, une(circulo(k), etiqueta(k)));
  for (int k : parte) {
    EXPECT_EQ(distintos(cuadro, circulo(k), 4), 0) << "circle of node " << k;
    EXPECT_EQ(distintos(cuadro, etiqueta(k), 0), 0) << "label of node " << k;
  }
  for (int k : {2, 7}) {
    EXPECT_EQ(distintos(cuadro, circulo(k), 0), 0) << "circle of node " << k;
    EXPECT_EQ(distintos(cuadro, etiqueta(k), 0), 0) << "label of node " << k;
  }

  Pixeles rojas = linea({85, 75}, {275, 80});
  for (auto [a, b] : aristas_de_la_parte) rojas = une(rojas, linea(centros[a - 1], centros[b - 1]));
  EXPECT_EQ(distintos(cuadro, rojas, 4, nodos), 0) << "the part's edges, both 1-3 among them";
  const Pixeles negras = une(linea(centros[5], centros[6]), linea({120, 200}, {200, 300}));
  EXPECT_EQ(distintos(cuadro, negras, 0, une(nodos, rojas)), 0) << "the other edges";
  EXPECT_GT(negras.size() - 2 * 35, 100u) << "most of them away from nodes";

  // Both messages as the failure picture has them, and node 5's circle over
  // the second.
  EXPECT_EQ(distintos(cuadro, texto(220, 330, "No se puede colorear con 4 colores"), 4), 0);
  const Pixeles presione = texto(220, 340, "Presione Borrar o Salir ");
  EXPECT_EQ(distintos(cuadro, presione, 0, circulo(5)), 0);
  const Pixeles cruce = comunes(circulo(5), presione);
  EXPECT_FALSE(cruce.empty());
  EXPECT_EQ(distintos(cuadro, cruce, 4), 0) << "the circle lies over the message";
}

// Five mutually joined nodes, node 5 so close to node 4 that its circle
// crosses 4's label; 4's edges are clicked where 5 is not near.
TEST(ParteCritica, ThePartsLabelsLieOverItsCircles) {
  const std::vector<Centro> cinco = {{100, 100}, {250, 90}, {400, 110}, {180, 230}, {192, 242}};
  Guion g = a_mano(cinco, {});
  auto clic = [&](int k) { return k == 4 ? Centro{145, 230} : cinco[k - 1]; };
  for (auto [a, b] : juntos({1, 2, 3, 4, 5})) traza(g, clic(a), clic(b));
  harness::ejecuta(g.boton("Colorea"));
  const Framebuffer cuadro = platform::framebuffer();
  const Pixeles cruce = comunes(circulo(cinco[4]), etiqueta(cinco[3], 4));
  EXPECT_FALSE(cruce.empty());
  EXPECT_EQ(distintos(cuadro, cruce, 0), 0);
  EXPECT_EQ(distintos(cuadro, circulo(cinco[4]), 4, cruce), 0);
}

// The picture stays while Refresh, FNC, Colorea and taking back a step are
// locked out; Borrar clears it all: above the options panel the screen is the
// starting one.
TEST(ParteCritica, StaysLockedUntilBorrarClearsIt) {
  harness::ejecuta(refusado());
  const Framebuffer rechazado = platform::framebuffer();
  const auto run = harness::ejecuta(
      refusado().boton("Refresh").boton("FNC").boton("Colorea").mouse(600, 300, 0));
  EXPECT_TRUE(platform::framebuffer() == rechazado);
  EXPECT_TRUE(run.device->hidden_readings().empty());
  harness::ejecuta(refusado().boton("Borrar"));
  const Framebuffer borrado = platform::framebuffer();
  harness::ejecuta("");
  const auto panel = platform::screen_width * 350;
  EXPECT_TRUE(
      std::equal(borrado.begin(), borrado.begin() + panel, platform::framebuffer().begin()));
}

// A node of the part so near the top that its circle reaches the title bar:
// the red stays inside the drawing area, and Borrar leaves the screen as it
// leaves the same drawing never coloured, above the options panel (whose
// buttons' shared edges show which was pressed last).
TEST(ParteCritica, StaysInsideTheDrawingAreaSoBorrarLeavesNothingOfIt) {
  const std::vector<Centro> arriba = {{80, 30}, {200, 40}, {320, 35}, {150, 200}, {300, 220}};
  const Guion dibujo = a_mano(arriba, juntos({1, 2, 3, 4, 5}));
  harness::ejecuta(dibujo);
  const std::string barra = harness::zona(0, 0, 639, 26);
  harness::ejecuta(Guion(dibujo).boton("Colorea"));
  ASSERT_EQ(harness::pixel(80 - 17, 30), 4) << "the part is drawn";
  EXPECT_EQ(harness::zona(0, 0, 639, 26), barra);
  harness::ejecuta(Guion(dibujo).boton("Borrar"));
  const Framebuffer sin_colorear = platform::framebuffer();
  harness::ejecuta(Guion(dibujo).boton("Colorea").boton("Borrar"));
  const auto panel = platform::screen_width * 350;
  EXPECT_TRUE(std::equal(sin_colorear.begin(), sin_colorear.begin() + panel,
                         platform::framebuffer().begin()));
}

// Random graphs near the four-colour threshold, and triangle-free ones grown
// from the Mycielski graph, kept when they need five colours: the part is the
// rule's, taken with no shortcut, and minimal.
TEST(ParteCritica, IsTheRulesPartAndMinimalOnRandomGraphs) {
  const unsigned semilla = 2024;
  std::mt19937 rng(semilla);
  int rechazados = 0;
  for (int k = 0; rechazados < 50; k++) {
    const int n = 10 + k % 21;
    const Grafo g = k % 8 == 7 ? sin_triangulos(rng) : aleatorio(n, 7 * n / 2 + k % 7 - 3, rng);
    if (!necesita_cinco(g)) continue;
    rechazados++;
    SCOPED_TRACE("seed " + std::to_string(semilla) + ", " + describe(g));
    const Nodos parte = parte_critica(g.nodos, adyacencia_de(g));
    EXPECT_EQ(etiquetas(parte), etiquetas(por_la_regla(g)));
    EXPECT_EQ(fallo_de_minimalidad(g, parte), "");
  }
}

// Small parts that need five colours hidden in 4-cores of 30 nodes, and the
// hard drawings of the same kind: the part is the rule's and minimal, both
// worked out afresh and as Colorea works it out, from its own refusal.
TEST(ParteCritica, IsTheRulesPartAndMinimalWhereASmallPartIsHidden) {
  const unsigned semilla = 2026;
  std::mt19937 rng(semilla);
  std::vector<Grafo> grafos;
  for (int k = 0; k < 16; k++) grafos.push_back(parte_escondida(78 + k % 10, rng));
  for (const Grafo& h : partes_criticas_pequenas()) {
    Grafo g = h;
    g.nodos = 30;
    completa_nucleo(
        g, 84, [](int, int) { return true; }, rng);
    grafos.push_back(g);
  }
  for (const Grafo& g : grafos) {
    SCOPED_TRACE("seed " + std::to_string(semilla) + ", " + describe(g));
    ASSERT_TRUE(necesita_cinco(g));
    const Nodos regla = por_la_regla(g);
    EXPECT_EQ(etiquetas(parte_critica(g.nodos, adyacencia_de(g))), etiquetas(regla));
    ASSERT_TRUE(necesita_cinco(g));  // Colorea's refusal, kept for the part
    const Nodos parte = parte_critica(g.nodos, adyacencia_de(g));
    EXPECT_EQ(etiquetas(parte), etiquetas(regla));
    EXPECT_LE(std::popcount(parte), 11);
    EXPECT_EQ(fallo_de_minimalidad(g, parte), "");
  }
}

}  // namespace
