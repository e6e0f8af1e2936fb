// The drawing as one value, for everything of ours that is not one of the
// store's own procedures: the nodes in placement order, the edges as their
// two clicks in drawing order, the history of steps in the order they were
// made, and whether Colorea has locked it. It is taken from the store and
// handed back to it here and nowhere else; the adjacency, the exports, the
// drawing script, the saver and the part to blame take a Dibujo and return a
// result, leaving the store and the matrices alone.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "graph/region.h"

struct NodoDibujado {
  Punto centro;
  std::int16_t color = -1;  // as the node record holds it: -1 none, else 1 to 4
  bool operator==(const NodoDibujado&) const = default;
};

struct AristaDibujada {
  Punto desde, hasta;  // the two clicks, as clicked
  bool operator==(const AristaDibujada&) const = default;
};

enum class Paso : std::uint8_t { nodo, arista };

struct Dibujo {
  std::vector<NodoDibujado> nodos;      // label i + 1 is nodos[i]
  std::vector<AristaDibujada> aristas;  // oldest first
  std::vector<Paso> historial;          // one entry per node and edge, oldest first
  bool bloqueado = false;               // Colorea ran: only Borrar and Salir act
  bool operator==(const Dibujo&) const = default;
};

// Nodes first, then edges, as a drawing made in that order.
Dibujo dibujo_de(const std::vector<Punto>& nodos,
                 const std::vector<std::pair<Punto, Punto>>& aristas, bool bloqueado);

// Whether Colorea locked it without painting: it found no four-colouring.
inline bool rechazado(const Dibujo& d) {
  return d.bloqueado && !d.nodos.empty() && d.nodos.front().color == -1;
}

Dibujo dibujo_del_almacen();
// Empties the store and pushes the records again, in the history's order, as
// the drawing modes would have; nothing is drawn.
void al_almacen(const Dibujo& d);
