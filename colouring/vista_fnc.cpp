/*
 * Draws the used clause rows cell by cell and returns once a key is read.
 */
#include "colouring/vista_fnc.h"

#include "colouring/fnc.h"
#include "graph/almacen.h"
#include "platform/runtime.h"
#include "platform/screen.h"

void FNC() {
  char texto[7];
  setcolor(3);
  for (std::int16_t y = 0; y < nclausulas(); y++) {
    // Column 0 comes on top of four per node: 3 nodes give 13 columns.
    for (std::int16_t x = 0; x < 4 * nnodos + 1; x++) {
      if (matriz_FNC[y][x] != -1) {
        itoa(matriz_FNC[y][x], texto, 10);
        outtextxy(8 * x, 8 * y, texto);
      } else {
        outtextxy(8 * x, 8 * y, " ");
      }
    }
  }
  getch();
}
