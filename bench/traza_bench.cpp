// The step view's costs (colouring/traza.h, shell/pasos.h): building the
// trace of a drawing at level 1 (what Colorea runs, with Colorea's own
// search again for its outcome, and the part to blame of a refusal) and at
// level 3 (the clause search), and drawing one step of it, on every family
// of the colouring benchmark, the adversarial ones included, whose slowest
// drawings are the worst case. The solver as Colorea runs it (nuestro) is
// timed on the same drawings as the reference: the engine itself is the one
// Colorea runs with or without the view, so the ratio is what the trace adds.
//
// Per graph the median of 5 runs; per family the median and the worst. The
// drawn step is every tenth step of the level-1 trace, each drawn over the
// main screen, the median of 3 draws. Goals: the worst trace under 20 ms, the worst step under 1
// ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/familias.h"
#include "bench/medida.h"
#include "colouring/traza.h"
#include "platform/scripted_device.h"
#include "shell/pasos.h"
#include "shell_base/interfaz.h"

namespace {

void arranca() {
  static platform::ScriptedDevice inicio{platform::Script{}};
  platform::use_device(&inicio);
  Interfaz();
}

struct Columna {
  std::vector<double> us;
  double peor() const { return *std::max_element(us.begin(), us.end()); }
  std::string celda() const {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.3f / %.3f ms", mediana(us) / 1000, peor() / 1000);
    return texto;
  }
};

void BM_Traza(benchmark::State& state, Familia familia, Nivel nivel) {
  std::vector<Dibujo> dibujos;
  for (const Grafo& g : familia.grafos) dibujos.push_back(como_dibujo(g));
  for (auto _ : state)
    for (const Dibujo& d : dibujos) benchmark::DoNotOptimize(traza_de(d, nivel).pasos.size());
  state.counters["graphs"] = static_cast<double>(dibujos.size());
}

void tabla(const std::vector<Familia>& familias) {
  constexpr int repeticiones = 5;
  std::printf(
      "\n| family | graphs | solver (reference) | trace, level 1 | ratio | steps, worst | "
      "trace, level 3 | one step drawn |\n|---|---|---|---|---|---|---|---|\n");
  double peor_traza = 0, peor_paso = 0;
  std::string donde_traza, donde_paso;
  const platform::SavedScreen fondo = platform::save_screen();
  for (const Familia& f : familias) {
    Columna solver, uno, tres, paso;
    std::size_t pasos = 0;
    for (const Grafo& g : f.grafos) {
      const Dibujo d = como_dibujo(g);
      std::vector<double> a, b, c;
      for (int r = 0; r < repeticiones; r++) {
        dibuja(g);
        ObtenFNC();
        a.push_back(microsegundos([] { return nuestro(); }));
        b.push_back(microsegundos([&] { return traza_de(d, Nivel::descenso).pasos.size(); }));
        c.push_back(microsegundos([&] { return traza_de(d, Nivel::clausulas).pasos.size(); }));
      }
      solver.us.push_back(mediana(a));
      uno.us.push_back(mediana(b));
      tres.us.push_back(mediana(c));
      const Traza t = traza_de(d, Nivel::descenso);
      const Recorrido r(t);
      pasos = std::max(pasos, t.pasos.size());
      for (std::size_t k = 0; k <= t.pasos.size(); k += 10) {
        std::vector<double> veces;
        for (int r2 = 0; r2 < 3; r2++)
          veces.push_back(microsegundos([&] {
            dibuja_paso(d, t, r, static_cast<int>(k), fondo);
            return k;
          }));
        paso.us.push_back(mediana(veces));
      }
    }
    if (uno.peor() > peor_traza) peor_traza = uno.peor(), donde_traza = f.nombre;
    if (paso.peor() > peor_paso) peor_paso = paso.peor(), donde_paso = f.nombre;
    std::printf("| %s | %zu | %s | %s | %.1f | %zu | %s | %s |\n", f.nombre.c_str(),
                f.grafos.size(), solver.celda().c_str(), uno.celda().c_str(),
                mediana(uno.us) / mediana(solver.us), pasos, tres.celda().c_str(),
                paso.celda().c_str());
    std::fflush(stdout);
  }
  std::printf(
      "\nThe worst trace at level 1: %.2f ms (%s), goal 20 ms; the worst step drawn: %.3f ms "
      "(%s), goal 1 ms.\n",
      peor_traza / 1000, donde_traza.c_str(), peor_paso / 1000, donde_paso.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  arranca();
  const std::vector<Familia> familias = corpus();
  for (const Familia& f : familias) {
    benchmark::RegisterBenchmark(("trace level 1/" + f.nombre).c_str(), BM_Traza, f,
                                 Nivel::descenso)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("trace level 3/" + f.nombre).c_str(), BM_Traza, f,
                                 Nivel::clausulas)
        ->Unit(benchmark::kMicrosecond);
  }
  return corre_y_despues(argc, argv, [&] { tabla(familias); });
}
