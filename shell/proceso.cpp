#include "shell/proceso.h"

#include <cstdint>

#include "colouring/coloreo.h"
#include "colouring/fnc.h"
#include "colouring/vista_fnc.h"
#include "graph/almacen.h"
#include "graph/aristas.h"
#include "graph/deshacer.h"
#include "graph/dibujo.h"
#include "graph/vertices.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "shell/corrige.h"
#include "shell/senala.h"
#include "shell_base/interfaz.h"
#include "shell_base/raton.h"

namespace {

void orden_nodo() {
  hidemousepointer();
  pintaboton(boton_nodo, 1);
  showmousepointer();
  pon_vertices();
}

void orden_arista() {
  hidemousepointer();
  pintaboton(boton_arista, 1);
  showmousepointer();
  pon_aristas();
}

// What Colorea draws over the coloured or refused picture: the part to blame
// and the message, which takes the drawing colour left before.
void marca_colorea() {
  const Dibujo dibujo = dibujo_del_almacen();
  const Nodos parte = parte_a_senalar(dibujo);
  senala_aristas(dibujo, parte);
  outtextxy(220, 340, "Presione Borrar o Salir ");
  senala_nodos(dibujo, parte);
}

// The drawing is locked before its part to blame is worked out, which reads
// the lock to tell a refusal.
void orden_colorea() {
  anota(Cambio::coloreo);
  pintaboton(boton_colorea, 1);
  activa_DP();
  fija_bloqueo(true);
  marca_colorea();
  pintaboton(boton_colorea, 0);
}

// A step taken back or done again that leaves the drawing locked leaves it as
// Colorea did: over the area as Refresh draws it, the message black, or white
// on white with nothing drawn (a refusal's red line comes with its part).
void como_tras_colorea() {
  const Dibujo dibujo = dibujo_del_almacen();
  setcolor(dibujo.nodos.empty() && dibujo.aristas.empty() ? 15 : 0);
  marca_colorea();
}

void orden_refresh() {
  hidemousepointer();
  pintaboton(boton_refresh, 1);
  limpia_area_dibujo();
  pop1();
  pop();
  pintaboton(boton_refresh, 0);
  showmousepointer();
}

// The view is drawn over a cleared screen; Interfaz then restarts mouse and
// graphics, which is why the graph is drawn again here (nodes, then edges).
void orden_fnc() {
  pintaboton(boton_fnc, 1);
  cleardevice();
  ObtenFNC();
  FNC();
  Interfaz();
  pop();
  pop1();
}

// Borrar of an empty, unlocked drawing changes nothing: a held button makes no
// further steps to take back.
void orden_borrar() {
  pintaboton(boton_borrar, 1);
  if (ultimo != nullptr || ultimo1 != nullptr || bloqueo_almacen()) anota(Cambio::borrado);
  elimina();
  limpia_area_dibujo();
  pintaboton(boton_borrar, 0);
}

}  // namespace

void Proceso() {
  fija_correcciones({suprime, arrastra});
  std::int16_t x = 0, y = 0, button = 0;
  std::int16_t salida = 0;
  std::int16_t termine = 0;
  while (salida == 0) {
    atiende_teclas({x, y}, [&](Orden orden) {
      if (!(orden == Orden::deshacer ? deshaz() : rehaz())) return;
      termine = bloqueo_almacen() ? 1 : 0;
      if (termine == 1) como_tras_colorea();
    });
    getmouseposition(&x, &y, &button);
    arrastra_si_derecho(x, y, button);
    if (button != 1) continue;
    if (termine == 0 && en_boton(boton_nodo, x, y)) {
      orden_nodo();
    } else if (termine == 0 && en_boton(boton_arista, x, y)) {
      orden_arista();
    } else if (termine == 0 && en_boton(boton_colorea, x, y)) {
      orden_colorea();
      termine = 1;
    } else if (termine == 0 && en_boton(boton_refresh, x, y)) {
      orden_refresh();
    } else if (termine == 0 && en_boton(boton_fnc, x, y)) {
      orden_fnc();
    } else if (en_boton(boton_borrar, x, y)) {
      orden_borrar();
      termine = 0;
    } else if (en_boton(boton_salir, x, y)) {
      pintaboton(boton_salir, 1);
      salida = 1;
    }
  }
}

void vuelve_al_inicio() {
  elimina();
  olvida_historia();
  platform::reset_screen();
  platform::reset_mouse_driver();
}

void coloreador_main() {
  Interfaz();
  Proceso();
}
