/*
 * Turns a drawing into mouse readings by walking its history once, with one cursor into the nodes,
 * one into the edges and a flag for whether node mode is open. The mode is opened for the first
 * node of a run and closed before an edge, before the Colorea press or at the end. A drawing the
 * editor would refuse throws, so no partial script is returned.
 */
#include "graph/guion_dibujo.h"

#include <stdexcept>
#include <string>

#include "graph/almacen.h"
#include "shell_base/interfaz.h"

namespace {

void lectura(platform::Script& s, Punto p, std::int16_t botones) {
  s.add_reading({p.x, p.y, botones});
}

void clic(platform::Script& s, Punto p) {
  lectura(s, p, 1);
  lectura(s, p, 0);
}

void pulsa(platform::Script& s, const Boton& b) {
  clic(s, {static_cast<std::int16_t>((b.xs + b.xi) / 2),
           static_cast<std::int16_t>((b.ys + b.yi) / 2)});
}

void en_region_o_falla(Punto p, const std::string& que) {
  if (!en_region(p.x, p.y))
    throw std::invalid_argument(que + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                ") lies outside the placement region");
}

}  // namespace

platform::Script guion_dibujo(const Dibujo& d) {
  if (d.nodos.size() > max_nodos)
    throw std::invalid_argument(std::to_string(d.nodos.size()) + " nodes, more than " +
                                std::to_string(max_nodos));
  platform::Script s;
  std::size_t nodo = 0, arista = 0;
  bool en_modo_nodo = false;
  // Compared only while en_modo_nodo is true, so a position left from an earlier visit has no
  // effect.
  Punto anterior{0, 0};  // the last node placed in this visit of node mode
  for (Paso paso : d.historial) {
    if (paso == Paso::nodo) {
      const Punto p = d.nodos[nodo].centro;
      // The increment gives the message its 1-based label and moves the cursor on; `p` was read
      // beforehand.
      en_region_o_falla(p, "node " + std::to_string(++nodo));
      // For (100, 100) followed by (100, 200), the shared x would make node mode ignore the second
      // click. Closing and reopening the mode resets its remembered position to 0, 0, which no
      // point in the region matches.
      if (en_modo_nodo && (p.x == anterior.x || p.y == anterior.y)) {
        pulsa(s, boton_nodo);
        en_modo_nodo = false;
      }
      if (!en_modo_nodo) pulsa(s, boton_nodo);
      en_modo_nodo = true;
      clic(s, p);
      anterior = p;
      continue;
    }
    if (en_modo_nodo) pulsa(s, boton_nodo);
    en_modo_nodo = false;
    const auto [desde, hasta] = d.aristas[arista];
    const std::string nombre = "edge " + std::to_string(++arista);
    en_region_o_falla(desde, nombre + ": its first click");
    en_region_o_falla(hasta, nombre + ": its second click");
    if (desde.x == hasta.x || desde.y == hasta.y)
      throw std::invalid_argument(nombre + ": its two clicks share an x or a y");
    pulsa(s, boton_arista);
    clic(s, desde);
    clic(s, hasta);
  }
  if (en_modo_nodo) pulsa(s, boton_nodo);
  if (d.bloqueado) pulsa(s, boton_colorea);
  return s;
}

platform::Script guion_dibujo(const std::vector<Punto>& nodos,
                              const std::vector<std::pair<Punto, Punto>>& aristas, bool colorea) {
  return guion_dibujo(dibujo_de(nodos, aristas, colorea));
}
