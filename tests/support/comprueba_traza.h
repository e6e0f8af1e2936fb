// A checker of colouring traces that knows only the texts: the trace as
// JSON Lines, the clauses as DIMACS CNF, the pairs as DIMACS p edge. It
// shares nothing with the engine or the tracer, and replays every step on
// values of its own: a propagation's clause is unit on its literal, a
// decision follows its level's rule, a conflict's clause is false, a
// backtrack takes back exactly what came after its decision, a learnt clause
// follows by unit propagation, and the end is what Colorea did.
#pragma once

#include <string>
#include <vector>

struct FinEsperado {
  bool coloreado = false;
  std::vector<int> colores;  // by label, when coloreado and `exactos`
  std::vector<int> parte;    // labels of the part to blame, when not coloreado
  bool exactos = true;       // false: only the verdict is Colorea's (the clause search)
};

// Empty when the trace holds; else the first step that does not, and why.
std::string fallo_de_traza(const std::string& jsonl, const std::string& cnf, const std::string& col,
                           const FinEsperado& fin);
