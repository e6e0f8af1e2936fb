/*
 * Turns a drawing into text in three forms: an edge list, the drawing with its pairs on one line,
 * and a CNF formula. Each form works out the adjacency afresh from the drawing it is given and
 * lists the pairs by the same scan, so counts and labels agree. The formula's clauses are first
 * built in a matrix of its own, then written as signed numbers.
 */
#include "colouring/exporta.h"

#include <memory>
#include <utility>
#include <vector>

#include "colouring/adyacencia.h"
#include "colouring/fnc.h"
#include "graph/almacen.h"
#include "graph/archivo_dibujo.h"

namespace {

// The joined pairs by label, in the order of the matrix's pair clauses.
std::vector<std::pair<int, int>> pares_unidos(int n, const Adyacencia& unidos) {
  std::vector<std::pair<int, int>> pares;
  // Starting j at i + 1 reads one half of the symmetric matrix, so a pair is listed once: indices
  // 0 and 2 give 1-3.
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++)
      if ((unidos[i] >> j & 1) != 0) pares.push_back({i + 1, j + 1});
  return pares;
}

// The pairs as comment lines, a dozen to a line.
std::string comentario_de_pares(const std::vector<std::pair<int, int>>& pares) {
  std::string texto;
  for (std::size_t k = 0; k < pares.size(); k++) {
    // Pairs 12, 24 and so on start a new line, which needs its own c to remain a comment.
    if (k % 12 == 0) texto += k == 0 ? "c joined:" : "\nc        ";
    texto += ' ';
    texto += std::to_string(pares[k].first) + "-" + std::to_string(pares[k].second);
  }
  return pares.empty() ? "" : texto + "\n";
}

}  // namespace

std::string texto_col(const Dibujo& d) {
  const int n = static_cast<int>(d.nodos.size());
  const auto pares = pares_unidos(n, adyacencia_de(d));
  std::string texto = "c Joined pairs of a drawing made with Coloreador\n";
  texto += "p edge " + std::to_string(n) + " " + std::to_string(pares.size()) + "\n";
  for (const auto& [i, j] : pares)
    texto += "e " + std::to_string(i) + " " + std::to_string(j) + "\n";
  return texto;
}

std::string texto_dibujo_con_pares(const Dibujo& d) {
  const int n = static_cast<int>(d.nodos.size());
  const auto pares = pares_unidos(n, adyacencia_de(d));
  std::string linea = std::to_string(n) + " nodos, " + std::to_string(pares.size()) + " aristas:";
  for (const auto& [i, j] : pares)
    linea.append(" ").append(std::to_string(i)).append("-").append(std::to_string(j));
  return texto_dibujo(d, linea);
}

std::string texto_cnf(const Dibujo& d) {
  const int n = static_cast<int>(d.nodos.size());
  const Adyacencia unidos = adyacencia_de(d);
  const auto pares = pares_unidos(n, unidos);
  // The rows start uninitialised and llena_clausulas writes only columns 0 to 4n of the rows it
  // counts, so the loops below must stay within those.
  const std::unique_ptr<FilaFNC[]> m(new FilaFNC[fnc_filas]);
  const int filas = llena_clausulas(m.get(), n, unidos);
  std::string texto =
      "c Four-colouring of a drawing made with Coloreador, as its clause matrix.\n"
      "c Variable v = 4i + k (i = 0, 1, ...; k = 1 to 4): node i + 1 has colour k\n"
      "c (1 blue, 2 green, 3 cyan, 4 red). One clause per node that it has some\n"
      "c colour, one per node that it has not all four, then four per joined pair\n"
      "c that its two nodes have not both colour k.\n";
  texto += "c " + std::to_string(n) + " nodes, " + std::to_string(pares.size()) + " joined pairs\n";
  texto += comentario_de_pares(pares);
  texto += "p cnf " + std::to_string(4 * n) + " " + std::to_string(filas) + "\n";
  for (int y = 0; y < filas; y++) {
    // Column 0, the status, is skipped. With two joined nodes, row 0 gives 1 2 3 4 0 and row 4
    // gives -1 -5 0.
    por_literal(m[y], 4 * n + 1, [&](int x) {
      if (m[y][x] != 1) texto += '-';
      texto += std::to_string(x) + " ";
    });
    texto += "0\n";
  }
  return texto;
}
