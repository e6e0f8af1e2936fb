#include "colouring/coloreo.h"

#include <cassert>

#include "colouring/completo.h"
#include "colouring/fnc.h"
#include "colouring/solver.h"
#include "graph/almacen.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "shell_base/interfaz.h"
#include "shell_base/raton.h"

namespace {

// Each node takes the highest colour whose variable came out true.
void decodifica(std::int16_t ver[max_nodos]) {
  for (std::int16_t x = 0, z = 1; x < 4 * nnodos; x += 4, z++)
    for (std::int16_t y = x, r = 1; r < 5; y++, r++)
      if (vreduce[y] == 1) ver[z - 1] = r;
}

#ifndef NDEBUG
// Every clause of the matrix holds when each node has its painted colour
// alone: read from a fresh build, since the descent has worked on matriz_FNC.
bool cumple_la_matriz(const std::int16_t ver[max_nodos]) {
  static FilaFNC m[fnc_filas];
  llena_clausulas(m);
  for (int y = 0; y < nclausulas(); y++) {
    bool cumple = false;
    por_literal(m[y], 4 * nnodos + 1,
                [&](int x) { cumple |= (m[y][x] == 1) == (ver[(x - 1) / 4] == (x - 1) % 4 + 1); });
    if (!cumple) return false;
  }
  return true;
}
#endif

void pinta_discos(const std::int16_t ver[max_nodos]) {
  std::int16_t no_nodos = nnodos;
  char etiqueta[7];
  for (recorre = ultimo; recorre != nullptr; recorre = recorre->ant) {
    setfillstyle(1, ver[no_nodos - 1]);
    fillellipse(recorre->x, recorre->y, 17, 17);
    recorre->color = ver[no_nodos - 1];
    itoa(no_nodos, etiqueta, 10);
    no_nodos--;
    outtextxy(recorre->x - 7, recorre->y - 5, etiqueta);
  }
}

// No four-colouring exists: the nodes stay uncoloured (Colorea runs only on
// an uncoloured graph, since it locks until Borrar) and the user is told so.
void informa_fracaso() {
  hidemousepointer();
  pop1();
  pop();
  escribe_fracaso();
  showmousepointer();
}

}  // namespace

void escribe_fracaso() {
  setcolor(4);
  outtextxy(220, 330, "No se puede colorear con 4 colores");
  setcolor(0);
}

void activa_DP() {
  std::int16_t ver[max_nodos];
  for (auto& color : ver) color = -1;
  ObtenAdyacencia();
  llena_y_desciende();
  // With no node the solver writes nothing, and entry 0 is not this run's.
  const bool coloreable = nnodos == 0 || vreduce[0] != -1 || busqueda_completa(vreduce);
  limpia_area_dibujo();
  if (!coloreable) {
    informa_fracaso();
    return;
  }
  decodifica(ver);
  assert(cumple_la_matriz(ver));
  hidemousepointer();
  pinta_discos(ver);
  pop1();
  pop();
  showmousepointer();
}
