// The part to blame as the rule defines it, worked out the slow way for the
// tests to hold the part Colorea finds to: the nodes from the newest to the
// first, each left out whenever the rest still needs five colours, one
// complete search per node, nothing skipped; and the part's minimality.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "colouring/critico.h"
#include "tests/support/grafos.h"

// The subgraph on `nodos`, renumbered in their order.
inline Grafo inducido(const Grafo& g, Nodos nodos) {
  std::vector<int> nuevo(g.nodos, -1);
  Grafo h{0, {}};
  for (int i = 0; i < g.nodos; i++)
    if (nodos >> i & 1) nuevo[i] = h.nodos++;
  for (auto [a, b] : g.aristas)
    if (nuevo[a] >= 0 && nuevo[b] >= 0) h.aristas.push_back({nuevo[a], nuevo[b]});
  return h;
}

// The descent and the complete search, as Colorea runs them, on the graph
// drawn afresh into the store; a colouring found is checked.
inline bool necesita_cinco(const Grafo& g) {
  dibuja(g);
  const std::string fallo = colorea_y_comprueba(g);
  EXPECT_TRUE(fallo.empty() || fallo == "no colouring") << fallo << " on " << describe(g);
  return fallo == "no colouring";
}

// The rule itself, one complete search per node, nothing skipped.
inline Nodos por_la_regla(const Grafo& g) {
  Nodos parte = (Nodos{1} << g.nodos) - 1;
  for (int i = g.nodos - 1; i >= 0; i--)
    if (necesita_cinco(inducido(g, parte & ~(Nodos{1} << i)))) parte &= ~(Nodos{1} << i);
  return parte;
}

// Empty when the part needs five colours and every node left out of it
// leaves a graph that four colours suffice for; else what is wrong.
inline std::string fallo_de_minimalidad(const Grafo& g, Nodos parte) {
  if (!necesita_cinco(inducido(g, parte))) return "four colours suffice for the part";
  for (int i = 0; i < g.nodos; i++)
    if ((parte >> i & 1) && necesita_cinco(inducido(g, parte & ~(Nodos{1} << i))))
      return "the part without node " + std::to_string(i + 1) + " still needs five";
  return "";
}

// The nodes of a set as their labels, 1 for node index 0.
inline std::vector<int> etiquetas(Nodos nodos) {
  std::vector<int> k;
  for (; nodos != 0; nodos &= nodos - 1) k.push_back(std::countr_zero(nodos) + 1);
  return k;
}
