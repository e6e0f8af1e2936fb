// Which nodes each edge joins, worked out from the edge's two clicked points:
// each end goes to the most recently placed node whose centre lies within 39
// pixels of it on both axes. A pair is recorded, in the upper triangle of
// matriz_adyacencia, only when both ends found nodes and the two differ.
#pragma once

#include <cstdint>

// The end of an edge that is near no node.
constexpr std::int16_t ningun_nodo = -1;

void limpia();
int esta_cerca(int x1, int y1, int x2, int y2);
// The node index an end point at (x, y) goes to, or ningun_nodo.
std::int16_t nodo_cerca(int x, int y);
void encuentra_adyacencia(int x1, int y1, int x2, int y2);
