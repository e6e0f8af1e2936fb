// The complete search that takes over when the first descent (solver.h) ends
// on an empty clause. It reads the clauses of the current drawing (rebuilt
// from matriz_adyacencia, nnodos and noincid, which the descent left alone)
// and decides them exactly: where a four-colouring exists it writes a model
// into vred[0 .. 4n-1] (exactly one colour true per node) and returns true;
// where none exists it leaves vred[0] at the failure marker -1 and returns
// false. Decisions are undone through a trail, never by copying.
#pragma once

#include <cstdint>

bool busqueda_completa(std::int8_t* vred);
