// The standard colouring instances that fit the editor, made from their
// definitions: the Mycielski graphs of 11 and 23 nodes, the 5 x 5 queen
// graph, and the Petersen graph, dodecahedron and icosahedron. Node indices
// are 0-based; each pair appears once. Then the graphs the layout is held
// to: named graphs with their known crossing numbers, families that can be
// drawn without a crossing, and random graphs drawn so.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/grafos.h"

struct Instancia {
  std::string nombre;  // as the benchmark collections call it
  Grafo grafo;
  bool cuatro_colores;  // whether four colours suffice
};

// Two squares of the board joined when a queen on one attacks the other.
inline Grafo reinas(int lado) {
  Grafo g{lado * lado, {}};
  for (int a = 0; a < g.nodos; a++)
    for (int b = a + 1; b < g.nodos; b++) {
      const int fa = a / lado, ca = a % lado, fb = b / lado, cb = b % lado;
      if (fa == fb || ca == cb || std::abs(fa - fb) == std::abs(ca - cb))
        g.aristas.push_back({a, b});
    }
  return g;
}

// Generalised Petersen graph: an outer cycle of n, spokes, and an inner
// star polygon joining each inner node to the one k further on.
inline Grafo petersen_generalizado(int n, int k) {
  Grafo g{2 * n, {}};
  for (int i = 0; i < n; i++) {
    g.aristas.push_back({i, (i + 1) % n});
    g.aristas.push_back({i, n + i});
    g.aristas.push_back({n + i, n + (i + k) % n});
  }
  return g;
}

// A pole, a ring of five below it, a second ring turned by half a step, the
// other pole.
inline Grafo icosaedro() {
  Grafo g{12, {}};
  for (int i = 0; i < 5; i++) {
    const int arriba = 1 + i, abajo = 6 + i;
    g.aristas.push_back({0, arriba});
    g.aristas.push_back({arriba, 1 + (i + 1) % 5});
    g.aristas.push_back({arriba, abajo});
    g.aristas.push_back({arriba, 6 + (i + 1) % 5});
    g.aristas.push_back({abajo, 6 + (i + 1) % 5});
    g.aristas.push_back({abajo, 11});
  }
  return g;
}

// The pairs as the layout takes them: a < b, each once, in rising order.
inline std::vector<std::pair<int, int>> pares_de(const Grafo& g) {
  std::vector<std::pair<int, int>> p;
  for (auto [a, b] : g.aristas) p.push_back({std::min(a, b), std::max(a, b)});
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  return p;
}

inline std::vector<Instancia> instancias() {
  const Grafo grotzsch = mycielski(ciclo(5));
  return {
      {"myciel3", grotzsch, true},
      {"myciel4", mycielski(grotzsch), false},
      {"queen5_5", reinas(5), false},
      {"petersen", petersen_generalizado(5, 2), true},
      {"dodecaedro", petersen_generalizado(10, 2), true},
      {"icosaedro", icosaedro(), true},
  };
}

// A cycle of n, and node i also joined to the one `saltos[i mod k]` further
// on (LCF notation).
inline Grafo lcf(int n, const std::vector<int>& saltos) {
  Grafo g = ciclo(n);
  for (int i = 0; i < n; i++) {
    const int salto = saltos[i % saltos.size()];
    g.aristas.push_back({i, ((i + salto) % n + n) % n});
  }
  g.aristas = pares_de(g);
  return g;
}

inline Grafo bipartito_completo(int a, int b) {
  Grafo g{a + b, {}};
  for (int i = 0; i < a; i++)
    for (int j = 0; j < b; j++) g.aristas.push_back({i, a + j});
  return g;
}

// Nodes 0 .. 2^d - 1, joined when they differ in one bit.
inline Grafo hipercubo(int d) {
  Grafo g{1 << d, {}};
  for (int i = 0; i < g.nodos; i++)
    for (int b = 0; b < d; b++)
      if (i < (i ^ (1 << b))) g.aristas.push_back({i, i ^ (1 << b)});
  return g;
}

inline Grafo camino(int n) {
  Grafo g{n, {}};
  for (int i = 0; i + 1 < n; i++) g.aristas.push_back({i, i + 1});
  return g;
}

