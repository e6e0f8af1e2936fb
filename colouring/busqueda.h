// A conflict-driven clause-learning search over clauses handed in directly
// (formula.h): it decides them exactly, taking back any decision. It knows
// nothing of graphs or colours; completo.h puts four-colouring to it.
//
// Each call builds the whole search afresh and keeps nothing. In builds with
// assertions every clause it learns is checked by reverse unit propagation
// against the clauses it came from (comprobador.h) before it is kept, a
// refusal is checked as the empty clause, and a model against every clause:
// a wrong one aborts.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "colouring/formula.h"

struct OpcionesBusqueda {
  // Per variable, empty or one for each: a head start in the order of decisions.
  std::span<const double> adelanto;
  // Sees every learnt clause as it is learnt, its asserting literal first.
  std::function<void(std::span<const Literal>)> al_aprender;
};

// Whether the clauses of f can all hold at once. Where they can, and `modelo`
// is not null, leaves there one value per variable under which they do.
bool busca_modelo(const Formula& f, std::vector<bool>* modelo,
                  const OpcionesBusqueda& opciones = {});
