// The redraw of the drawing area as the Refresh button and the Colorea
// command do it: the area cleared white (limpia_area_dibujo), every edge
// drawn (pop1), then every node over them (pop), on drawings of 30 nodes
// from the colouring benchmark's layout (centres 100 px across, 55 down).
// The goal is the densest drawing, 435 edges and 30 nodes, under 0.2 ms.
#include <benchmark/benchmark.h>

#include <random>

#include "graph/almacen.h"
#include "platform/screen.h"
#include "shell_base/interfaz.h"
#include "tests/support/grafos.h"

namespace {

void BM_Clear(benchmark::State& state) {
  for (auto _ : state) {
    // Something to clear: a single black pixel keeps the fill from being a no-op.
    putpixel(320, 200, 0);
    limpia_area_dibujo();
  }
}

void BM_ClearAndEdges(benchmark::State& state, Grafo g) {
  dibuja(g);
  for (auto _ : state) {
    limpia_area_dibujo();
    pop1();
  }
  state.counters["edges"] = static_cast<double>(g.aristas.size());
}

// Nodes uncoloured draw as circles, coloured ones (after Colorea) as discs.
void BM_Refresh(benchmark::State& state, Grafo g, bool coloreado) {
  dibuja(g);
  int k = 0;
  if (coloreado)
    for (datos* d = ultimo; d != nullptr; d = d->ant)
      d->color = static_cast<std::int16_t>(1 + k++ % 4);
  for (auto _ : state) {
    limpia_area_dibujo();
    pop1();
    pop();
  }
  state.counters["edges"] = static_cast<double>(g.aristas.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::mt19937 rng(104);
  const Grafo k30 = completo(30);
  const Grafo aleatorio104 = aleatorio(30, 104, rng);
  benchmark::RegisterBenchmark("Clear", BM_Clear)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("ClearAndEdges/435", BM_ClearAndEdges, k30)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Refresh/104 edges", BM_Refresh, aleatorio104, false)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Refresh/435 edges", BM_Refresh, k30, false)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Refresh/435 edges, nodes coloured", BM_Refresh, k30, true)
      ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
