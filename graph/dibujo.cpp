/*
 * Converts between the store's linked records and a self-contained value that can be copied,
 * compared and kept. Reading walks the node and edge lists and copies the step history and lock;
 * writing empties the store and replays that history, so nodes and edges keep their interleaving.
 */
#include "graph/dibujo.h"

#include <algorithm>
#include <cassert>

#include "graph/almacen.h"

Dibujo dibujo_de(const std::vector<Punto>& nodos,
                 const std::vector<std::pair<Punto, Punto>>& aristas, bool bloqueado) {
  Dibujo d;
  for (Punto p : nodos) d.nodos.push_back({p, -1});
  for (auto [desde, hasta] : aristas) d.aristas.push_back({desde, hasta});
  d.historial.assign(nodos.size(), Paso::nodo);
  d.historial.insert(d.historial.end(), aristas.size(), Paso::arista);
  d.bloqueado = bloqueado;
  return d;
}

Dibujo dibujo_del_almacen() {
  Dibujo d;
  for (const datos* r = ultimo; r != nullptr; r = r->ant)
    d.nodos.push_back({{r->x, r->y}, r->color});
  for (const datos1* r = ultimo1; r != nullptr; r = r->ant)
    d.aristas.push_back({{r->x1, r->y1}, {r->x2, r->y2}});
  // Both walks start at the newest record and follow `ant`, so the vectors are filled backwards;
  // reversing puts label 1 at nodos[0].
  std::reverse(d.nodos.begin(), d.nodos.end());
  std::reverse(d.aristas.begin(), d.aristas.end());
  for (bool es_nodo : historial_almacen())
    d.historial.push_back(es_nodo ? Paso::nodo : Paso::arista);
  d.bloqueado = bloqueo_almacen();
  return d;
}

void al_almacen(const Dibujo& d) {
  assert(d.historial.size() == d.nodos.size() + d.aristas.size());
  elimina();
  std::size_t nodo = 0, arista = 0;
  // Each kind has its own cursor: a history of node, edge, node takes nodos[0], aristas[0],
  // nodos[1].
  for (Paso p : d.historial) {
    if (p == Paso::nodo) {
      const NodoDibujado& n = d.nodos[nodo++];
      // The count is raised beside push, as node mode does when it places a node.
      nnodos++;
      push(n.centro.x, n.centro.y, n.color);
    } else {
      const AristaDibujada& a = d.aristas[arista++];
      push1(a.desde.x, a.desde.y, a.hasta.x, a.hasta.y);
    }
  }
  fija_bloqueo(d.bloqueado);
}
