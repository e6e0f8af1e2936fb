#include "colouring/fnc.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "colouring/adyacencia.h"

void ObtenFNC() {
  ObtenAdyacencia();
  LlenaMatrizFNC();
}

void ObtenAdyacencia() {
  limpia();
  encuentra_adyacencias();
  assert(nnodos >= 0 && nnodos <= max_nodos);
  noincid = 0;
  for (int y = 0; y < nnodos; y++)
    noincid = static_cast<std::int16_t>(noincid + std::popcount(fila_de_adyacencia(y)));
}

void LlenaMatrizFNC() {
  llena_clausulas(matriz_FNC);
}

namespace {

// Rows 0 .. filas-1 of m for n nodes, the pair clauses in row-by-row order of
// the cells (y, x) for which bit x of unidos(y) is set; al_par(y, x) is told
// each. The bits of a row are taken lowest first, so a row's pairs cost no
// guess of which cells are joined.
template <class Unidos, class AlPar>
void llena(FilaFNC* m, int n, int filas, Unidos unidos, AlPar al_par) {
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
    for (std::uint32_t fila = unidos(y); fila != 0; fila &= fila - 1) {
      const int x = std::countr_zero(fila);
      assert(b + 4 <= filas);
      for (int z = b, c = 1; z < b + 4; z++, c++) {
        m[z][4 * y + c] = 0;
        m[z][4 * x + c] = 0;
      }
      al_par(y, x);
      b += 4;
    }
  }
}

}  // namespace

void llena_clausulas(FilaFNC* m) {
  llena(m, nnodos, nclausulas(), fila_de_adyacencia, [](int, int) {});
}

void llena_clausulas(FilaFNC* m, ParFNC* pares) {
  llena(m, nnodos, nclausulas(), fila_de_adyacencia, [&](int y, int x) {
    *pares++ = {static_cast<std::int8_t>(y), static_cast<std::int8_t>(x)};
  });
}

int llena_clausulas(FilaFNC* m, int n, const Adyacencia& unidos) {
  int pares = 0;
  for (int i = 0; i < n; i++) pares += std::popcount(unidos[i]);
  const int filas = 2 * n + 4 * (pares / 2);
  llena(
      m, n, filas,
      [&](int y) {
        const auto hasta_n = static_cast<std::uint32_t>((std::uint64_t{1} << n) - 1);
        return unidos[y] & hasta_n & ~((std::uint32_t{2} << y) - 1);
      },
      [](int, int) {});
  return filas;
}
