/*
 * Keeps the drawing as two linked stacks, nodes and edges, beside the matrices and counters that
 * other code fills. Each push also notes its kind in one shared history, and elimina frees and
 * clears it all. The drawing routines walk from the newest record down with the shared cursors,
 * which end up null.
 */
#include "graph/almacen.h"

#include <vector>

#include "platform/runtime.h"
#include "platform/screen.h"

std::int8_t matriz_adyacencia[max_nodos][max_nodos];
std::int8_t nnodos;
std::int8_t vreduce[vreduce_entradas];
std::int16_t noincid;
std::int8_t matriz_FNC[fnc_filas][fnc_columnas];
datos* ultimo;
datos* recorre;
datos* elemento;
datos1* ultimo1;
datos1* recorre1;
datos1* elemento1;
std::uint64_t cambios_almacen;

namespace {
std::vector<bool> historial_es_nodo;
bool bloqueado = false;
}  // namespace

// Leaves nnodos alone, though pop numbers its labels from it, so the caller has to keep the two in
// step.
void push(std::int16_t x, std::int16_t y, std::int16_t color) {
  elemento = new datos{x, y, color, nullptr};
  if (ultimo != nullptr) {
    recorre = ultimo;
    elemento->ant = recorre;
  }
  ultimo = elemento;
  historial_es_nodo.push_back(true);
  cambios_almacen++;
}

void push1(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  elemento1 = new datos1{x1, y1, x2, y2, nullptr};
  if (ultimo1 != nullptr) {
    recorre1 = ultimo1;
    elemento1->ant = recorre1;
  }
  ultimo1 = elemento1;
  historial_es_nodo.push_back(false);
  cambios_almacen++;
}

void elimina() {
  while (ultimo != nullptr) {
    // The link is read before the delete, since the record is gone afterwards.
    recorre = ultimo->ant;
    delete ultimo;
    ultimo = recorre;
  }
  while (ultimo1 != nullptr) {
    recorre1 = ultimo1->ant;
    delete ultimo1;
    ultimo1 = recorre1;
  }
  for (auto& fila : matriz_adyacencia)
    for (auto& celda : fila) celda = 0;
  for (auto& fila : matriz_FNC)
    for (auto& celda : fila) celda = 0;
  // A clause row's worth: with at most 30 nodes nothing reads further.
  for (int v = 0; v < fnc_columnas; v++) vreduce[v] = 0;
  nnodos = 0;
  noincid = 0;
  historial_es_nodo.clear();
  bloqueado = false;
  // Counts on instead of returning to zero, so emptying the store shows as a change too.
  cambios_almacen++;
}

const std::vector<bool>& historial_almacen() {
  return historial_es_nodo;
}

void fija_bloqueo(bool b) {
  // Setting the state it already has must not count as a change.
  if (b == bloqueado) return;
  bloqueado = b;
  cambios_almacen++;
}

bool bloqueo_almacen() {
  return bloqueado;
}

void pop() {
  // Labels count down as the walk goes from newest to oldest: 3 nodes get 3, 2, 1.
  std::int16_t no_nodos = nnodos;
  char etiqueta[7];
  for (recorre = ultimo; recorre != nullptr; recorre = recorre->ant) {
    setcolor(0);
    if (recorre->color != -1) {
      setfillstyle(1, recorre->color);
      fillellipse(recorre->x, recorre->y, 17, 17);
    } else {
      circle(recorre->x, recorre->y, 17);
    }
    itoa(no_nodos, etiqueta, 10);
    outtextxy(recorre->x - 7, recorre->y - 5, etiqueta);
    no_nodos--;
  }
}

void pop1() {
  for (recorre1 = ultimo1; recorre1 != nullptr; recorre1 = recorre1->ant) {
    setcolor(0);
    line(recorre1->x1, recorre1->y1, recorre1->x2, recorre1->y2);
  }
}
