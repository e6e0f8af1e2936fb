// Graphs drawn with the mouse, for the tests that run the whole program: up
// to 30 nodes placed by clicks in node mode, then each edge by the Arista
// button and a click on each of its two node centres.
#pragma once

#include <utility>
#include <vector>

#include "tests/support/grafos.h"
#include "tests/support/harness.h"

using Aristas = std::vector<std::pair<int, int>>;  // node labels, 1-based

// Six across, five down. Every x and every y distinct, so any two centres can
// be joined by an edge; centres at least 44 pixels apart on some axis, so no
// click is near two nodes; every circle inside the drawing area.
inline int cx(int label) {
  return 40 + 100 * ((label - 1) % 6) + 3 * ((label - 1) / 6);
}
inline int cy(int label) {
  return 45 + 64 * ((label - 1) / 6) + 4 * ((label - 1) % 6);
}

// A click or a node centre in the tests' own ints; not graph/region.h's Punto, whose
// vectors the same binary also instantiates.
struct Centro {
  int x, y;
};

// An edge by the Arista button, clicked at p and then at q.
inline harness::Guion& traza(harness::Guion& g, Centro p, Centro q) {
  return g.boton("Arista").click(p.x, p.y).click(q.x, q.y);
}

// Node k + 1 at centros[k]; each edge clicked on its two centres.
inline harness::Guion a_mano(const std::vector<Centro>& centros, const Aristas& aristas) {
  harness::Guion g;
  g.boton("Nodo");
  for (Centro c : centros) g.click(c.x, c.y);
  g.boton("Nodo");
  for (auto [a, b] : aristas) traza(g, centros[a - 1], centros[b - 1]);
  return g;
}

// Nodes 1 to `nodos` at (cx, cy).
inline harness::Guion a_mano(int nodos, const Aristas& aristas) {
  std::vector<Centro> centros;
  for (int k = 1; k <= nodos; k++) centros.push_back({cx(k), cy(k)});
  return a_mano(centros, aristas);
}

// The same graph by node indices, for the checkers that know only its edges.
inline Grafo por_indices(int nodos, const Aristas& aristas) {
  Grafo g{nodos, {}};
  for (auto [a, b] : aristas) g.aristas.push_back({a - 1, b - 1});
  return g;
}

inline Aristas por_etiquetas(const Grafo& g) {
  Aristas aristas;
  for (auto [a, b] : g.aristas) aristas.push_back({a + 1, b + 1});
  return aristas;
}
