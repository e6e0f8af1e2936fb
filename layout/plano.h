// Graphs that can be drawn without crossings. `incrusta` tells whether one
// can, and if so how: the order of the neighbours around each node in such a
// drawing, found block by block (a cycle, then one path at a time into a face
// that takes all its ends, a bridge that fits one face only going first).
// `sin_cruces` turns that order into straight-line drawings without a
// crossing: the graph made 2-connected, every face but the outer one filled
// with a node joined to all its corners, the outer face on a convex curve and
// every other node at the mean of its neighbours (Tutte), which for such a
// graph has no crossing; the added nodes and pairs are then left out.
// `sin_cruces_como` weighs the neighbours as another drawing of the graph
// places them, so that it keeps that drawing's shape where it has none.
// `en_cuadricula` draws the same graph with its faces cut into triangles on a
// grid, by the shift method, so that no node comes within a step of the grid
// of another or of a line it is not on, where Tutte's may crowd them.
#pragma once

#include <optional>
#include <utility>
#include <vector>

// Node indices 0.. in placement order, each pair with a < b.
using Pares = std::vector<std::pair<int, int>>;

// Per node, its neighbours in the order met going round it.
using Giros = std::vector<std::vector<int>>;

std::optional<Giros> incrusta(int nodos, const Pares& pares);

// A part of the pairs that can be drawn without crossings, to which no
// other pair can be added: the pairs taken in turn, each kept when the kept
// ones and it still can be.
Pares parte_plana(int nodos, const Pares& pares);

// The faces of the drawing that `giros` describes, each as its corners in order.
std::vector<std::vector<int>> caras_de(const Giros& giros);

// Up to `cuantos` drawings without crossings, each with another of the
// longest faces outside, in [-1, 1] on both axes; `aspecto` is how much wider
// than high they will be shown, so that the outer nodes come out evenly
// spaced. None when the graph has no drawing without crossings.
std::vector<std::vector<std::pair<double, double>>> sin_cruces(int nodos, const Pares& pares,
                                                               int cuantos, double aspecto);

// Up to `cuantos` drawings without crossings with every node on a grid of
// 2n - 4 by n - 2 steps, each with another triangle outside, in [-1, 1] on
// both axes. None when the graph has no drawing without crossings.
std::vector<std::vector<std::pair<double, double>>> en_cuadricula(int nodos, const Pares& pares,
                                                                  int cuantos, double aspecto);

// A drawing without crossings shaped after `guia`, a drawing of the same
// graph that may have some (in [-1, 1] as the result): outside, the face
// that encloses most there, gone round as there; inside, the neighbours
// near there pull harder. Empty when the graph has no drawing without
// crossings.
std::vector<std::pair<double, double>> sin_cruces_como(
    int nodos, const Pares& pares, const std::vector<std::pair<double, double>>& guia,
    double aspecto);
