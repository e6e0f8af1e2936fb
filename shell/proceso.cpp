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

// The drawing is locked before its part to blame is worked out, which reads
// the lock to tell a refusal.
void orden_colorea() {
  pintaboton(boton_colorea, 1);
  activa_DP();
  fija_bloqueo(true);
  const Dibujo dibujo = dibujo_del_almacen();
  const Nodos parte = parte_a_senalar(dibujo);
  senala_aristas(dibujo, parte);
  outtextxy(220, 340, "Presione Borrar o Salir ");
  senala_nodos(dibujo, parte);
  pintaboton(boton_colorea, 0);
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

void orden_borrar() {
  pintaboton(boton_borrar, 1);
  elimina();
  limpia_area_dibujo();
  pintaboton(boton_borrar, 0);
}

}  // namespace

void Proceso() {
  std::int16_t x = 0, y = 0, button = 0;
  std::int16_t salida = 0;
  std::int16_t termine = 0;
  while (salida == 0) {
    atiende_teclas([&] {
      if (termine == 0) deshaz();
    });
    getmouseposition(&x, &y, &button);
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
  platform::reset_screen();
  platform::reset_mouse_driver();
}

void coloreador_main() {
  Interfaz();
  Proceso();
}
