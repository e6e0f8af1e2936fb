// Four-colouring of the drawn graph as a clause matrix. Four variables per
// node, v = 4i + k for node index i and colour k (1..4); variable v is column
// v of matriz_FNC and entry v - 1 of vreduce. Column 0 is the clause's status
// (1 active, 0 satisfied); a literal cell holds 1 (positive), 0 (negative),
// -1 (absent) or, once the solver has made it false, -2.
//
// Rows: n at-least-one clauses, n not-all-four clauses, then four clauses per
// joined pair in row-by-row order of matriz_adyacencia. Only the used area
// (clause_count() rows, 4n + 1 columns) is written; every reader derives it
// from nnodos and noincid.
#pragma once

#include <cstdint>

#include "graph/almacen.h"

void ObtenFNC();
void LlenaMatrizFNC();

// 4 * noincid + 2 * nnodos.
inline int clause_count() {
  return 4 * noincid + 2 * nnodos;
}
