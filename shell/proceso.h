// The program's entry and its command loop. Proceso reads the mouse without
// pause and runs the command of the first button whose hit area holds a press
// (button state exactly 1), until Salir. Before each reading it takes the
// keys waiting: Backspace or Ctrl+Z takes back the last step. After Colorea it
// is locked: only Borrar (which unlocks) and Salir act, and keys do nothing;
// the store keeps the lock too (graph/dibujo.h), for what a run leaves.
#pragma once

void Proceso();

// What main does: Interfaz, then Proceso.
void coloreador_main();

// Back to the state the program starts in, the device aside: no drawing,
// graphics off, the mouse driver reset.
void vuelve_al_inicio();
