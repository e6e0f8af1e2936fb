// The first descent of the solver, working on matriz_FNC in place. sustituye
// gives one variable a value in every active row; reduce makes one pass of
// unit propagation over the rows in order. davisputnam is a chain of
// activations, each a reduce pass, a success test, an empty-clause test and
// one decision that sets the first remaining literal's variable true; it never
// undoes a decision, and on an empty clause writes the failure marker -1 into
// vred[0]. The counts come from nnodos and noincid.
//
// The descent comes in two forms. The reference, davisputnam_por_pasadas, is
// the rule as written: activations that each make full passes over the
// matrix with reduce and sustituye. davisputnam, which the program runs,
// replays the same passes over an index of the matrix and must leave exactly
// the cells and entries the reference leaves; the tests hold it to that on
// random graphs and on arbitrary matrices.
//
// The caller sets vreduce[0 .. 4n-1] to 1 first. After a success every entry
// holds the value propagation gave its variable, or 1.
//
// llena_y_desciende is LlenaMatrizFNC, vreduce set to 1 and davisputnam on
// matriz_FNC in one: the index comes from the pairs as the rows are written,
// instead of being read back from the cells (in builds with assertions it is
// read back too, and the two must agree).
#pragma once

#include <cstdint>

#include "colouring/fnc.h"

void sustituye(std::int16_t TF, std::int16_t x, FilaFNC* mFNC);
void reduce(FilaFNC* mFNC, std::int8_t* vred);
std::int8_t* davisputnam_por_pasadas(FilaFNC* mFNC, std::int8_t* vred);
std::int8_t* davisputnam(FilaFNC* mFNC, std::int8_t* vred);
std::int8_t* llena_y_desciende();
