// Which nodes each edge joins, worked out from the edge's two clicked points:
// each end goes to the most recently placed node whose centre lies within 39
// pixels of it on both axes. A pair is recorded, in the upper triangle of
// matriz_adyacencia, only when both ends found nodes and the two differ.
//
// The searches read the pairs as one bit set per node (Adyacencia), worked
// out either from the store (adyacencia_dibujada, after encuentra_adyacencias)
// or from a drawing value, touching no global (adyacencia_de).
#pragma once

#include <array>
#include <cstdint>

#include "graph/almacen.h"
#include "graph/dibujo.h"

// Bit j of row i is set when nodes i and j are joined, and then bit i of row j.
using Adyacencia = std::array<std::uint32_t, max_nodos>;

// How many nodes a set holds, in a few steps: without the popcount
// instruction assumed (the x86-64 baseline has none) std::popcount is a call,
// and the searches count sets on every split.
inline int cuantos_nodos(std::uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  return static_cast<int>((((x + (x >> 4)) & 0x0f0f0f0fu) * 0x01010101u) >> 24);
}

// The end of an edge that is near no node.
constexpr std::int16_t ningun_nodo = -1;

void limpia();
int esta_cerca(int x1, int y1, int x2, int y2);
// The node index an end point at (x, y) goes to, or ningun_nodo.
std::int16_t nodo_cerca(int x, int y);
// One edge at a time: the plain form, which the tests hold encuentra_adyacencias to.
void encuentra_adyacencia(int x1, int y1, int x2, int y2);
// encuentra_adyacencia for every edge of the stack, newest first, with the
// node centres read once; recorre and recorre1 are left where those calls
// and a walk of the edge stack leave them.
void encuentra_adyacencias();

// The pairs of matriz_adyacencia among the first nnodos nodes.
Adyacencia adyacencia_dibujada();
// Bit x set for each x < nnodos whose cell (y, x) of matriz_adyacencia holds 1,
// whichever side of the diagonal.
std::uint32_t fila_de_adyacencia(int y);

// As nodo_cerca, for the nodes of d.
std::int16_t nodo_cerca_en(const Dibujo& d, Punto p);
// The pairs of d, as encuentra_adyacencias and adyacencia_dibujada find them.
Adyacencia adyacencia_de(const Dibujo& d);
