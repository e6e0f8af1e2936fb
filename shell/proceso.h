// The program's entry and its command loop. Proceso reads the mouse without
// pause and runs the command of the first button whose hit area holds a press
// (button state exactly 1), until Salir. After Colorea it is locked: only
// Borrar (which unlocks) and Salir act.
#pragma once

void Proceso();

// What main does: Interfaz, then Proceso.
void coloreador_main();
