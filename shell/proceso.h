// The program's entry and its command loop. Proceso reads the mouse without
// pause and runs the command of the first button whose hit area holds a press
// (button state exactly 1), until Salir. Before each reading it takes the
// keys waiting (graph/deshacer.h): Backspace or Ctrl+Z takes back the last
// change, Borrar and Colorea included, Ctrl+Y does it again; Delete and the
// right button correct any node or edge (shell/corrige.h). After Colorea it
// is locked: only Borrar (which unlocks), Salir and those keys act; the store
// keeps the lock too (graph/dibujo.h), for what a run leaves.
#pragma once

void Proceso();

// What main does: Interfaz, then Proceso.
void coloreador_main();

// Back to the state the program starts in, the device aside: no drawing, no
// history, graphics off, the mouse driver reset.
void vuelve_al_inicio();
