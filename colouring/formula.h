// Clauses handed to a search as plain data: variables 0 .. variables() - 1,
// literal 2v standing for variable v true and 2v + 1 for it false. A clause
// may be empty, may repeat a literal or hold both of a variable's literals.
#pragma once

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <span>
#include <vector>

using Literal = int;

constexpr Literal positivo(int v) {
  return 2 * v;
}
constexpr Literal negativo(int v) {
  return 2 * v + 1;
}
constexpr int variable(Literal l) {
  return l >> 1;
}
constexpr Literal negada(Literal l) {
  return l ^ 1;
}

class Formula {
 public:
  explicit Formula(int variables) : nvars(variables) {}
  // Room for that many clauses and literals, so that agrega allocates nothing.
  Formula(int variables, int clausulas, int literales) : nvars(variables) {
    seguidos.reserve(literales);
    fines.reserve(clausulas);
  }

  void agrega(std::span<const Literal> clausula) {
    assert(std::all_of(clausula.begin(), clausula.end(),
                       [&](Literal l) { return l >= 0 && variable(l) < nvars; }));
    seguidos.insert(seguidos.end(), clausula.begin(), clausula.end());
    fines.push_back(static_cast<int>(seguidos.size()));
  }
  void agrega(std::initializer_list<Literal> clausula) {
    agrega(std::span<const Literal>(clausula.begin(), clausula.size()));
  }

  int variables() const { return nvars; }
  int clausulas() const { return static_cast<int>(fines.size()); }
  int literales() const { return static_cast<int>(seguidos.size()); }
  std::span<const Literal> clausula(int k) const {
    const int inicio = k == 0 ? 0 : fines[k - 1];
    return {seguidos.data() + inicio, static_cast<std::size_t>(fines[k] - inicio)};
  }

 private:
  int nvars;                      // variables 0 .. nvars - 1
  std::vector<Literal> seguidos;  // every clause's literals, back to back
  std::vector<int> fines;         // clause k ends where clause k + 1 starts
};
