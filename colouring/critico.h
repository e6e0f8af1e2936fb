// Where Colorea finds no four-colouring, the part of the drawing to blame: a
// set of nodes that still needs five colours, while leaving out any one of
// them leaves a graph that four colours suffice for. Of all such sets the one
// shown is fixed, so that a user and a test see the same: the nodes are taken
// from the newest to the first, and each is left out whenever the rest still
// needs five colours.
// It draws nothing: the Colorea command shows the part (shell/senala.h).
#pragma once

#include <cstdint>

#include "colouring/completo.h"

// A set of nodes: bit i for node index i.
using Nodos = std::uint32_t;

// The part of a graph of n nodes that needs five colours (it must).
Nodos parte_critica(int n, const Adyacencia& unidos);

// Whether node i is one of `nodos`.
inline bool contiene(Nodos nodos, int i) {
  return (nodos >> i & 1) != 0;
}
