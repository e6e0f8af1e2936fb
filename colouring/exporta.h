// A drawing's joined pairs and clause matrix as text, in the DIMACS forms
// that graph colouring tools and SAT solvers read. Both work the pairs out
// from the drawing as Colorea and FNC do, and touch no global: the store and
// the live matrices stay as they are.
//
// texto_col: one comment line, `p edge N M` (nodes, joined pairs), then
// `e i j` per pair with the labels shown on screen (1-based), i < j, ordered
// by i then j.
// texto_cnf: comment lines naming the variables, the node count and the
// joined pairs; `p cnf V C` with V = 4 * nodes and C the matrix's rows; then
// one clause a line in the matrix's row order, its literals in column order
// (v for a 1, -v for a 0), each line ending in 0. With no node: `p cnf 0 0`.
#pragma once

#include <string>

#include "graph/dibujo.h"

std::string texto_col(const Dibujo& d);
// The drawing file (graph/archivo_dibujo.h) with the pairs on its second
// line, so that it reads as a graph too: `# 5 nodos, 6 aristas: 1-2 1-3 ...`.
std::string texto_dibujo_con_pares(const Dibujo& d);
std::string texto_cnf(const Dibujo& d);
