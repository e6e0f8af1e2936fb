// The colouring engine against two peers in the same process, over graphs of
// up to 30 nodes in families that stress different things: random graphs near
// the four-colour threshold, planar graphs (always colourable, often tight),
// triangle-free Mycielski graphs (no clique pins the colours), five joined
// nodes hidden after 25 others, a small part that needs five colours hidden
// in a 4-core, four groups joined only across them, and the worst drawings
// the adversarial search has found (bench/adversarial_*.txt). The peers:
// CaDiCaL given the same clauses, and a plain DSATUR branch and bound on the
// adjacency (bench/dsatur.h), the reference for an exact method that sees
// the graph.
//
// What each is timed on is in bench/medida.h. After the Google Benchmark runs
// the figures table is printed as the README shows it: per graph the median
// of 7 runs (taken in rounds over the family), per family the median and the worst graph, the
// graphs on which a peer beat ours or ours took more than twice the better peer, and which graph is
// the slowest; every verdict is checked against DSATUR's and every colouring against the edge list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/familias.h"
#include "bench/medida.h"
#include "colouring/coloreo.h"

namespace {

// A solver that starts from the drawn graph's adjacency matrix.
void BM_DesdeAdyacencia(benchmark::State& state, Familia familia, bool (*resuelve)()) {
  for (auto _ : state)
    for (const Grafo& g : familia.grafos) {
      state.PauseTiming();
      dibuja(g);
      ObtenFNC();
      state.ResumeTiming();
      benchmark::DoNotOptimize(resuelve());
    }
  state.counters["graphs"] = static_cast<double>(familia.grafos.size());
}

void BM_Cadical(benchmark::State& state, Familia familia) {
  std::vector<Clausulas> todas;
  for (const Grafo& g : familia.grafos) {
    dibuja(g);
    ObtenFNC();
    todas.push_back(clausulas_de_la_matriz());
  }
  for (auto _ : state)
    for (const auto& c : todas) benchmark::DoNotOptimize(cadical(c));
  state.counters["graphs"] = static_cast<double>(familia.grafos.size());
}

// The densest drawing the editor allows, from the drawn stacks: every one of
// the 435 pairs, no colouring.
void BM_K30ConstruyeYResuelve(benchmark::State& state) {
  dibuja(completo(30));
  for (auto _ : state) {
    ObtenAdyacencia();
    llena_y_desciende();
    if (vreduce[0] == -1) busqueda_completa(vreduce);
    benchmark::DoNotOptimize(vreduce[0]);
  }
}

// Four groups of 8, 8, 7 and 7 nodes, every pair across groups joined: the
// densest graph of 30 nodes that four colours suffice for (337 pairs).
Grafo cuatro_partes() {
  Grafo g{30, {}};
  for (int a = 0; a < 30; a++)
    for (int b = a + 1; b < 30; b++)
      if (a % 4 != b % 4) g.aristas.push_back({a, b});
  return g;
}

void BM_Colorea(benchmark::State& state, Grafo g) {
  dibuja(g);
  for (auto _ : state) benchmark::DoNotOptimize(colorea_entero());
}

struct Columna {
  std::vector<double> us;  // per graph, the median of its runs
  std::string celda() const {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.0f / %.0f µs", mediana(us),
                  *std::max_element(us.begin(), us.end()));
    return texto;
  }
};

// Graphs on which the peer's median beat ours.
int gana(const Columna& suya, const Columna& nuestra) {
  int n = 0;
  for (std::size_t i = 0; i < suya.us.size(); i++) n += suya.us[i] < nuestra.us[i];
  return n;
}

// Graphs on which ours took more than twice the better of the two peers.
int mas_del_doble(const Columna& nuestra, const Columna& una, const Columna& otra) {
  int n = 0;
  for (std::size_t i = 0; i < nuestra.us.size(); i++)
    n += nuestra.us[i] > 2 * std::min(una.us[i], otra.us[i]);
  return n;
}

// The family's slowest graph for the whole Colorea, by its place (from 0).
std::size_t el_mas_lento(const Columna& c) {
  return static_cast<std::size_t>(std::max_element(c.us.begin(), c.us.end()) - c.us.begin());
}

