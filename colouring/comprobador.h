// An independent check of the clauses a search derives. A clause follows by
// reverse unit propagation from the clauses held when making all of its
// literals false and propagating unit clauses ends with a clause whose every
// literal is false; such a clause is implied by them, so a search that
// checks each clause it learns before keeping it, and checks its refusal as
// the empty clause, has proved what it says.
//
// It shares nothing with the searches it checks: its own store, occurrence
// lists and a plain queue, every clause read in full when one of its literals
// turns false. Slow next to a search, and meant for builds with assertions.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "colouring/formula.h"

class Comprobador {
 public:
  explicit Comprobador(const Formula& f);  // holds the formula's clauses

  // Holds the clause from now on, as given, without a check.
  void agrega(std::span<const Literal> clausula);
  // Whether the clause follows from those held by reverse unit propagation.
  bool se_deduce(std::span<const Literal> clausula);

 private:
  std::vector<Literal> literales;             // held clauses, back to back
  std::vector<int> inicios{0};                // clause k: [inicios[k], inicios[k + 1])
  std::vector<std::vector<int>> apariciones;  // per literal: the clauses holding it
  std::vector<int> unitarias;                 // clauses of one distinct literal
  bool hay_vacia = false;                     // an empty clause is held
  std::vector<std::int8_t> valor;             // per literal: 1 true, 0 false, -1 neither
  std::vector<Literal> ciertas;               // literals made true in this check

  bool hace_cierta(Literal l);  // false when l is false already
  bool revisa(int k);           // false when clause k has every literal false
};
