// Node mode: each accepted press in the placement region draws a numbered
// circle and pushes an uncoloured node; a press on the Nodo button, once the
// pointer has been off it, raises the button and returns. A 31st node is
// refused with a red "Maximo 30 nodos" at the foot of the drawing area, which
// stays until the area is redrawn. Backspace or Ctrl+Z takes back the newest
// change and Ctrl+Y does it again (graph/deshacer.h), and the mode goes on.
#pragma once

#include <cstdint>

std::int16_t pon_vertices();
