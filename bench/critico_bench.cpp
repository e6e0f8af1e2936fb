// The Colorea command on refused drawings, where it also works out and draws
// the part that needs five colours (colouring/critico.h): the 23-node
// Mycielski graph, whose part is all of it; five mutually joined nodes after
// 25 others; random drawings of 30 nodes just past the four-colour threshold;
// and the refused drawings of every family of the colouring benchmark.
//
// The whole command is timed as a press on the Colorea button runs it:
// Proceso on a device whose one reading is that press, so the button, the
// solver, the failure picture, the message and the red part are all in; the
// run ends at the next reading. The part's search alone is timed from the
// drawing's adjacency. Per graph the median of 7 runs, taken in rounds over
// the family; per family the median
// and the worst graph, the smallest and largest part, and which graph is the
// slowest. The goal: the worst whole command under 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/familias.h"
#include "bench/medida.h"
#include "colouring/critico.h"
#include "platform/scripted_device.h"
#include "shell/proceso.h"
#include "shell_base/interfaz.h"

namespace {

bool refusado(const Grafo& g) {
  dibuja(g);
  ObtenFNC();
  return !dsatur();
}

std::vector<Familia> refusados() {
  std::vector<Familia> f;
  f.push_back({"the 23-node Mycielski graph", {mycielski(mycielski(ciclo(5)))}});

  std::mt19937 rng(1111);
  Familia pasado{"random, 30 nodes, 110 to 119 pairs", {}};
  for (int k = 0; pasado.grafos.size() < 60; k++) {
    const Grafo g = aleatorio(30, 110 + k % 10, rng);
    if (refusado(g)) pasado.grafos.push_back(g);
  }
  f.push_back(pasado);

  for (const Familia& suya : corpus()) {
    Familia nuestra{suya.nombre, {}};
    for (const Grafo& g : suya.grafos)
      if (refusado(g)) nuestra.grafos.push_back(g);
    if (!nuestra.grafos.empty()) f.push_back(nuestra);
  }
  return f;
}

// Graphics started once, as the program starts them.
void arranca() {
  static platform::ScriptedDevice inicio{platform::Script{}};
  platform::use_device(&inicio);
  Interfaz();
}

// A press on Colorea, the run ended by the reading after it.
void colorea_por_el_boton() {
  platform::Script guion;
  guion.add_reading({static_cast<std::int16_t>((boton_colorea.xs + boton_colorea.xi) / 2),
                     static_cast<std::int16_t>((boton_colorea.ys + boton_colorea.yi) / 2), 1});
  platform::ScriptedDevice device(guion);
  platform::use_device(&device);
  try {
    Proceso();
  } catch (const platform::ScriptEnded&) {
  }
}

void BM_Orden(benchmark::State& state, Familia familia) {
  for (auto _ : state)
    for (const Grafo& g : familia.grafos) {
      state.PauseTiming();
      dibuja(g);
      state.ResumeTiming();
      colorea_por_el_boton();
    }
  state.counters["graphs"] = static_cast<double>(familia.grafos.size());
}

struct Columna {
  std::vector<double> us;
  std::string celda() const {
    char texto[64];
    const double m = mediana(us) / 1000, peor = *std::max_element(us.begin(), us.end()) / 1000;
    if (us.size() == 1)
      std::snprintf(texto, sizeof texto, "%.2f ms", m);
    else
      std::snprintf(texto, sizeof texto, "%.2f / %.2f ms", m, peor);
    return texto;
  }
};

void tabla(const std::vector<Familia>& familias) {
  constexpr int repeticiones = 7;
  std::printf(
      "\n| refused drawings | graphs | whole Colorea median / worst | the part alone | nodes in "
      "the part |\n"
      "|---|---|---|---|---|\n");
  double peor = 0;
  std::string peor_familia, peores;
  for (const Familia& f : familias) {
    Columna orden, parte;
    int menor = max_nodos, mayor = 0;
    const std::size_t n = f.grafos.size();
    std::vector<std::vector<double>> a(n), b(n);
    std::vector<Nodos> rojos(n);
    // In rounds over the family, so that a stretch of the machine's other
    // work falls on one run of several drawings, not on every run of one.
    for (int r = 0; r < repeticiones; r++)
      for (std::size_t i = 0; i < n; i++) {
        const Grafo& g = f.grafos[i];
        dibuja(g);
        a[i].push_back(microsegundos([&] {
          colorea_por_el_boton();
          return ultimo->color;
        }));
        if (ultimo->color != -1) {
          std::fprintf(stderr, "coloured a refused drawing: %s\n", describe(g).c_str());
          std::exit(1);
        }
        b[i].push_back(
            microsegundos([&] { return rojos[i] = parte_critica(g.nodos, adyacencia_de(g)); }));
      }
    for (std::size_t i = 0; i < n; i++) {
      orden.us.push_back(mediana(a[i]));
      parte.us.push_back(mediana(b[i]));
      menor = std::min(menor, std::popcount(rojos[i]));
      mayor = std::max(mayor, std::popcount(rojos[i]));
    }
    const double peor_aqui = *std::max_element(orden.us.begin(), orden.us.end());
    if (peor_aqui > peor) peor = peor_aqui, peor_familia = f.nombre;
    const std::string nodos = menor == mayor
                                  ? std::to_string(menor)
                                  : std::to_string(menor) + " to " + std::to_string(mayor);
    std::printf("| %s | %zu | %s | %s | %s |\n", f.nombre.c_str(), f.grafos.size(),
                orden.celda().c_str(), parte.celda().c_str(), nodos.c_str());
    const std::size_t k = static_cast<std::size_t>(
        std::max_element(orden.us.begin(), orden.us.end()) - orden.us.begin());
    char linea[256];
    std::snprintf(linea, sizeof linea, "- %s: graph %zu, whole Colorea %.2f ms, the part %.2f ms\n",
                  f.nombre.c_str(), k + 1, orden.us[k] / 1000, parte.us[k] / 1000);
    peores += linea;
  }
  std::printf("\nThe slowest graph of each family:\n%s", peores.c_str());
  std::printf("\nThe worst whole Colorea on a refused drawing: %.2f ms (%s); the goal 1 ms.\n",
              peor / 1000, peor_familia.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  arranca();
  const std::vector<Familia> familias = refusados();
  for (const Familia& f : familias)
    benchmark::RegisterBenchmark(("Colorea refused/" + f.nombre).c_str(), BM_Orden, f)
        ->Unit(benchmark::kMicrosecond);
  return corre_y_despues(argc, argv, [&] { tabla(familias); });
}
