// Four-colouring put to the clause search (busqueda.h): the clauses of the
// clause matrix, the four colours' symmetry broken, a head start for the
// most joined nodes, and the model read back as colours.
#include "colouring/completo.h"

#include <bit>
#include <cassert>
#include <vector>

#include "colouring/busqueda.h"

namespace {

// Variable 4i + k - 1 stands for node i having colour k (1..4).
constexpr int variable_de(int nodo, int color) {
  return 4 * nodo + color - 1;
}

// The four colours are interchangeable, so any colouring can be renamed to
// give the colours in order of first use along some order of the nodes: each
// node then has a colour at most one above every colour before it. The order
// starts with a clique grown greedily, each time taking the candidate joined
// to most of the remaining candidates, whose members get the colours 1, 2, ...
// as unit facts, so a node joined to four of them has no colour left at level
// 0. A clique of two, all that a triangle-free graph has, leaves colours 3 and
// 4 to swap: there the other nodes follow, most joined to those before them
// first, and a node may have colour 4 only if one before it has colour 3.
void rompe_simetria(Formula& f, const Adyacencia& unidos, int n) {
  auto mas_unido = [&](std::uint32_t entre, std::uint32_t a_estos) {
    int mejor = -1, mejor_grado = -1;
    for (std::uint32_t resto = entre; resto != 0; resto &= resto - 1) {
      const int a = std::countr_zero(resto);
      const int grado = std::popcount(unidos[a] & a_estos);
      if (grado > mejor_grado) mejor = a, mejor_grado = grado;
    }
    return mejor;
  };
  const std::uint32_t todos = (std::uint32_t{1} << n) - 1;
  std::uint32_t candidatos = todos, ordenados = 0;
  int clique = 0;
  for (; candidatos != 0 && clique < 4; clique++) {
    const int mejor = mas_unido(candidatos, candidatos);
    f.agrega({positivo(variable_de(mejor, clique + 1))});
    candidatos &= unidos[mejor];
    ordenados |= std::uint32_t{1} << mejor;
  }
  if (clique != 2) return;
  std::array<Literal, max_nodos> clausula;  // colour 3 on one before, or not colour 4 here
  int previos = 0;
  while (ordenados != todos) {
    const int v = mas_unido(todos & ~ordenados, ordenados);
    clausula[previos] = negativo(variable_de(v, 4));
    f.agrega(std::span(clausula.data(), previos + 1));
    clausula[previos++] = positivo(variable_de(v, 3));
    ordenados |= std::uint32_t{1} << v;
  }
}

}  // namespace

Adyacencia adyacencia_dibujada() {
  Adyacencia unidos{};
  for (int i = 0; i < nnodos; i++)
    for (int j = i + 1; j < nnodos; j++)
      if (matriz_adyacencia[i][j] == 1) {
        unidos[i] |= std::uint32_t{1} << j;
        unidos[j] |= std::uint32_t{1} << i;
      }
  return unidos;
}

// The clauses of the clause matrix, in its row order: some colour and not
// all four per node, then "not both colour k" per joined pair.
bool cuatro_coloreable(int n, const Adyacencia& unidos, std::int16_t* colores) {
  assert(n >= 0 && n <= max_nodos);
  int pares = 0;
  for (int i = 0; i < n; i++) pares += std::popcount(unidos[i]);
  pares /= 2;
  // Beside the matrix's clauses, up to four facts or n clauses of up to n literals.
  Formula f(4 * n, 2 * n + 4 * pares + n, 8 * n + 8 * pares + n * (n + 1) / 2 + 4);
  for (Literal (*signo)(int) : {positivo, negativo})
    for (int i = 0; i < n; i++)
      f.agrega({signo(variable_de(i, 1)), signo(variable_de(i, 2)), signo(variable_de(i, 3)),
                signo(variable_de(i, 4))});
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++)
      if (unidos[i] >> j & 1)
        for (int k = 1; k <= 4; k++)
          f.agrega({negativo(variable_de(i, k)), negativo(variable_de(j, k))});
  rompe_simetria(f, unidos, n);
  // Until conflicts say otherwise, the most joined nodes are decided first, as
  // one colours a map by hand; a small start, soon outweighed by the bumps.
  std::vector<double> adelanto(4 * n);
  for (int v = 0; v < 4 * n; v++) adelanto[v] = 0.01 * std::popcount(unidos[v / 4]);
  std::vector<bool> modelo;
  if (!busca_modelo(f, &modelo, {adelanto, {}})) return false;
  // Every node has a true colour: its at-least-one clause holds.
  for (int i = 0; colores != nullptr && i < n; i++) {
    int color = 4;
    while (!modelo[variable_de(i, color)]) color--;
    colores[i] = static_cast<std::int16_t>(color);
  }
  return true;
}

bool busqueda_completa(std::int8_t* vred) {
  std::int16_t colores[max_nodos];
  if (!cuatro_coloreable(nnodos, adyacencia_dibujada(), colores)) {
    vred[0] = -1;
    return false;
  }
  for (int i = 0; i < nnodos; i++)
    for (int k = 1; k <= 4; k++) vred[variable_de(i, k)] = k == colores[i] ? 1 : 0;
  return true;
}
