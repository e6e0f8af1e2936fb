// A conflict-driven clause-learning search over clauses handed in directly
// (formula.h): it decides them exactly, taking back any decision. It knows
// nothing of graphs or colours; completo.h puts four-colouring to it.
//
// busca_modelo builds the whole search afresh and keeps nothing.
// BusquedaPorTramos keeps one search and runs it a number of conflicts at a
// time, taking up where it stopped, so that a caller may share its time with
// another method; it may be given assumptions, literals held true before any
// decision, and then names the assumptions a refusal rests on. In builds with
// assertions every clause it learns is checked by reverse unit propagation
// against the clauses it came from (comprobador.h) before it is kept, a
// refusal is checked as the clause that not all of the failed assumptions
// hold (the empty clause when none is given), and a model against every
// clause: a wrong one aborts.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "colouring/formula.h"

struct OpcionesBusqueda {
  // Per variable, empty or one for each: a head start in the order of
  // decisions, read when the search is built.
  std::span<const double> adelanto;
  // Sees every learnt clause as it is learnt, its asserting literal first.
  std::function<void(std::span<const Literal>)> al_aprender;
};

// Whether the clauses of f can all hold at once. Where they can, and `modelo`
// is not null, leaves there one value per variable under which they do.
bool busca_modelo(const Formula& f, std::vector<bool>* modelo,
                  const OpcionesBusqueda& opciones = {});

enum class Resultado { modelo, sin_modelo, sin_decidir };

class BusquedaPorTramos {
 public:
  // f must outlive the search.
  explicit BusquedaPorTramos(const Formula& f, const OpcionesBusqueda& opciones = {},
                             std::span<const Literal> supuestos = {});
  ~BusquedaPorTramos();
  BusquedaPorTramos(const BusquedaPorTramos&) = delete;
  BusquedaPorTramos& operator=(const BusquedaPorTramos&) = delete;

  // Goes on for at most max_conflictos more conflicts: modelo where the
  // clauses and the assumptions can all hold at once, sin_modelo where they
  // cannot, sin_decidir where the conflicts ran out first. Once decided it
  // answers the same again.
  Resultado avanza(long max_conflictos);
  // After modelo: the value of variable v.
  bool es_verdadera(int v) const;
  // After sin_modelo: assumptions that the clauses refute together, the one
  // found false first; none where the clauses alone have no model.
  std::span<const Literal> supuestos_fallidos() const;

 private:
  struct Motor;
  const Formula* formula;
  std::unique_ptr<Motor> motor;
};
