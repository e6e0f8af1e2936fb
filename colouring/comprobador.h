// An independent check of what a search claims of clauses.
//
// A clause follows by reverse unit propagation from the clauses held when
// making all of its literals false and propagating unit clauses ends with a
// clause whose every literal is false; such a clause is implied by them, so
// a search that checks each clause it learns before keeping it, and checks
// its refusal as the empty clause, has proved what it says.
//
// A tree of case splits refutes the clauses held when each split names a
// held clause and, under the literals chosen on the way down and unit
// propagation, every literal of that clause is false, or tried and refuted
// below (a conflict by propagation, or a split again), or the image of a
// tried one under a renaming of variables that maps the held clauses onto
// themselves and fixes every literal chosen on the way: the renamed branch
// is refuted just as the tried one.
//
// It shares nothing with the searches it checks: its own store, occurrence
// lists and a plain queue, every clause read in full when one of its literals
// turns false. Slow next to a search, and meant for builds with assertions.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "colouring/formula.h"

// A step of a refutation tree, in depth-first order.
struct PasoRefutacion {
  enum class Tipo : std::uint8_t { parte, prueba, fin };
  Tipo tipo;
  int dato;  // parte: the index of the clause split on; prueba: the literal tried
};

// A renaming of variables: variable v becomes imagen[v], signs kept.
using Renombre = std::vector<int>;

class Comprobador {
 public:
  explicit Comprobador(const Formula& f);  // holds the formula's clauses

  // Holds the clause from now on, as given, without a check.
  void agrega(std::span<const Literal> clausula);
  // Whether the clause follows from those held by reverse unit propagation.
  bool se_deduce(std::span<const Literal> clausula);
  // Whether the tree refutes the clauses held, with the renamings given.
  bool refuta(std::span<const PasoRefutacion> arbol, std::span<const Renombre> simetrias);

 private:
  std::vector<Literal> literales;             // held clauses, back to back
  std::vector<int> inicios{0};                // clause k: [inicios[k], inicios[k + 1])
  std::vector<std::vector<int>> apariciones;  // per literal: the clauses holding it
  std::vector<int> unitarias;                 // clauses of one distinct literal
  bool hay_vacia = false;                     // an empty clause is held
  std::vector<std::int8_t> valor;             // per literal: 1 true, 0 false, -1 neither
  std::vector<Literal> ciertas;               // literals made true in this check

  std::vector<std::vector<Literal>> ordenadas;  // held clauses sorted, for the renamings

  bool hace_cierta(Literal l);      // false when l is false already
  bool revisa(int k);               // false when clause k has every literal false
  bool propaga(std::size_t desde);  // the units of ciertas[desde ..]; false on a conflict
  void deshaz(std::size_t hasta);   // back to the first `hasta` true literals
  bool conserva(const Renombre& r);
  bool parte_refutada(std::span<const PasoRefutacion> arbol, std::size_t& i,
                      std::vector<Literal>& elegidas, std::span<const Renombre> simetrias);
};
