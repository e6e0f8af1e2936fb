// The part to blame of a refused drawing (colouring/critico.h), shown in red
// over the refused picture: the part's edges (every drawn edge whose two ends
// go to two of its nodes) red, under the nodes as any edge is; the part's
// circles red over everything, the Colorea command's messages included, and
// their labels black on top. Everything stays inside the drawing area, so
// Borrar, which whitens the area, clears it all; nothing is filled and no
// node record changes.
#pragma once

#include "colouring/critico.h"
#include "graph/dibujo.h"

// The part of d, a refused drawing, or none when d is not refused.
Nodos parte_a_senalar(const Dibujo& d);

// Over the refused picture: the part's edges red, then the nodes and the red
// line of the refusal drawn again over them, as they lay over every edge.
void senala_aristas(const Dibujo& d, Nodos parte);
// Once the Colorea command's message is written: the part's circles red and
// their labels black.
void senala_nodos(const Dibujo& d, Nodos parte);
