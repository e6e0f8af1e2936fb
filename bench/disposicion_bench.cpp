// The layout of coloreador-draw (layout/disposicion.h) on the standard
// instances that fit the editor, and what it gives: crossings, lines through
// the circle of a node they do not join, the smallest distance between two
// centres. Then prints the README's table of them, the time the median of
// the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "layout/disposicion.h"
#include "tests/support/instancias.h"

namespace {

void BM_Dispon(benchmark::State& state, const Instancia& i) {
  const Pares p = pares_de(i.grafo);
  Medidas m;
  for (auto _ : state) {
    const Disposicion d = dispon(i.grafo.nodos, p);
    m = mide(d, p);
    benchmark::DoNotOptimize(d.centros.data());
  }
  state.counters["crossings"] = m.cruces;
  state.counters["through"] = m.atraviesan;
  state.counters["closest"] = m.distancia_minima;
}

void tabla(const std::vector<Instancia>& todas) {
  std::printf(
      "\n| graph | nodes | pairs | crossings | lines through a circle | closest centres "
      "| layout time |\n|---|---|---|---|---|---|---|\n");
  for (const Instancia& i : todas) {
    const Pares p = pares_de(i.grafo);
    std::vector<double> ms;
    Medidas m;
    for (int k = 0; k < 5; k++) {
      const auto t0 = std::chrono::steady_clock::now();
      const Disposicion d = dispon(i.grafo.nodos, p);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      m = mide(d, p);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("| %s | %d | %zu | %d | %d | %.0f px | %.0f ms |\n", i.nombre.c_str(),
                i.grafo.nodos, p.size(), m.cruces, m.atraviesan, m.distancia_minima, ms[2]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Instancia> todas = instancias();
  for (const Instancia& i : todas)
    benchmark::RegisterBenchmark(("Dispon/" + i.nombre).c_str(), BM_Dispon, i)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tabla(todas);
}