// Rows of `columnas` nodes, each joined to the next along its row and to the
// one below; `diagonal` also joins each to the one below and to the right.
inline Grafo rejilla(int filas, int columnas, bool diagonal = false) {
  Grafo g{filas * columnas, {}};
  for (int f = 0; f < filas; f++)
    for (int c = 0; c < columnas; c++) {
      const int v = f * columnas + c;
      if (c + 1 < columnas) g.aristas.push_back({v, v + 1});
      if (f + 1 < filas) g.aristas.push_back({v, v + columnas});
      if (diagonal && c + 1 < columnas && f + 1 < filas) g.aristas.push_back({v, v + columnas + 1});
    }
  return g;
}

// A hub, node 0, joined to every node of a cycle of `radios`.
inline Grafo rueda(int radios) {
  Grafo g{radios + 1, {}};
  for (int i = 0; i < radios; i++) {
    g.aristas.push_back({0, 1 + i});
    g.aristas.push_back({1 + i, 1 + (i + 1) % radios});
  }
  return g;
}

// Node i joined to a node before it: to (i - 1) / k for the full k-ary tree,
// to a random one for a random tree.
inline Grafo arbol(int n, int k) {
  Grafo g{n, {}};
  for (int i = 1; i < n; i++) g.aristas.push_back({(i - 1) / k, i});
  return g;
}
inline Grafo arbol_al_azar(int n, std::mt19937& rng) {
  Grafo g{n, {}};
  for (int i = 1; i < n; i++)
    g.aristas.push_back({std::uniform_int_distribution<int>(0, i - 1)(rng), i});
  return g;
}

// Two opposite poles and a square between, each pole joined to it all.
inline Grafo octaedro() {
  Grafo g = completo(6);
  g.aristas.erase(std::remove_if(g.aristas.begin(), g.aristas.end(),
                                 [](auto p) { return p.second == p.first + 3; }),
                  g.aristas.end());
  return g;
}

// A graph with the smallest number of crossings it can be drawn with in
// straight lines, as known; for the larger ones the number of crossings of
// any drawing, which straight lines may not always reach.
struct Figura {
  std::string nombre;
  Grafo grafo;
  int cruces;
};

inline std::vector<Figura> con_cruces() {
  return {
      {"K5", completo(5), 1},
      {"K3,3", bipartito_completo(3, 3), 1},
      {"Petersen", petersen_generalizado(5, 2), 2},
      {"K6", completo(6), 3},
      {"Heawood", lcf(14, {5, -5}), 3},
      {"Mobius-Kantor", petersen_generalizado(8, 3), 4},
      {"K4,4", bipartito_completo(4, 4), 4},
      {"Pappus", lcf(18, {5, 7, -7, 7, -7, -5}), 5},
      {"Desargues", petersen_generalizado(10, 3), 6},
      {"Q4", hipercubo(4), 8},
      {"K7", completo(7), 9},
      {"Tutte-Coxeter", lcf(30, {-13, -9, 7, -7, 9, 13}), 13},
  };
}

// Graphs that can be drawn without a crossing in the editor's area, small
// and up to 30 nodes.
inline std::vector<Figura> planos() {
  std::mt19937 rng(2718);
  std::vector<Figura> todos;
  const auto agrega = [&](const std::string& nombre, const Grafo& g) {
    todos.push_back({nombre + " (" + std::to_string(g.nodos) + ")", g, 0});
  };
  for (const int n : {5, 12, 30}) agrega("path", camino(n));
  for (const int n : {5, 12, 30}) agrega("cycle", ciclo(n));
  for (const int n : {4, 9, 15}) agrega("ladder", rejilla(2, n));
  for (const int n : {4, 9, 15}) agrega("prism", petersen_generalizado(n, 1));
  agrega("grid 3 x 4", rejilla(3, 4));
  agrega("grid 5 x 6", rejilla(5, 6));
  agrega("grid 3 x 10", rejilla(3, 10));
  for (const int n : {5, 12, 20}) agrega("wheel", rueda(n));
  agrega("binary tree", arbol(15, 2));
  agrega("binary tree", arbol(30, 2));
  agrega("ternary tree", arbol(30, 3));
  agrega("star", arbol(30, 29));
  for (const int n : {10, 20, 30}) agrega("random tree", arbol_al_azar(n, rng));
  agrega("triangulated grid 3 x 4", rejilla(3, 4, true));
  agrega("triangulated grid 4 x 6", rejilla(4, 6, true));
  agrega("triangulated grid 5 x 6", rejilla(5, 6, true));
  agrega("tetrahedron", completo(4));
  agrega("cube", hipercubo(3));
  agrega("octahedron", octaedro());
  agrega("dodecahedron", petersen_generalizado(10, 2));
  agrega("icosahedron", icosaedro());
  return todos;
}

