// Drawing without crossings: the graphs that have such a drawing are told
// apart from those that have none, the order round each node is one of a
// drawing on the plane (Euler's count of faces holds), and the straight-line
// drawings made from it (barycentric, shaped after another drawing, or on a
// grid) have no crossing and no node on a line it is not on.
#include "layout/plano.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "tests/support/instancias.h"

namespace {

int piezas_con_pares(int n, const Pares& pares) {
  std::vector<int> raiz(n);
  for (int v = 0; v < n; v++) raiz[v] = v;
  const std::function<int(int)> busca = [&](int v) {
    return raiz[v] == v ? v : raiz[v] = busca(raiz[v]);
  };
  for (const auto& [a, b] : pares) raiz[busca(a)] = busca(b);
  std::set<int> piezas;
  for (const auto& [a, b] : pares) piezas.insert(busca(a));
  return static_cast<int>(piezas.size());
}

// Empty when `giros` orders each node's own neighbours and its faces are as
// many as a drawing on the plane has, else what is wrong.
std::string fallo_de_giros(int n, const Pares& pares, const Giros& giros) {
  if (static_cast<int>(giros.size()) != n) return "wrong size";
  std::vector<std::multiset<int>> vecinos(n);
  for (const auto& [a, b] : pares) vecinos[a].insert(b), vecinos[b].insert(a);
  for (int v = 0; v < n; v++)
    if (std::multiset<int>(giros[v].begin(), giros[v].end()) != vecinos[v])
      return "node " + std::to_string(v) + " is given other neighbours";
  const int m = static_cast<int>(pares.size());
  int con_pares = 0;
  for (int v = 0; v < n; v++) con_pares += !giros[v].empty();
  const int caras = static_cast<int>(caras_de(giros).size());
  const int esperadas = m - con_pares + 2 * piezas_con_pares(n, pares);
  if (caras != esperadas)
    return std::to_string(caras) + " faces, where a drawing on the plane has " +
           std::to_string(esperadas);
  return "";
}

using Posiciones = std::vector<std::pair<double, double>>;

double orienta(const Posiciones& p, int a, int b, int c) {
  return (p[b].first - p[a].first) * (p[c].second - p[a].second) -
         (p[b].second - p[a].second) * (p[c].first - p[a].first);
}

// Empty when no two lines cross, no two nodes meet and no node lies on a
// line it is not on (to a millionth of the drawing's size).
std::string fallo_de_dibujo(const Pares& pares, const Posiciones& p) {
  for (std::size_t v = 0; v < p.size(); v++)
    for (std::size_t w = v + 1; w < p.size(); w++)
      if (std::hypot(p[v].first - p[w].first, p[v].second - p[w].second) < 1e-6)
        return "nodes " + std::to_string(v) + " and " + std::to_string(w) + " meet";
  for (const auto& [a, b] : pares) {
    for (const auto& [c, d] : pares) {
      if (a == c || a == d || b == c || b == d) continue;
      if (orienta(p, a, b, c) * orienta(p, a, b, d) < 0 &&
          orienta(p, c, d, a) * orienta(p, c, d, b) < 0)
        return "lines " + std::to_string(a) + "-" + std::to_string(b) + " and " +
               std::to_string(c) + "-" + std::to_string(d) + " cross";
    }
    for (int w = 0; w < static_cast<int>(p.size()); w++) {
      if (w == a || w == b) continue;
      const double largo = std::hypot(p[b].first - p[a].first, p[b].second - p[a].second);
      const double t = ((p[w].first - p[a].first) * (p[b].first - p[a].first) +
                        (p[w].second - p[a].second) * (p[b].second - p[a].second)) /
                       (largo * largo);
      if (t > 0 && t < 1 && std::abs(orienta(p, a, b, w)) / largo < 1e-6)
        return "node " + std::to_string(w) + " lies on line " + std::to_string(a) + "-" +
               std::to_string(b);
    }
  }
  return "";
}

void espera_plano(const std::string& nombre, const Grafo& g) {
  const Pares p = pares_de(g);
  const auto giros = incrusta(g.nodos, p);
  ASSERT_TRUE(giros.has_value()) << nombre << " has a drawing without crossings";
  EXPECT_EQ(fallo_de_giros(g.nodos, p, *giros), "") << nombre;
  const auto dibujos = sin_cruces(g.nodos, p, 3, 2.3);
  ASSERT_FALSE(dibujos.empty()) << nombre;
  for (const Posiciones& d : dibujos) {
    EXPECT_EQ(fallo_de_dibujo(p, d), "") << nombre;
    for (const auto& [x, y] : d) EXPECT_TRUE(std::abs(x) <= 1 && std::abs(y) <= 1) << nombre;
  }
  // Shaped after one of those drawings shaken into crossings: none is kept.
  std::mt19937 rng(g.nodos);
  std::uniform_real_distribution<double> u(-0.3, 0.3);
  Posiciones guia = dibujos[0];
  for (auto& [x, y] : guia) x += u(rng), y += u(rng);
  const Posiciones como = sin_cruces_como(g.nodos, p, guia, 2.3);
  EXPECT_EQ(fallo_de_dibujo(p, como), "") << nombre << ", shaped after another drawing";
  for (const auto& [x, y] : como) EXPECT_TRUE(std::abs(x) <= 1 && std::abs(y) <= 1) << nombre;
  const auto en_la_rejilla = en_cuadricula(g.nodos, p, 2, 2.3);
  ASSERT_FALSE(en_la_rejilla.empty()) << nombre;
  for (const Posiciones& d : en_la_rejilla) {
    EXPECT_EQ(fallo_de_dibujo(p, d), "") << nombre << ", on the grid";
    if (g.nodos < 3) continue;
    // Steps of the grid: 2n - 4 across, n - 2 up.
    const double pasos = g.nodos - 2;
    for (const auto& [x, y] : d) {
      const double columna = (x + 1) * pasos, fila = (1 - y) * pasos / 2;
      EXPECT_NEAR(columna, std::round(columna), 1e-9) << nombre;
      EXPECT_NEAR(fila, std::round(fila), 1e-9) << nombre;
      EXPECT_TRUE(columna > -1e-9 && columna < 2 * pasos + 1e-9) << nombre;
      EXPECT_TRUE(fila > -1e-9 && fila < pasos + 1e-9) << nombre;
    }
  }
}

TEST(Plano, TheFamiliesThatCanBeDrawnWithoutCrossingsAreAndTheirDrawingsHaveNone) {
  for (const Figura& f : planos()) espera_plano(f.nombre, f.grafo);
  for (Grafo g : {completo(5), bipartito_completo(3, 3)}) {
    g.aristas.erase(g.aristas.begin());
    espera_plano(describe(g) + ", a pair short of the smallest graphs with a crossing", g);
  }
  espera_plano("three pieces and a lone node",
               Grafo{10, {{0, 1}, {1, 2}, {0, 2}, {4, 5}, {6, 7}, {7, 8}, {8, 9}, {9, 6}, {6, 8}}});
  for (const int n : {0, 1, 2, 3}) espera_plano("complete on " + std::to_string(n), completo(n));
}

TEST(Plano, RandomGraphsDrawnWithoutCrossingsAreFound) {
  std::mt19937 rng(1618);
  for (int k = 0; k < 60; k++) {
    const int n = std::uniform_int_distribution<int>(3, 30)(rng);
    const Grafo g = plano_al_azar(n, k % 3 == 0 ? 1.0 : 0.8, rng);
    espera_plano(describe(g), g);
  }
}

TEST(Plano, GraphsWithoutSuchADrawingAreRefused) {
  for (const Figura& f : con_cruces())
    EXPECT_FALSE(incrusta(f.grafo.nodos, pares_de(f.grafo))) << f.nombre;
  // K3,3 with its pairs made paths, put beside a random graph drawn without
  // crossings and sharing a node with it: the parts of a crossing hidden in a
  // larger graph.
  std::mt19937 rng(31);
  for (int k = 0; k < 20; k++) {
    Grafo g = plano_al_azar(std::uniform_int_distribution<int>(3, 18)(rng), 0.9, rng);
    const int base = g.nodos;
    std::vector<int> lado(6);
    for (int i = 0; i < 6; i++) lado[i] = i == 0 ? 0 : base + i - 1;
    int siguiente = base + 5;
    for (int i = 0; i < 3; i++)
      for (int j = 3; j < 6; j++) {
        if ((i + j + k) % 3 == 0 && siguiente < 30) {
          g.aristas.push_back({lado[i], siguiente});
          g.aristas.push_back({siguiente, lado[j]});
          siguiente++;
        } else {
          g.aristas.push_back({lado[i], lado[j]});
        }
      }
    g.nodos = siguiente;
    EXPECT_FALSE(incrusta(g.nodos, pares_de(g))) << describe(g);
  }
}

}  // namespace
