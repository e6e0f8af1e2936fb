#include "colouring/fnc.h"

#include "colouring/adyacencia.h"

// Past 30 nodes the matrices have no room; the editor refuses a 31st node, so
// this only keeps every write inside its array.
static bool cabe(int n) {
  return n >= 0 && n <= max_nodos;
}

void ObtenFNC() {
  limpia();
  for (recorre1 = ultimo1; recorre1 != nullptr; recorre1 = recorre1->ant)
    encuentra_adyacencia(recorre1->x1, recorre1->y1, recorre1->x2, recorre1->y2);
  noincid = 0;
  if (!cabe(nnodos)) return;
  for (int y = 0; y < nnodos; y++)
    for (int x = 0; x < nnodos; x++)
      if (matriz_adyacencia[y][x] == 1) noincid++;
  LlenaMatrizFNC();
}

void LlenaMatrizFNC() {
  const int n = nnodos;
  const int filas = nclausulas();
  if (!cabe(n) || filas > fnc_filas) return;
  for (int y = 0; y < filas; y++) {
    for (int x = 1; x < 4 * n + 1; x++) matriz_FNC[y][x] = -1;
    matriz_FNC[y][0] = 1;
  }
  for (int y = 0, c = 1; y < n; y++, c += 4) {
    for (int x = c; x < c + 4; x++) {
      matriz_FNC[y][x] = 1;
      matriz_FNC[y + n][x] = 0;
    }
  }
  int b = 2 * n;
  for (int y = 0; y < n; y++) {
    for (int x = 0; x < n; x++) {
      if (matriz_adyacencia[y][x] != 1 || b + 4 > fnc_filas) continue;
      for (int z = b, c = 1; z < b + 4; z++, c++) {
        matriz_FNC[z][4 * y + c] = 0;
        matriz_FNC[z][4 * x + c] = 0;
      }
      b += 4;
    }
  }
}
