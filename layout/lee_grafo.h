// Reading a graph to draw: DIMACS (`c` comment lines, one `p edge N M` or
// `p col N M` line, then `e I J` lines) or a plain list of pairs `I J`, one a
// line; `#` starts a comment in either, and a comment may hold any byte. The
// first line that is neither blank nor a `#` comment decides which: `c`, `p`
// or `e` is DIMACS. Nodes are
// numbered from 1; a list of pairs has as many nodes as its largest number.
// A pair given twice, either way round, is one pair; M is not checked, since
// collections often count each pair twice.
//
// Refused, with the line and what is wrong: more than 30 nodes (saying how
// many the graph has), a node out of range, a node joined to itself, a line
// that is not of the form, a second p line or an e line before it; and, with
// no line, a text of comments and blank lines only. Words quoted in errors are
// cut to a few dozen bytes.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "layout/disposicion.h"

// A graph file is read up to this size: 30 nodes need a few kilobytes.
constexpr std::size_t max_bytes_grafo = 16 * 1024 * 1024;

struct GrafoLeido {
  int nodos = 0;
  Pares pares;  // node indices from 0, a < b, in rising order
};

struct ErrorDeGrafo : std::runtime_error {
  ErrorDeGrafo(int numero, const std::string& problema)
      : std::runtime_error(problema), linea(numero) {}
  int linea;  // from 1; 0 when the text as a whole is wrong
};

GrafoLeido lee_grafo(std::string_view texto);
