// Reading a graph to draw: DIMACS (`c` comment lines, one `p edge N M` or
// `p col N M` line, then `e I J` lines) or a plain list of pairs `I J`, one a
// line; `#` starts a comment in either. The first line that is neither blank
// nor a `#` comment decides which: `c`, `p` or `e` is DIMACS. Nodes are
// numbered from 1; a list of pairs has as many nodes as its largest number.
// A pair given twice, either way round, is one pair; M is not checked, since
// collections often count each pair twice.
//
// Refused, with the line and what is wrong: more than 30 nodes, a node out of
// range, a node joined to itself, a line that is not of the form, a second p
// line or an e line before it, and DIMACS without a p line.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "layout/disposicion.h"

struct GrafoLeido {
  int nodos = 0;
  Pares pares;  // node indices from 0, a < b, in rising order
};

struct ErrorDeGrafo : std::runtime_error {
  ErrorDeGrafo(int numero, const std::string& problema)
      : std::runtime_error(problema), linea(numero) {}
  int linea;  // from 1
};

GrafoLeido lee_grafo(std::string_view texto);
