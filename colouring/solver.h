// The first descent of the solver, working on matriz_FNC in place: unit
// propagation (reduce), a success test, an empty-clause test, then one
// decision that sets the first remaining literal's variable true, and a
// recursive call. It never undoes a decision; on an empty clause it writes the
// failure marker -1 into vred[0]. The counts come from nnodos and noincid.
//
// The caller sets vreduce[0 .. 4n-1] to 1 first. After a success every entry
// holds the value propagation gave its variable, or 1.
#pragma once

#include <cstdint>

#include "graph/almacen.h"

using FilaFNC = std::int8_t[fnc_columnas];

void sustituye(std::int16_t TF, std::int16_t x, FilaFNC* mFNC);
void reduce(FilaFNC* mFNC, std::int8_t* vred);
std::int8_t* davisputnam(FilaFNC* mFNC, std::int8_t* vred);
