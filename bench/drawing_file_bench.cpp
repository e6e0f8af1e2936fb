// Saving a drawing as coloreador FILE does after every change: the compact
// drawing script composed from the drawing taken from the store, then written atomically (a
// temporary file beside FILE, flushed, synced to the disk, renamed over it);
// against the same bytes written and renamed without the sync, on the largest
// drawing the editor allows, 30 nodes and all 435 pairs joined. The files go
// to the current folder, so the sync's figure is that folder's disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "graph/almacen.h"
#include "graph/archivo_dibujo.h"
#include "graph/dibujo.h"
#include "platform/atomic_file.h"

namespace {

// Centres 100 px across and 55 down; each edge's clicks a few pixels off the
// centres, so that no two share an x or a y.
void treinta_unidos() {
  elimina();
  const auto x = [](int i) { return static_cast<std::int16_t>(50 + 100 * (i % 6)); };
  const auto y = [](int i) { return static_cast<std::int16_t>(50 + 55 * (i / 6)); };
  for (int i = 0; i < max_nodos; i++) {
    push(x(i), y(i), -1);
    nnodos++;
  }
  for (int a = 0; a < max_nodos; a++)
    for (int b = a + 1; b < max_nodos; b++)
      push1(static_cast<std::int16_t>(x(a) - 3), static_cast<std::int16_t>(y(a) - 2),
            static_cast<std::int16_t>(x(b) + 3), static_cast<std::int16_t>(y(b) + 2));
}

std::string texto() {
  return texto_dibujo(dibujo_del_almacen());
}

void BM_Compose(benchmark::State& state) {
  treinta_unidos();
  for (auto _ : state) benchmark::DoNotOptimize(texto());
  state.counters["bytes"] = static_cast<double>(texto().size());
}

void BM_WriteSynced(benchmark::State& state) {
  treinta_unidos();
  const std::string t = texto();
  for (auto _ : state)
    if (const std::string problem = platform::write_file_atomically("dibujo-bench.txt", t);
        !problem.empty())
      state.SkipWithError(problem.c_str());
  std::filesystem::remove("dibujo-bench.txt");
}

// The reference: the same temporary file and rename, with no fsync.
void BM_WriteUnsynced(benchmark::State& state) {
  treinta_unidos();
  const std::string t = texto();
  for (auto _ : state) {
    std::FILE* f = std::fopen(".dibujo-bench.txt.tmp", "wb");
    if (f == nullptr || std::fwrite(t.data(), 1, t.size(), f) != t.size() || std::fclose(f) != 0 ||
        std::rename(".dibujo-bench.txt.tmp", "dibujo-bench.txt") != 0)
      state.SkipWithError("cannot write in the current folder");
  }
  std::filesystem::remove("dibujo-bench.txt");
}

// What one change costs the program: compose and write, synced.
void BM_ComposeAndWriteSynced(benchmark::State& state) {
  treinta_unidos();
  for (auto _ : state)
    if (const std::string problem = platform::write_file_atomically("dibujo-bench.txt", texto());
        !problem.empty())
      state.SkipWithError(problem.c_str());
  std::filesystem::remove("dibujo-bench.txt");
}

}  // namespace

BENCHMARK(BM_Compose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteSynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteUnsynced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeAndWriteSynced)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
