#include "graph/vertices.h"

#include <vector>

#include "graph/almacen.h"
#include "graph/deshacer.h"
#include "graph/region.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "shell_base/interfaz.h"
#include "shell_base/raton.h"

namespace {

void dibuja_nodo(std::int16_t x, std::int16_t y) {
  char etiqueta[7];
  setcolor(0);
  hidemousepointer();
  circle(x, y, 17);
  itoa(nnodos + 1, etiqueta, 10);
  outtextxy(x - 7, y - 5, etiqueta);
  nnodos++;
  showmousepointer();
  anota(Cambio::nodo);
  push(x, y, -1);
}

// The store has room for max_nodos; past it the press only says so, in red at
// the foot of the drawing area, until the area is next cleared.
void rechaza_nodo() {
  setcolor(4);
  hidemousepointer();
  outtextxy(10, 340, "Maximo 30 nodos");
  showmousepointer();
}

}  // namespace

std::int16_t pon_vertices() {
  std::int16_t x = 0, y = 0, button = 0;
  std::int16_t x1 = 0, y1 = 0;  // last node of this call; 0 is no accepted position
  std::int16_t salida = 0;
  std::int16_t paso = 0;  // 1 once the pointer has been off the Nodo button
  // What x1, y1 held before each node this call placed, so that taking a
  // node back also takes back the memory of it, and doing it again restores it.
  std::vector<Punto> antes;
  while (salida == 0) {
    atiende_teclas({x, y}, [&](Orden orden) {
      if (orden == Orden::deshacer && deshaz(Donde::modo) == Cambio::nodo && !antes.empty()) {
        x1 = antes.back().x;
        y1 = antes.back().y;
        antes.pop_back();
      } else if (orden == Orden::rehacer && rehaz(Donde::modo) == Cambio::nodo) {
        antes.push_back({x1, y1});
        x1 = ultimo->x;
        y1 = ultimo->y;
      }
    });
    getmouseposition(&x, &y, &button);
    arrastra_si_derecho(x, y, button);
    if (!en_boton(boton_nodo, x, y)) {
      if (button == 1 && x != x1 && y != y1 && en_region(x, y)) {
        if (nnodos < max_nodos) {
          antes.push_back({x1, y1});
          dibuja_nodo(x, y);
        } else {
          rechaza_nodo();
        }
        // A refused press counts as placed, so a held press does not redraw
        // the message on every poll.
        x1 = x;
        y1 = y;
        delay(200);
      }
      paso = 1;
    } else if (button == 1 && paso == 1) {
      hidemousepointer();
      pintaboton(boton_nodo, 0);
      showmousepointer();
      salida = 1;
      delay(200);
    }
  }
  return salida;
}
