#include "colouring/adyacencia.h"

#include <cassert>

#include "graph/almacen.h"

void limpia() {
  for (int y = 0; y < max_nodos; y++)
    for (int x = 0; x < max_nodos; x++) matriz_adyacencia[y][x] = 0;
}

int esta_cerca(int x1, int y1, int x2, int y2) {
  return x1 + 40 > x2 && x1 - 40 < x2 && y1 + 40 > y2 && y1 - 40 < y2 ? 1 : 0;
}

// Walks the node stack from the newest record, so the most recently placed
// of several near nodes wins.
std::int16_t nodo_cerca(int x, int y) {
  std::int16_t no_nodo = nnodos - 1;
  std::int16_t nodo = ningun_nodo;
  for (recorre = ultimo; recorre != nullptr && nodo == ningun_nodo; recorre = recorre->ant) {
    if (esta_cerca(recorre->x, recorre->y, x, y) == 1) nodo = no_nodo;
    no_nodo--;
  }
  return nodo;
}

void encuentra_adyacencia(int x1, int y1, int x2, int y2) {
  const std::int16_t nodo1 = nodo_cerca(x1, y1);
  const std::int16_t nodo2 = nodo_cerca(x2, y2);
  if (nodo1 == ningun_nodo || nodo2 == ningun_nodo || nodo1 == nodo2) return;
  assert(nodo1 < max_nodos && nodo2 < max_nodos && "the editor refuses a 31st node");
  if (nodo1 < nodo2)
    matriz_adyacencia[nodo1][nodo2] = 1;
  else
    matriz_adyacencia[nodo2][nodo1] = 1;
}

Adyacencia adyacencia_dibujada() {
  Adyacencia unidos{};
  for (int i = 0; i < nnodos; i++)
    for (int j = i + 1; j < nnodos; j++)
      if (matriz_adyacencia[i][j] == 1) {
        unidos[i] |= std::uint32_t{1} << j;
        unidos[j] |= std::uint32_t{1} << i;
      }
  return unidos;
}
