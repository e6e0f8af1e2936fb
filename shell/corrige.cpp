/*
 * Corrects a drawing by working on values: an edit takes a Dibujo and builds a changed copy, and
 * only suprime and arrastra read the store or, through hecho, replace it. The pointer is first
 * matched to a node or an edge by the two _bajo functions. Deletion marks what goes with one flag
 * per node and per edge, and sin filters nodes, edges and history together. A drag draws trial
 * copies and stores the last one if por_que is empty. Edge ends are tied to nodes by
 * nodo_cerca_en, so both edits ask it about the drawing as it was before.
 */
#include "shell/corrige.h"

#include <cstdint>
#include <vector>

#include "colouring/adyacencia.h"
#include "graph/almacen.h"
#include "graph/deshacer.h"
#include "graph/pide_archivo.h"
#include "shell_base/interfaz.h"
#include "shell_base/raton.h"

namespace {

constexpr int radio = 17, cerca_de_linea = 3;

long cuadrado(long v) {
  return v * v;
}

// The square of the distance from p to the segment a-b, times its length
// squared, against the length squared: no division.
bool junto_a_linea(Punto p, Punto a, Punto b) {
  const long dx = b.x - a.x, dy = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
  const long largo = dx * dx + dy * dy;
  // t tells where p projects on the line: at or below 0 it is before a, at or above largo beyond
  // b, and the distance to that end counts instead. A segment of length 0 gives t = 0 and takes
  // the first case.
  const long t = px * dx + py * dy;
  if (t <= 0) return px * px + py * py <= cuadrado(cerca_de_linea);
  if (t >= largo) return cuadrado(p.x - b.x) + cuadrado(p.y - b.y) <= cuadrado(cerca_de_linea);
  // From (0,0) to (10,0), p = (5,3) gives cruz = -30 and 900 <= 9 * 100, a hit; p = (5,4) gives
  // 1600, a miss.
  const long cruz = px * dy - py * dx;
  return cruz * cruz <= cuadrado(cerca_de_linea) * largo;
}

// The history without the entries of one kind whose index `fuera` says to drop.
std::vector<Paso> sin_pasos(const std::vector<Paso>& historial, const std::vector<bool>& nodo_fuera,
                            const std::vector<bool>& arista_fuera) {
  std::vector<Paso> queda;
  std::size_t nodo = 0, arista = 0;
  for (Paso p : historial) {
    // An entry carries only its kind, so the nth node entry stands for the nth node, and likewise
    // for edges; more entries of a kind than the drawing has parts would index past the flags.
    const bool fuera = p == Paso::nodo ? nodo_fuera[nodo++] : arista_fuera[arista++];
    if (!fuera) queda.push_back(p);
  }
  return queda;
}

Dibujo sin(const Dibujo& d, const std::vector<bool>& nodo_fuera,
           const std::vector<bool>& arista_fuera) {
  Dibujo r;
  for (std::size_t i = 0; i < d.nodos.size(); i++)
    if (!nodo_fuera[i]) r.nodos.push_back(d.nodos[i]);
  for (std::size_t k = 0; k < d.aristas.size(); k++)
    if (!arista_fuera[k]) r.aristas.push_back(d.aristas[k]);
  r.historial = sin_pasos(d.historial, nodo_fuera, arista_fuera);
  r.bloqueado = d.bloqueado;
  return r;
}

void hecho(Cambio c, const Dibujo& nuevo) {
  anota(c);
  al_almacen(nuevo);
  redibuja_area();
}

}  // namespace

