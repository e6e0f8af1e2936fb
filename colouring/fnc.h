// Four-colouring of the drawn graph as a clause matrix. Four variables per
// node, v = 4i + k for node index i and colour k (1..4); variable v is column
// v of matriz_FNC and entry v - 1 of vreduce. Column 0 is the clause's status
// (1 active, 0 satisfied); a literal cell holds 1 (positive), 0 (negative),
// -1 (absent) or, once the solver has made it false, -2.
//
// Rows: n at-least-one clauses, n not-all-four clauses, then four clauses per
// joined pair in row-by-row order of matriz_adyacencia. Only the used area
// (nclausulas() rows, 4n + 1 columns) is written; every reader derives it
// from nnodos and noincid, which the builder counts itself; with at most 30
// nodes (the editor refuses a 31st) everything fits.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "colouring/adyacencia.h"
#include "graph/almacen.h"

using FilaFNC = std::int8_t[fnc_columnas];

// ObtenAdyacencia then LlenaMatrizFNC.
void ObtenFNC();
// The pairs into matriz_adyacencia from the drawn stacks, and noincid counted.
void ObtenAdyacencia();
void LlenaMatrizFNC();
// What LlenaMatrizFNC writes into matriz_FNC, written into m.
void llena_clausulas(FilaFNC* m);

// The cell (y, x) of matriz_adyacencia behind four pair rows.
struct ParFNC {
  std::int8_t y, x;
};
// As llena_clausulas(m), and pares[p] the pair whose clauses are rows
// 2n + 4p .. 2n + 4p + 3: room for noincid of them.
void llena_clausulas(FilaFNC* m, ParFNC* pares);
// The same rows for the graph of nodes 0 .. n-1 joined as `unidos` says,
// touching no global; returns how many there are.
int llena_clausulas(FilaFNC* m, int n, const Adyacencia& unidos);

// 4 * noincid + 2 * nnodos.
inline int nclausulas() {
  return 4 * noincid + 2 * nnodos;
}

// Calls f(x) for every column x from 1 while x < columnas whose cell in `fila`
// holds a literal (0 or more), in rising order. A row is mostly -1, so the
// cells are tested eight at a time by their sign bits.
template <class F>
void por_literal(const std::int8_t* fila, int columnas, F f) {
  static_assert(std::endian::native == std::endian::little);
  int x = 1;
  for (; x + 8 <= columnas; x += 8) {
    std::uint64_t celdas;
    std::memcpy(&celdas, fila + x, 8);
    for (std::uint64_t signos = ~celdas & 0x8080808080808080u; signos != 0; signos &= signos - 1)
      f(x + std::countr_zero(signos) / 8);
  }
  for (; x < columnas; x++)
    if (fila[x] >= 0) f(x);
}
