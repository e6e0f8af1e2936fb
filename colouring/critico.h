// Where Colorea finds no four-colouring, the part of the drawing to blame: a
// set of nodes that still needs five colours, while leaving out any one of
// them leaves a graph that four colours suffice for. Of all such sets the one
// shown is fixed, so that a user and a test see the same: the nodes are taken
// from the newest to the first, and each is left out whenever the rest still
// needs five colours.
//
// The refused picture shows the part in red over the failure picture, in two
// steps. The failure path draws the part's edges (every drawn edge whose two
// ends go to two of its nodes) red, after the black edges and before the
// nodes, so that every node lies over them as over any edge; the Colorea
// command, once its message is written, draws the part's circles red over
// everything and then their labels black on top. Nothing is filled and no
// node record changes, so Borrar clears it all.
#pragma once

#include <cstdint>

#include "colouring/completo.h"

// A set of nodes: bit i for node index i.
using Nodos = std::uint32_t;

// The part of a graph of n nodes that needs five colours (it must).
Nodos parte_critica(int n, const Adyacencia& unidos);

// Works out the part of the current drawing from matriz_adyacencia and draws
// its edges red; it stays noted for senala_nodos_criticos.
void senala_aristas_criticas();
// Draws the noted part's circles red and their labels black, then forgets
// it; with nothing noted it draws nothing.
void senala_nodos_criticos();
