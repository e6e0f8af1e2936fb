// The compact drawing script: a replay script that draws a given drawing from
// the start screen, as a person would with the mouse, in the order of its
// history: a run of nodes is a press of Nodo, a click per node, a press of
// Nodo; each edge a press of Arista and its two clicks, exactly where the
// edge record holds them; last, a press of Colorea if it is locked. Every
// press is a reading with the left button alone and a reading with it up, in
// the middle of the button.
//
// Played from the start, it rebuilds the node and edge records exactly, in
// the same order and with the same history, so taking back a step and
// Colorea do what they did where it was made. Node mode takes a click only
// where both coordinates differ from the node placed just before in the
// same visit; a node that shares an x or a y with the one before it (the
// editor allows that once node mode has been left and entered again) is
// drawn after leaving node mode and entering it again.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "graph/dibujo.h"
#include "graph/region.h"
#include "platform/script.h"

// The first comment line of a drawing file.
constexpr std::string_view encabezado_dibujo =
    "Coloreador drawing: open it with `coloreador FILE`, picture it with "
    "`coloreador-replay FILE --png out.png`";

// Throws std::invalid_argument, naming the node or the edge (1-based), for
// what the editor could not have drawn: more than 30 nodes, a node or a click
// outside the placement region, or an edge whose two clicks share an x or a y.
platform::Script guion_dibujo(const Dibujo& d);
// The drawing of dibujo_de(nodos, aristas, colorea).
platform::Script guion_dibujo(const std::vector<Punto>& nodos,
                              const std::vector<std::pair<Punto, Punto>>& aristas, bool colorea);
