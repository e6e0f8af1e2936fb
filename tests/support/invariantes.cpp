#include "tests/support/invariantes.h"

#include <algorithm>
#include <vector>

#include "graph/almacen.h"
#include "platform/mouse.h"
#include "shell_base/interfaz.h"
#include "tests/support/harness.h"

namespace invariantes {

namespace {

using platform::screen_width;

const Boton* const botones[] = {&boton_borrar,  &boton_nodo, &boton_arista, &boton_colorea,
                                &boton_refresh, &boton_fnc,  &boton_salir};

int en(const platform::Framebuffer& f, int x, int y) {
  return f[y * screen_width + x];
}

bool es_contorno_de_boton(int x, int y) {
  const bool columna = x >= 50 && x <= 575 && (x - 50) % 75 == 0 && y >= 410 && y <= 440;
  // The bottom line runs one pixel past the button's right edge.
  const bool fila = x >= 50 && ((y == 410 && x <= 575) || (y == 440 && x <= 576));
  return columna || fila;
}

// The line at the foot of the panel where the window says what went wrong
// (graph/pide_archivo.h): panel grey, or red letters on it.
bool en_linea_de_aviso(int x, int y) {
  return x >= 3 && x <= 637 && y >= 451 && y <= 477;
}

// Rows away from the buttons must match byte for byte; across the buttons only
// their outlines may differ, and only in the two colours of an edge; on the
// line at the foot only grey and red show.
std::string panel(const PanelDeReferencia& ref) {
  const auto& f = platform::framebuffer();
  for (int y = 350; y < platform::screen_height; y++) {
    const int fila = y * screen_width;
    if ((y < 410 || y > 440) &&
        std::equal(f.begin() + fila, f.begin() + fila + screen_width, ref.frame.begin() + fila))
      continue;
    for (int x = 0; x < screen_width; x++) {
      const int v = en(f, x, y);
      const bool mal = es_contorno_de_boton(x, y) ? v != 8 && v != 15
                       : en_linea_de_aviso(x, y)  ? v != 7 && v != 4
                                                  : v != en(ref.frame, x, y);
      if (mal)
        return "panel pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               std::to_string(v);
    }
  }
  int pulsados = 0;
  for (const Boton* b : botones) {
    const bool pulsado = en(f, (b->xs + b->xi) / 2, 440) == 15;
    pulsados += pulsado;
    // The left neighbour's bottom line may reach one pixel into this button.
    for (int x = b->xi + 2; x < b->xs; x++)
      if (en(f, x, 410) != (pulsado ? 8 : 15) || en(f, x, 440) != (pulsado ? 15 : 8))
        return std::string("button ") + b->etiqueta +
               " is half pressed at x = " + std::to_string(x);
  }
  if (pulsados > 1) return std::to_string(pulsados) + " buttons drawn pressed";
  return "";
}

// The most recently placed node within 39 pixels on both axes, or -1.
int nodo_cerca(const std::vector<const datos*>& nodos, int x, int y) {
  for (int i = static_cast<int>(nodos.size()) - 1; i >= 0; i--)
    if (nodos[i]->x - x < 40 && x - nodos[i]->x < 40 && nodos[i]->y - y < 40 &&
        y - nodos[i]->y < 40)
      return i;
  return -1;
}

std::string grafo() {
  const std::vector<const datos*> nodos = harness::nodos();
  if (static_cast<int>(nodos.size()) != nnodos)
    return "nnodos " + std::to_string(nnodos) + " but " + std::to_string(nodos.size()) + " records";
  if (nnodos > max_nodos) return "more than 30 nodes";
  int coloreados = 0;
  for (const datos* d : nodos) {
    if (d->color != -1 && (d->color < 1 || d->color > 4))
      return "a node stored colour " + std::to_string(d->color);
    coloreados += d->color != -1;
  }
  if (coloreados != 0 && coloreados != nnodos) return "some nodes coloured, some not";
  if (coloreados == 0) return "";
  for (const datos1* e = ultimo1; e != nullptr; e = e->ant) {
    const int a = nodo_cerca(nodos, e->x1, e->y1), b = nodo_cerca(nodos, e->x2, e->y2);
    if (a >= 0 && b >= 0 && a != b && nodos[a]->color == nodos[b]->color)
      return "joined nodes " + std::to_string(a + 1) + " and " + std::to_string(b + 1) +
             " share colour " + std::to_string(nodos[a]->color);
  }
  return "";
}

}  // namespace

PanelDeReferencia panel_de_referencia() {
  harness::ejecuta("");
  return {platform::framebuffer()};
}

std::string comprueba(const PanelDeReferencia& referencia) {
  if (!platform::pointer_visible()) return "the pointer is hidden at a reading";
  if (std::string fallo = grafo(); !fallo.empty()) return fallo;
  return panel(referencia);
}

}  // namespace invariantes
