// What the benchmark times, each on a graph already drawn into the store
// (dibuja) with its adjacency matrix derived (ObtenFNC), as the program has
// them when Colorea is pressed:
// - colorea_entero, the whole command: activa_DP builds the matrix, solves,
//   paints the drawing area and stores the colours or draws the refused
//   picture, and on a refusal the part to blame is worked out (its red
//   drawing, a few lines and circles, left out);
// - nuestro, our solver alone: LlenaMatrizFNC, the first descent and, where
//   it fails, the complete search;
// - cadical, from a fresh solver: the same clauses added, and solved;
// - dsatur, the reference: neighbour sets read from the adjacency matrix, and
//   the branch and bound.
// Each returns its verdict, true when four colours suffice. The checks stop
// the program, naming the graph, on a verdict that differs from DSATUR's or
// a colouring that two joined nodes share a colour in (by the graph's own
// edge list).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <vector>

#include "tests/support/grafos.h"

using Clausulas = std::vector<std::vector<int>>;

// The clauses as the freshly built matrix holds them, in DIMACS numbering.
Clausulas clausulas_de_la_matriz();

bool colorea_entero();
bool nuestro();
bool cadical(const Clausulas& clausulas);
bool dsatur();

void comprueba_veredicto(const Grafo& g, const char* quien, bool suyo, bool referencia);
// After a four-colourable g's last colorea_entero or nuestro, and its last
// dsatur: the colours painted in the node records, the solver's vector and
// the reference's.
void comprueba_colores(const Grafo& g);

// The whole Colorea on g, drawn first: the smallest of `veces` runs, and the
// verdict, checked against the DSATUR reference.
struct Tiempo {
  double us;
  bool coloreable;
};
Tiempo mide_colorea(const Grafo& g, int veces);
// The same in this thread's CPU time, which the machine's other work hardly
// changes: the smallest of `veces` runs, in microseconds.
double mide_colorea_cpu(const Grafo& g, int veces);

template <class F>
double microsegundos(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(f());
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// The CPU time this thread spends in f, in microseconds.
template <class F>
double microsegundos_cpu(F&& f) {
  timespec t0, t1;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  benchmark::DoNotOptimize(f());
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
  return (t1.tv_sec - t0.tv_sec) * 1e6 + (t1.tv_nsec - t0.tv_nsec) / 1e3;
}

double mediana(std::vector<double> v);

// Runs the benchmarks registered so far, then `despues` (the table a program
// prints below them); what main returns: 1 on an argument the benchmark
// library does not know.
template <class F>
int corre_y_despues(int argc, char** argv, F despues) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  despues();
  return 0;
}
