#include "graph/aristas.h"

#include "graph/almacen.h"
#include "graph/deshacer.h"
#include "graph/region.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "shell_base/interfaz.h"
#include "shell_base/raton.h"

namespace {

// Drawn black and at once white: on the white drawing area the band only
// flickers, and it leaves white wherever it passed.
void banda(std::int16_t x1, std::int16_t y1, std::int16_t x, std::int16_t y) {
  const std::int16_t fin_y = en_region(x, y) ? y : 328;
  setcolor(0);
  line(x1, y1, x, fin_y);
  setcolor(15);
  line(x1, y1, x, fin_y);
}

void levanta_boton() {
  hidemousepointer();
  pintaboton(boton_arista, 0);
  showmousepointer();
}

void completa_arista(std::int16_t x1, std::int16_t y1, std::int16_t x, std::int16_t y) {
  setcolor(0);
  hidemousepointer();
  line(x1, y1, x, y);
  showmousepointer();
  anota(Cambio::arista);
  push1(x1, y1, x, y);
}

}  // namespace

std::int16_t pon_aristas() {
  std::int16_t x = 0, y = 0, button = 0;
  std::int16_t x1 = 0, y1 = 0;  // the anchor; 0 while there is none
  std::int16_t p = 0;           // points taken
  std::int16_t salida = 0;
  std::int16_t paso = 0;  // 1 once the pointer has been off the Arista button
  while (salida == 0) {
    atiende_teclas({x, y}, [&](Orden orden) {
      if (orden == Orden::rehacer) {
        rehaz(Donde::modo);
        return;
      }
      if (p == 0) {
        deshaz(Donde::modo);
        return;
      }
      p = 0;
      x1 = 0;
      y1 = 0;
      redibuja_area();
    });
    getmouseposition(&x, &y, &button);
    arrastra_si_derecho(x, y, button);
    if (x1 > 0 && y1 > 0) banda(x1, y1, x, y);
    if (en_boton(boton_arista, x, y)) {
      // Leaving without an edge, as node mode leaves on its own button.
      if (button == 1 && paso == 1) {
        levanta_boton();
        salida = 1;
        delay(300);
      }
      continue;
    }
    paso = 1;
    if (button == 1 && en_region(x, y) && x != x1 && y != y1) {
      p++;
      setcolor(0);
      putpixel(x, y, 17);
      if (p == 1) {
        x1 = x;
        y1 = y;
      } else {
        completa_arista(x1, y1, x, y);
        salida = 1;
        levanta_boton();
        delay(300);
      }
    }
  }
  return salida;
}
