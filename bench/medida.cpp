/*
 * Runs four-colouring solvers on the graph in the store and checks their answers against each
 * other. The solvers work through shared globals: the adjacency and clause matrices, vreduce, the
 * node records and color_dsatur. A graph must therefore be drawn and its matrices derived before
 * any of them runs, and the colours are checked before another graph replaces them. cadical is the
 * exception, as it works on clauses copied out beforehand.
 */
#include "bench/medida.h"

#include <algorithm>
#include <cadical.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/dsatur.h"
#include "colouring/coloreo.h"
#include "colouring/critico.h"

namespace {

int color_dsatur[max_nodos];  // what the last dsatur() found, colours 0 to 3

[[noreturn]] void falla(const Grafo& g, const std::string& que) {
  std::fprintf(stderr, "%s on %s\n", que.c_str(), describe(g).c_str());
  std::exit(1);
}

void comprueba_coloreo(const Grafo& g, const std::vector<int>& color, const char* quien) {
  const std::string fallo = fallo_de_coloreo(g, color);
  if (!fallo.empty()) falla(g, std::string(quien) + ": " + fallo);
}

}  // namespace

// A cell of 1 stands for the variable and 0 for its negation; other values mean it is not in the
// clause. Variables start at 1 because 0 ends a clause in DIMACS: a 0 in column 6 becomes -6.
Clausulas clausulas_de_la_matriz() {
  Clausulas c(nclausulas());
  for (int y = 0; y < nclausulas(); y++)
    for (int x = 1; x <= 4 * nnodos; x++)
      if (matriz_FNC[y][x] == 1 || matriz_FNC[y][x] == 0) c[y].push_back(matriz_FNC[y][x] ? x : -x);
  return c;
}

bool colorea_entero() {
  // Clears the colours of the previous run, so that the newest record tells whether this one
  // painted.
  for (datos* d = ultimo; d != nullptr; d = d->ant) d->color = -1;
  activa_DP();
  const bool pinta = ultimo == nullptr || ultimo->color != -1;
  // The part to blame, which the command works out after the refused picture.
  if (!pinta) benchmark::DoNotOptimize(parte_critica(nnodos, adyacencia_dibujada()));
  return pinta;
}

bool nuestro() {
  llena_y_desciende();
  // A -1 in the first cell marks a descent that found no colouring. With no nodes the cell is not
  // consulted and the verdict is true.
  if (vreduce[0] == -1) busqueda_completa(vreduce);
  return nnodos == 0 || vreduce[0] != -1;
}

bool cadical(const Clausulas& clausulas) {
  CaDiCaL::Solver s;
  for (const auto& c : clausulas) {
    for (int l : c) s.add(l);
    s.add(0);
  }
  // 10 is the solver's code for satisfiable.
  return s.solve() == 10;
}

bool dsatur() {
  std::uint32_t vecinos[max_nodos] = {};
  // Only the cells above the diagonal are read, and each edge is entered for both its nodes.
  for (int i = 0; i < nnodos; i++)
    for (int j = i + 1; j < nnodos; j++)
      if (matriz_adyacencia[i][j] == 1) vecinos[i] |= 1u << j, vecinos[j] |= 1u << i;
  return dsatur_cuatro(nnodos, vecinos, color_dsatur);
}

void comprueba_veredicto(const Grafo& g, const char* quien, bool suyo, bool referencia) {
  if (suyo != referencia)
    falla(g, std::string(quien) + (suyo ? " coloured" : " refused") + ", DSATUR " +
                 (referencia ? "coloured" : "refused"));
}

void comprueba_colores(const Grafo& g) {
  std::vector<int> referencia(g.nodos), pintado(g.nodos);
  // dsatur counts colours from 0, while the check takes them from 1.
  for (int i = 0; i < g.nodos; i++) referencia[i] = color_dsatur[i] + 1;
  int i = g.nodos;
  // The records run from the newest node back, so the vector is filled from its end.
  for (const datos* d = ultimo; d != nullptr && i > 0; d = d->ant) pintado[--i] = d->color;
  comprueba_coloreo(g, referencia, "DSATUR");
  comprueba_coloreo(g, colores(g.nodos), "solver");
  comprueba_coloreo(g, pintado, "Colorea");
}

namespace {

// The smallest of `veces` whole Coloreas on g as `reloj` times them; the
// verdict is checked against the DSATUR reference.
template <class Reloj>
Tiempo menor_de(const Grafo& g, int veces, Reloj reloj) {
  dibuja(g);
  ObtenFNC();
  bool pinta = false;
  double menor = 1e18;
  for (int r = 0; r < veces; r++)
    menor = std::min(menor, reloj([&] { return pinta = colorea_entero(); }));
  const bool referencia = dsatur();
  comprueba_veredicto(g, "Colorea", pinta, referencia);
  if (referencia) comprueba_colores(g);
  return {menor, pinta};
}

}  // namespace

Tiempo mide_colorea(const Grafo& g, int veces) {
  return menor_de(g, veces, [](auto f) { return microsegundos(f); });
}

double mide_colorea_cpu(const Grafo& g, int veces) {
  return menor_de(g, veces, [](auto f) { return microsegundos_cpu(f); }).us;
}

double mediana(std::vector<double> v) {
  // v is a copy, so the caller's order is kept. It must not be empty, and an even count gives the
  // upper middle value: 1, 2, 3, 4 gives 3.
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
