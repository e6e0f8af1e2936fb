// Laying a graph out for the editor: where to place each node and where to
// click for each edge so that, drawn with the mouse, every edge joins exactly
// its pair. An edge's end goes to the most recently placed node within 39
// pixels of the click on both axes, so the layout keeps every two centres at
// least separacion_minima apart on one axis or the other and clicks inside
// the circles: no click is then near any node but its own, whatever the order
// of placement. The two clicks of an edge never share an x or a y, and every
// centre and click lies in the placement region.
//
// Beyond that the layout is made to be read: none of its lines cross when
// the graph can be drawn so (plano.h), few cross otherwise (the small named
// graphs at their crossing numbers), no edge runs through the circle of a
// node it does not join where the search finds a way round (at the cost of
// crossings if need be), nodes spread
// over the drawing area, each click inside its node's circle on the side of
// the other end, so the line runs from circle to circle. The same graph
// always gives the same layout, in well under a second.
#pragma once

#include <utility>
#include <vector>

#include "graph/region.h"
#include "layout/plano.h"

struct Disposicion {
  std::vector<Punto> centros;                  // node i's centre
  std::vector<std::pair<Punto, Punto>> clics;  // per pair: the click for a, then for b
};

// Two centres differ by at least this much on one axis; with clicks at most
// 15 pixels off their centre, no click is within 39 of another node.
constexpr int separacion_minima = 55;

// At most max_nodos nodes.
Disposicion dispon(int nodos, const Pares& pares);

// How readable a layout is, on the lines from centre to centre.
struct Medidas {
  int cruces = 0;               // pairs of lines without a common node that cross
  int atraviesan = 0;           // lines that pass through the circle of a node they do not join
  double distancia_minima = 0;  // the smallest distance between two centres (0 below 2 nodes)
};

Medidas mide(const Disposicion& d, const Pares& pares);
