// The drawing's joined pairs and clause matrix as text, in the DIMACS forms
// that graph colouring tools and SAT solvers read. Both first rebuild the
// adjacency and the clause matrix from the graph store, as Colorea and FNC do.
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

std::string texto_col();
std::string texto_cnf();
