// Taking back the last step of a drawing: Backspace or Ctrl+Z takes back the
// newest node or edge still in it. Node mode, edge mode and the command loop
// look for keys before each reading; the clause view takes any key to leave.
#pragma once

#include <optional>

#include "graph/dibujo.h"
#include "platform/runtime.h"

// Backspace and Ctrl+Z, as the keyboard hands them over.
inline bool es_deshacer(int tecla) {
  return tecla == 8 || tecla == 26;
}

// Takes every key waiting, calling al_deshacer() for each Backspace or
// Ctrl+Z and otra(tecla) for any other key.
template <class F, class G>
void atiende_teclas(F al_deshacer, G otra) {
  while (kbhit()) {
    const int tecla = getch();
    if (es_deshacer(tecla))
      al_deshacer();
    else
      otra(tecla);
  }
}

// As above, other keys dropped.
template <class F>
void atiende_teclas(F al_deshacer) {
  atiende_teclas(al_deshacer, [](int) {});
}

// The drawing area as Refresh draws it (white area, edges, then nodes), with
// the buttons left as they are; the pointer is hidden while it draws.
void redibuja_area();

// Takes back the newest node or edge and redraws the area, saying which it
// was; with an empty drawing it does nothing at all.
std::optional<Paso> deshaz();