std::optional<int> nodo_bajo(const Dibujo& d, Punto p) {
  for (std::size_t i = d.nodos.size(); i-- > 0;) {
    const Punto c = d.nodos[i].centro;
    if (cuadrado(p.x - c.x) + cuadrado(p.y - c.y) <= cuadrado(radio)) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> arista_bajo(const Dibujo& d, Punto p) {
  for (std::size_t k = d.aristas.size(); k-- > 0;)
    if (junto_a_linea(p, d.aristas[k].desde, d.aristas[k].hasta)) return static_cast<int>(k);
  return std::nullopt;
}

Dibujo sin_nodo(const Dibujo& d, int i) {
  std::vector<bool> nodo_fuera(d.nodos.size(), false), arista_fuera(d.aristas.size(), false);
  nodo_fuera[i] = true;
  for (std::size_t k = 0; k < d.aristas.size(); k++)
    arista_fuera[k] =
        nodo_cerca_en(d, d.aristas[k].desde) == i || nodo_cerca_en(d, d.aristas[k].hasta) == i;
  return sin(d, nodo_fuera, arista_fuera);
}

Dibujo sin_arista(const Dibujo& d, int k) {
  std::vector<bool> nodo_fuera(d.nodos.size(), false), arista_fuera(d.aristas.size(), false);
  arista_fuera[k] = true;
  return sin(d, nodo_fuera, arista_fuera);
}

// The moved copy is returned even when the move is refused, so a drag can show it; look at por_que
// before storing it.
Dibujo con_nodo_movido(const Dibujo& d, int i, int dx, int dy, std::string& por_que) {
  Dibujo r = d;
  const auto mueve = [&](Punto& p) {
    p.x = static_cast<std::int16_t>(p.x + dx);
    p.y = static_cast<std::int16_t>(p.y + dy);
  };
  mueve(r.nodos[i].centro);
  // Two flags per edge, 2k for desde and 2k + 1 for hasta. The ends are looked up in d because the
  // node in r has already left its place.
  std::vector<bool> movido(2 * d.aristas.size());
  for (std::size_t k = 0; k < d.aristas.size(); k++) {
    if ((movido[2 * k] = nodo_cerca_en(d, d.aristas[k].desde) == i)) mueve(r.aristas[k].desde);
    if ((movido[2 * k + 1] = nodo_cerca_en(d, d.aristas[k].hasta) == i)) mueve(r.aristas[k].hasta);
  }
  por_que.clear();
  if (!en_region(r.nodos[i].centro.x, r.nodos[i].centro.y)) {
    por_que = "Fuera de la region: el nodo vuelve";
    return r;
  }
  // Every edge is a candidate, not just the moved ones: at its new place the node could take an
  // end that stayed put. The first refusal ends the loop.
  for (std::size_t k = 0; k < d.aristas.size() && por_que.empty(); k++) {
    const AristaDibujada& a = r.aristas[k];
    const std::string nombre = "La arista " + std::to_string(k + 1);
    if ((movido[2 * k] && !en_region(a.desde.x, a.desde.y)) ||
        (movido[2 * k + 1] && !en_region(a.hasta.x, a.hasta.y)))
      por_que = nombre + " saldria de la region: el nodo vuelve";
    else if (a.desde.x == a.hasta.x || a.desde.y == a.hasta.y)
      por_que = nombre + " quedaria horizontal o vertical: el nodo vuelve";
    else if (nodo_cerca_en(r, a.desde) != nodo_cerca_en(d, d.aristas[k].desde) ||
             nodo_cerca_en(r, a.hasta) != nodo_cerca_en(d, d.aristas[k].hasta))
      por_que = nombre + " cambiaria de par: el nodo vuelve";
  }
  return r;
}

void suprime(Punto puntero) {
  if (bloqueo_almacen()) return;
  const Dibujo d = dibujo_del_almacen();
  if (const auto i = nodo_bajo(d, puntero)) {
    hecho(Cambio::supresion, sin_nodo(d, *i));
  } else if (const auto k = arista_bajo(d, puntero)) {
    hecho(Cambio::supresion, sin_arista(d, *k));
  }
}

// Follows the pointer while the right button stays down, drawing the
// drawing as it would be at each new position; the store is changed only by
// the drop, so nothing half-moved is ever saved.
void arrastra(Punto desde) {
  if (bloqueo_almacen()) return;
  const Dibujo d = dibujo_del_almacen();
  const auto i = nodo_bajo(d, desde);
  if (!i) return;
  std::int16_t x = desde.x, y = desde.y, button = 2;
  Punto ultimo = desde;
  std::string por_que;
  Dibujo movido = d;
  while ((button & 2) != 0) {
    getmouseposition(&x, &y, &button);
    // The reading that finds the button up is skipped, so the drop counts at the last place drawn.
    if (Punto{x, y} == ultimo || (button & 2) == 0) continue;
    ultimo = {x, y};
    // The offset runs from the press and is applied to the untouched d, so readings do not add up
    // and a refused place on the way does no harm.
    movido = con_nodo_movido(d, *i, x - desde.x, y - desde.y, por_que);
    // Wherever the pointer goes, the title bar and the panel stay as they are.
    dentro_del_area([&] { dibuja_area(movido); });
  }
  if (ultimo == desde) return;
  con_nodo_movido(d, *i, ultimo.x - desde.x, ultimo.y - desde.y, por_que);
  if (!por_que.empty()) {
    redibuja_area();
    avisa(por_que);
    return;
  }
  quita_aviso();
  hecho(Cambio::movimiento, movido);
}
