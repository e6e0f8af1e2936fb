// The standard colouring instances that fit the editor, made from their
// definitions: the Mycielski graphs of 11 and 23 nodes, the 5 x 5 queen
// graph, and the Petersen graph, dodecahedron and icosahedron. Node indices
// are 0-based; each pair appears once.
#pragma once

#include <algorithm>
#include <cstdlib>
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
