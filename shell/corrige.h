// Correcting any part of the drawing: Delete on a node removes it and every
// edge an end of which the colouring engine gives to it (the nodes after it
// take the numbers one lower); Delete on an edge's line (within 3 pixels, not
// on a node) removes that edge, the newest of several. The right button
// pressed on a node and dragged moves it, and with it every edge end the
// engine gives to it, by the same offset; the area is drawn as Refresh draws
// it at each reading that moved. A drop that would change the pair an edge
// joins, put the node or a moved end outside the placement region, or leave
// an edge horizontal or vertical is refused: the node goes back and one red
// line says why. Each is one step of the history; nothing acts while
// Colorea's lock holds.
#pragma once

#include <optional>
#include <string>

#include "graph/dibujo.h"
#include "graph/region.h"

// On the drawing value: the node under `p` (within its circle, the newest of
// several), and the edge whose line passes within 3 pixels of it.
std::optional<int> nodo_bajo(const Dibujo& d, Punto p);
std::optional<int> arista_bajo(const Dibujo& d, Punto p);

// d without node i and the edges the engine gives to it, or without edge k;
// the history keeps the order of what stays.
Dibujo sin_nodo(const Dibujo& d, int i);
Dibujo sin_arista(const Dibujo& d, int k);

// d with node i moved by (dx, dy) and the edge ends the engine gives to it
// with it; `por_que` is "" or why the drop is refused, one line for the screen.
Dibujo con_nodo_movido(const Dibujo& d, int i, int dx, int dy, std::string& por_que);

// What Delete and the right button do in the window (graph/deshacer.h).
void suprime(Punto puntero);
void arrastra(Punto desde);
