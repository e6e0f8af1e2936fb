/*
 * Keeps two stacks of whole-drawing snapshots and exchanges the store's contents with them, so one
 * step restores nodes, edges, history and lock together. A change has to call anota before pushing
 * its record, because the snapshot is read from the store at that moment. Undo and redo are the
 * same move with the stacks swapped, and each ends by repainting the area from the store.
 */
#include "graph/deshacer.h"

#include <utility>
#include <vector>

#include "graph/almacen.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "shell_base/interfaz.h"
#include "shell_base/raton.h"

namespace {

struct PasoDeHistoria {
  Cambio cambio;
  Dibujo dibujo;  // on `atras`, the drawing before the change; on `adelante`, after it
};

std::vector<PasoDeHistoria> atras, adelante;
Correcciones correcciones;

// Moves the newest step of `de` to `a`, leaving the drawing as that step holds it.
std::optional<Cambio> pasa(std::vector<PasoDeHistoria>& de, std::vector<PasoDeHistoria>& a,
                           Donde donde) {
  // The lock tested is that of the snapshot about to be restored, not of the current drawing; a
  // refused step stays on its stack.
  if (de.empty() || (donde == Donde::modo && de.back().dibujo.bloqueado)) return std::nullopt;
  PasoDeHistoria paso = std::move(de.back());
  de.pop_back();
  // Must come before al_almacen, which empties the store: the current drawing becomes the snapshot
  // that reverses this step. Undoing from 3 nodes to 2 leaves the 3-node drawing on `adelante`.
  a.push_back({paso.cambio, dibujo_del_almacen()});
  al_almacen(paso.dibujo);
  redibuja_area();
  return paso.cambio;
}

}  // namespace

std::optional<Orden> orden_de_tecla(int tecla) {
  switch (tecla) {
    case 8:   // Backspace
    case 26:  // Ctrl+Z
      return Orden::deshacer;
    case 25:  // Ctrl+Y
      return Orden::rehacer;
    case 19:  // Ctrl+S
      return Orden::guardar;
    case 15:  // Ctrl+O
      return Orden::abrir;
    case 127:  // Delete
      return Orden::suprimir;
    default:
      return std::nullopt;
  }
}

void anota(Cambio c) {
  atras.push_back({c, dibujo_del_almacen()});
  adelante.clear();
}

std::optional<Cambio> deshaz(Donde donde) {
  return pasa(atras, adelante, donde);
}

std::optional<Cambio> rehaz(Donde donde) {
  return pasa(adelante, atras, donde);
}

void fija_correcciones(Correcciones c) {
  correcciones = c;
}

void suprime_en(Punto puntero) {
  if (correcciones.suprime != nullptr) correcciones.suprime(puntero);
}

void arrastra_si_derecho(std::int16_t x, std::int16_t y, std::int16_t button) {
  if (button == 2 && correcciones.arrastra != nullptr) correcciones.arrastra({x, y});
}

void dibuja_area(const Dibujo& d) {
  hidemousepointer();
  limpia_area_dibujo();
  setcolor(0);
  for (const AristaDibujada& a : d.aristas) line(a.desde.x, a.desde.y, a.hasta.x, a.hasta.y);
  char etiqueta[7];
  // The test sees the index before the decrement and the body sees it after, so the unsigned value
  // never wraps inside the loop and an empty drawing skips it. Three nodes are drawn as 3, 2, 1,
  // leaving lower labels on top where circles overlap.
  for (std::size_t i = d.nodos.size(); i-- > 0;) {
    const NodoDibujado& n = d.nodos[i];
    setcolor(0);
    if (n.color != -1) {
      setfillstyle(1, n.color);
      fillellipse(n.centro.x, n.centro.y, 17, 17);
    } else {
      circle(n.centro.x, n.centro.y, 17);
    }
    outtextxy(n.centro.x - 7, n.centro.y - 5, itoa(static_cast<int>(i) + 1, etiqueta, 10));
  }
  showmousepointer();
}

void redibuja_area() {
  dibuja_area(dibujo_del_almacen());
}

void olvida_historia() {
  atras.clear();
  adelante.clear();
}
