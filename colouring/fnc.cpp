#include "colouring/fnc.h"

#include <cassert>
#include <cstring>

#include "colouring/adyacencia.h"

void ObtenFNC() {
  limpia();
  encuentra_adyacencias();
  assert(nnodos >= 0 && nnodos <= max_nodos);
  noincid = 0;
  for (int y = 0; y < nnodos; y++)
    for (int x = 0; x < nnodos; x++)
      if (matriz_adyacencia[y][x] == 1) noincid++;
  LlenaMatrizFNC();
}

void LlenaMatrizFNC() {
  llena_clausulas(matriz_FNC);
}

void llena_clausulas(FilaFNC* m) {
  const int n = nnodos;
  const int filas = nclausulas();
  assert(n >= 0 && n <= max_nodos && filas <= fnc_filas);
  // With 30 nodes the rows' used cells lie back to back: one fill for all.
  if (4 * n + 1 == fnc_columnas)
    std::memset(m, -1, sizeof(FilaFNC) * filas);
  else
    for (int y = 0; y < filas; y++) std::memset(&m[y][1], -1, 4 * n);
  for (int y = 0; y < filas; y++) m[y][0] = 1;
  for (int y = 0, c = 1; y < n; y++, c += 4) {
    for (int x = c; x < c + 4; x++) {
      m[y][x] = 1;
      m[y + n][x] = 0;
    }
  }
  int b = 2 * n;
  for (int y = 0; y < n; y++) {
    for (int x = 0; x < n; x++) {
      if (matriz_adyacencia[y][x] != 1) continue;
      assert(b + 4 <= filas);
      for (int z = b, c = 1; z < b + 4; z++, c++) {
        m[z][4 * y + c] = 0;
        m[z][4 * x + c] = 0;
      }
      b += 4;
    }
  }
}
