#include "graph/guion_dibujo.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "graph/almacen.h"
#include "shell/interfaz.h"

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

platform::Script guion_dibujo(const std::vector<Punto>& nodos,
                              const std::vector<std::pair<Punto, Punto>>& aristas, bool colorea) {
  if (nodos.size() > max_nodos)
    throw std::invalid_argument(std::to_string(nodos.size()) + " nodes, more than " +
                                std::to_string(max_nodos));
  platform::Script s;
  if (!nodos.empty()) {
    pulsa(s, boton_nodo);
    Punto anterior{0, 0};  // no node placed yet in this visit
    for (std::size_t i = 0; i < nodos.size(); i++) {
      en_region_o_falla(nodos[i], "node " + std::to_string(i + 1));
      if (nodos[i].x == anterior.x || nodos[i].y == anterior.y) {
        pulsa(s, boton_nodo);
        pulsa(s, boton_nodo);
      }
      clic(s, nodos[i]);
      anterior = nodos[i];
    }
    pulsa(s, boton_nodo);
  }
  for (std::size_t e = 0; e < aristas.size(); e++) {
    const auto [desde, hasta] = aristas[e];
    const std::string nombre = "edge " + std::to_string(e + 1);
    en_region_o_falla(desde, nombre + ": its first click");
    en_region_o_falla(hasta, nombre + ": its second click");
    if (desde.x == hasta.x || desde.y == hasta.y)
      throw std::invalid_argument(nombre + ": its two clicks share an x or a y");
    pulsa(s, boton_arista);
    clic(s, desde);
    clic(s, hasta);
  }
  if (colorea) pulsa(s, boton_colorea);
  return s;
}

platform::Script guion_del_almacen(bool colorea) {
  std::vector<Punto> nodos;
  for (const datos* d = ultimo; d != nullptr; d = d->ant) nodos.push_back({d->x, d->y});
  std::vector<std::pair<Punto, Punto>> aristas;
  for (const datos1* e = ultimo1; e != nullptr; e = e->ant)
    aristas.push_back({{e->x1, e->y1}, {e->x2, e->y2}});
  std::reverse(nodos.begin(), nodos.end());
  std::reverse(aristas.begin(), aristas.end());
  return guion_dibujo(nodos, aristas, colorea);
}
