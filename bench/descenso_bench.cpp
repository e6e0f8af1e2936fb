// The parts of a Colorea that come before the complete search, one by one, on
// every drawing of the benchmark's families: the adjacency and clause matrix
// from the drawn stacks (ObtenFNC), the clause matrix alone (LlenaMatrizFNC),
// the first descent on a freshly built matrix (davisputnam, which reads its
// index from the cells), and the matrix and descent in one as Colorea runs
// them (llena_y_desciende).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/familias.h"
#include "colouring/fnc.h"
#include "colouring/solver.h"

namespace {

// Per drawing, `prepara` untimed after the drawing, then `parte` timed: the
// family's total per iteration, by the clock around each part alone, since
// pausing the library's timer costs more than these parts take.
template <void (*prepara)(), void (*parte)()>
void BM_Parte(benchmark::State& state, Familia familia) {
  for (auto _ : state) {
    double segundos = 0;
    for (const Grafo& g : familia.grafos) {
      dibuja(g);
      prepara();
      const auto t0 = std::chrono::steady_clock::now();
      parte();
      segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetIterationTime(segundos);
  }
  state.counters["graphs"] = static_cast<double>(familia.grafos.size());
}

void nada() {}

void prepara_descenso() {
  ObtenFNC();
  for (int x = 0; x < 4 * nnodos; x++) vreduce[x] = 1;
}

void descenso() {
  benchmark::DoNotOptimize(davisputnam(matriz_FNC, vreduce));
}

void llena_y_descenso() {
  benchmark::DoNotOptimize(llena_y_desciende());
}

}  // namespace

int main(int argc, char** argv) {
  for (const Familia& f : corpus()) {
    const auto registra = [&f](const std::string& parte, auto medida) {
      benchmark::RegisterBenchmark((parte + "/" + f.nombre).c_str(), medida, f)
          ->Unit(benchmark::kMicrosecond)
          ->UseManualTime();
    };
    registra("ObtenFNC", BM_Parte<nada, ObtenFNC>);
    registra("LlenaMatrizFNC", BM_Parte<ObtenFNC, LlenaMatrizFNC>);
    registra("davisputnam", BM_Parte<prepara_descenso, descenso>);
    registra("llena_y_desciende", BM_Parte<ObtenAdyacencia, llena_y_descenso>);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
}