void tabla(const std::vector<Familia>& familias) {
  constexpr int repeticiones = 7;
  std::printf(
      "\n| family | graphs | four-colourable | whole Colorea | ours | CaDiCaL | DSATUR | a peer "
      "faster than ours | ours over twice the better peer "
      "|\n|---|---|---|---|---|---|---|---|---|\n");
  std::string peores;
  double peor = 0;
  std::string peor_familia;
  for (const Familia& f : familias) {
    Columna entero, ours, theirs, referencia;
    int coloreables = 0;
    const std::size_t n = f.grafos.size();
    std::vector<Clausulas> clausulas(n);
    for (std::size_t i = 0; i < n; i++) {
      dibuja(f.grafos[i]);
      ObtenFNC();
      clausulas[i] = clausulas_de_la_matriz();
    }
    std::vector<std::vector<double>> a(n), b(n), c(n), d(n);
    // In rounds over the family, so that a stretch of the machine's other
    // work falls on one run of several graphs, not on every run of one.
    for (int r = 0; r < repeticiones; r++)
      for (std::size_t i = 0; i < n; i++) {
        const Grafo& g = f.grafos[i];
        dibuja(g);
        ObtenFNC();
        bool v_entero = false, v_nuestro = false, v_cadical = false, v_dsatur = false;
        a[i].push_back(microsegundos([&] { return v_entero = colorea_entero(); }));
        b[i].push_back(microsegundos([&] { return v_nuestro = nuestro(); }));
        c[i].push_back(microsegundos([&] { return v_cadical = cadical(clausulas[i]); }));
        d[i].push_back(microsegundos([&] { return v_dsatur = dsatur(); }));
        comprueba_veredicto(g, "Colorea", v_entero, v_dsatur);
        comprueba_veredicto(g, "our solver", v_nuestro, v_dsatur);
        comprueba_veredicto(g, "CaDiCaL", v_cadical, v_dsatur);
        if (v_dsatur) comprueba_colores(g);
        if (r == 0) coloreables += v_dsatur;
      }
    for (std::size_t i = 0; i < n; i++) {
      entero.us.push_back(mediana(a[i]));
      ours.us.push_back(mediana(b[i]));
      theirs.us.push_back(mediana(c[i]));
      referencia.us.push_back(mediana(d[i]));
    }
    const double peor_aqui = *std::max_element(entero.us.begin(), entero.us.end());
    if (peor_aqui > peor) peor = peor_aqui, peor_familia = f.nombre;
    std::printf("| %s | %zu | %d | %s | %s | %s | %s | CaDiCaL on %d, DSATUR on %d | %d |\n",
                f.nombre.c_str(), f.grafos.size(), coloreables, entero.celda().c_str(),
                ours.celda().c_str(), theirs.celda().c_str(), referencia.celda().c_str(),
                gana(theirs, ours), gana(referencia, ours),
                mas_del_doble(ours, theirs, referencia));
    const std::size_t k = el_mas_lento(entero);
    char linea[320];
    std::snprintf(linea, sizeof linea,
                  "- %s: graph %zu (%d nodes, %zu pairs), whole Colorea %.0f µs, ours %.0f, "
                  "CaDiCaL %.0f, DSATUR %.0f\n",
                  f.nombre.c_str(), k + 1, f.grafos[k].nodos, f.grafos[k].aristas.size(),
                  entero.us[k], ours.us[k], theirs.us[k], referencia.us[k]);
    peores += linea;
  }
  std::printf("\nThe slowest graph of each family for the whole Colorea:\n%s", peores.c_str());
  std::printf("\nThe worst whole Colorea over every family: %.0f µs (%s).\n", peor,
              peor_familia.c_str());
  auto entero = [&](const Grafo& g) {
    dibuja(g);
    std::vector<double> t;
    for (int r = 0; r < repeticiones; r++) t.push_back(microsegundos(colorea_entero));
    return mediana(t);
  };
  std::printf(
      "A whole Colorea on thirty mutually joined nodes: %.0f µs; on the densest four-colourable "
      "drawing of 30 nodes (337 pairs): %.0f µs.\n",
      entero(completo(30)), entero(cuatro_partes()));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Familia> familias = corpus();
  for (const Familia& f : familias) {
    benchmark::RegisterBenchmark(("Nuestro/" + f.nombre).c_str(), BM_DesdeAdyacencia, f, nuestro)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("CaDiCaL/" + f.nombre).c_str(), BM_Cadical, f)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("DSATUR/" + f.nombre).c_str(), BM_DesdeAdyacencia, f, dsatur)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("K30ConstruyeYResuelve", BM_K30ConstruyeYResuelve)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Colorea/K30", BM_Colorea, completo(30))
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Colorea/cuatro_partes_30", BM_Colorea, cuatro_partes())
      ->Unit(benchmark::kMicrosecond);
  return corre_y_despues(argc, argv, [&] { tabla(familias); });
}