// A graph drawn at random under the editor's rules without a crossing, so
// that it can be: up to 30 centres at least 60 pixels apart on one axis in
// the placement region, then, shortest first, the lines that cross none
// before them and pass no other centre within 24 pixels, each kept with a
// chance of `densidad`; the nodes then numbered at random.
inline Grafo plano_al_azar(int n, double densidad, std::mt19937& rng) {
  std::vector<std::pair<double, double>> p;
  std::uniform_real_distribution<double> x(24, 616), y(48, 306), u(0, 1);
  for (int intento = 0; static_cast<int>(p.size()) < n && intento < 100000; intento++) {
    const std::pair<double, double> q{x(rng), y(rng)};
    if (std::all_of(p.begin(), p.end(), [&](auto r) {
          return std::max(std::abs(r.first - q.first), std::abs(r.second - q.second)) >= 60;
        }))
      p.push_back(q);
  }
  n = static_cast<int>(p.size());
  const auto orienta = [&](int a, int b, int c) {
    return (p[b].first - p[a].first) * (p[c].second - p[a].second) -
           (p[b].second - p[a].second) * (p[c].first - p[a].first);
  };
  const auto cruzan = [&](std::pair<int, int> e, std::pair<int, int> f) {
    if (e.first == f.first || e.first == f.second || e.second == f.first || e.second == f.second)
      return false;
    return orienta(e.first, e.second, f.first) * orienta(e.first, e.second, f.second) < 0 &&
           orienta(f.first, f.second, e.first) * orienta(f.first, f.second, e.second) < 0;
  };
  const auto roza = [&](std::pair<int, int> e, int w) {
    const auto [a, b] = e;
    const double dx = p[b].first - p[a].first, dy = p[b].second - p[a].second;
    const double t = std::clamp(
        ((p[w].first - p[a].first) * dx + (p[w].second - p[a].second) * dy) / (dx * dx + dy * dy),
        0.0, 1.0);
    return std::hypot(p[a].first + t * dx - p[w].first, p[a].second + t * dy - p[w].second) < 24;
  };
  std::vector<std::pair<int, int>> todos, puestos;
  for (int a = 0; a < n; a++)
    for (int b = a + 1; b < n; b++) todos.push_back({a, b});
  const auto largo = [&](std::pair<int, int> e) {
    return std::hypot(p[e.first].first - p[e.second].first, p[e.first].second - p[e.second].second);
  };
  std::stable_sort(todos.begin(), todos.end(), [&](auto e, auto f) { return largo(e) < largo(f); });
  for (const auto& e : todos) {
    bool cabe = std::none_of(puestos.begin(), puestos.end(), [&](auto f) { return cruzan(e, f); });
    for (int w = 0; w < n && cabe; w++)
      if (w != e.first && w != e.second && roza(e, w)) cabe = false;
    if (cabe && u(rng) < densidad) puestos.push_back(e);
  }
  std::vector<int> nombre(n);
  for (int i = 0; i < n; i++) nombre[i] = i;
  std::shuffle(nombre.begin(), nombre.end(), rng);
  Grafo g{n, {}};
  for (const auto& [a, b] : puestos) g.aristas.push_back({nombre[a], nombre[b]});
  return g;
}

// The graphs plano_al_azar gives one after another from `semilla`, each
// asked for between n_min and n_max centres.
inline std::vector<Grafo> planos_al_azar(std::uint32_t semilla, int cuantos, int n_min, int n_max,
                                         double densidad) {
  std::mt19937 rng(semilla);
  std::vector<Grafo> grafos;
  for (int k = 0; k < cuantos; k++) {
    const int n = std::uniform_int_distribution<int>(n_min, n_max)(rng);
    grafos.push_back(plano_al_azar(n, densidad, rng));
  }
  return grafos;
}
