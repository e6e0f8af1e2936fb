// The history of the drawing's changes, and the keys that walk it. Every
// change (a node placed, an edge completed, Borrar, Colorea) first puts the
// drawing as it was on the history; Backspace or Ctrl+Z takes back the newest
// change, Ctrl+Y (the window hands Ctrl+Shift+Z over as Ctrl+Y) does again
// what was taken back, until a new change is made. Each leaves the drawing
// area as Refresh draws it. Node mode, edge mode and the command loop look for
// keys before each reading, through atiende_teclas, the one table of keys;
// the clause view takes any key to leave.
#pragma once

#include <cstdint>
#include <optional>

#include "graph/dibujo.h"
#include "graph/pide_archivo.h"
#include "graph/region.h"
#include "platform/runtime.h"

enum class Cambio : std::uint8_t { nodo, arista, borrado, coloreo, supresion, movimiento };

// What a key asks for, where keys are taken.
enum class Orden : std::uint8_t { deshacer, rehacer, guardar, abrir, suprimir };

// The keys as the keyboard hands them over: Backspace and Ctrl+Z take back,
// Ctrl+Y does again, Ctrl+S and Ctrl+O save and open, Delete deletes what
// the pointer is on.
std::optional<Orden> orden_de_tecla(int tecla);

// Delete and the right-button move are the command loop's to do
// (shell/corrige.h), which knows which node an edge's end goes to; the
// drawing modes hand them the pointer here. Unset, they do nothing.
struct Correcciones {
  void (*suprime)(Punto puntero) = nullptr;
  void (*arrastra)(Punto desde) = nullptr;
};
void fija_correcciones(Correcciones c);
void suprime_en(Punto puntero);
// A reading with the right button alone on a node starts a move.
void arrastra_si_derecho(std::int16_t x, std::int16_t y, std::int16_t button);

// Takes every key waiting: saving and opening are asked for here
// (graph/pide_archivo.h), Delete acts on what lies under `puntero`, the
// pointer of the last reading; taking back and doing again are handed to
// haz(Orden) for the place to do in its own way; other keys are dropped.
template <class F>
void atiende_teclas(Punto puntero, F haz) {
  while (kbhit()) {
    const auto orden = orden_de_tecla(getch());
    if (orden == Orden::guardar)
      pide_guardar();
    else if (orden == Orden::abrir)
      pide_abrir();
    else if (orden == Orden::suprimir)
      suprime_en(puntero);
    else if (orden)
      haz(*orden);
  }
}

// Before a change: the drawing as it is goes on the history, and whatever was
// taken back is forgotten.
void anota(Cambio c);

// Where a step is taken: the drawing modes never leave the drawing locked.
enum class Donde : std::uint8_t { orden, modo };

// Takes back the newest change, or does again the last one taken back, and
// redraws the area as Refresh draws it; says which change it was. Nothing at
// all when there is none, or when in a drawing mode it would lock the drawing.
std::optional<Cambio> deshaz(Donde donde = Donde::orden);
std::optional<Cambio> rehaz(Donde donde = Donde::orden);

// The drawing area as Refresh draws it (white area, edges, then nodes), with
// the buttons left as they are; the pointer is hidden while it draws.
void redibuja_area();
// The same for a drawing that is not the store's, as pop1 and pop would draw
// it: a node being moved.
void dibuja_area(const Dibujo& d);

// No history: the program's starting state (shell/proceso.h, vuelve_al_inicio).
void olvida_historia();
