// The step view: Colorea's reasoning shown on the drawing, one step at a time
// (colouring/traza.h), opened from the main screen with p or P. It draws only
// in the drawing area and in the foot of the panel, and leaves with Esc,
// putting back the screen and the drawing settings exactly as it found them.
//
// Keys: Space (and the right arrow) the next step, Backspace (and the left
// arrow, which the window hands over as Ctrl+B) the step before, i and f
// (Home, End) the first and the last, d the next decision, a a step every
// half second until any key (Esc then leaves too), 1 and 3 the level, Esc
// out. Other keys do nothing.
#pragma once

#include "colouring/traza.h"
#include "graph/dibujo.h"
#include "platform/screen.h"

// Whether the main screen opens the view on this key.
inline bool abre_pasos(int tecla) {
  return tecla == 'p' || tecla == 'P';
}

// Until Esc.
void vista_pasos(const Dibujo& d);

// The picture of step `paso` (0: before the first) of t over the screen as it
// was saved when the view opened.
void dibuja_paso(const Dibujo& d, const Traza& t, const Recorrido& r, int paso,
                 const platform::SavedScreen& fondo);
