// Taking back the last step of a drawing: Backspace or Ctrl+Z takes back the
// newest node or edge still in it. Node mode, edge mode and the command loop
// look for keys before each reading; the clause view takes any key to leave.
#pragma once

// Backspace and Ctrl+Z, as the keyboard hands them over.
inline bool es_deshacer(int tecla) {
  return tecla == 8 || tecla == 26;
}

// The drawing area as Refresh draws it (white area, edges, then nodes), with
// the buttons left as they are; the pointer is hidden while it draws.
void redibuja_area();

// Takes back the newest node or edge and redraws the area; with an empty
// drawing it does nothing at all.
void deshaz();
