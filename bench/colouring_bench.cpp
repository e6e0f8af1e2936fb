// The colouring engine against CaDiCaL, in the same process and on the same
// clauses, over graphs of up to 30 nodes in families that stress different
// things: random graphs near the four-colour threshold, planar graphs (always
// colourable, often tight), triangle-free Mycielski graphs (no clique pins
// the colours), and five joined nodes hidden after 25 others.
//
// Ours is timed from a prepared adjacency matrix: LlenaMatrizFNC, the first
// descent and, where it fails, the complete search, as the Colorea command
// runs them. CaDiCaL is timed from a fresh solver: adding the clauses read
// from the same matrix, and solving. After the Google Benchmark runs a table
// gives, per family, the median and worst time of each over its graphs and
// the ratio of ours to CaDiCaL's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cadical.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "colouring/coloreo.h"
#include "tests/colouring/grafos.h"

namespace {

using Clausulas = std::vector<std::vector<int>>;

struct Familia {
  std::string nombre;
  std::vector<Grafo> grafos;
};

// Random points, then the shortest pairs first, each kept unless it crosses
// one already kept: close to a triangulation.
Grafo plano(int n, std::mt19937& rng) {
  std::uniform_int_distribution<int> coord(0, 10000);
  std::vector<std::pair<long, long>> p(n);
  for (auto& q : p) q = {coord(rng), coord(rng)};
  auto orient = [&](int a, int b, int c) {
    const long v = (p[b].first - p[a].first) * (p[c].second - p[a].second) -
                   (p[b].second - p[a].second) * (p[c].first - p[a].first);
    return (v > 0) - (v < 0);
  };
  auto se_cruzan = [&](std::pair<int, int> s, std::pair<int, int> t) {
    if (s.first == t.first || s.first == t.second || s.second == t.first || s.second == t.second)
      return false;
    return orient(s.first, s.second, t.first) * orient(s.first, s.second, t.second) < 0 &&
           orient(t.first, t.second, s.first) * orient(t.first, t.second, s.second) < 0;
  };
  std::vector<std::pair<int, int>> pares;
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++) pares.push_back({i, j});
  auto largo = [&](std::pair<int, int> s) {
    const long dx = p[s.first].first - p[s.second].first;
    const long dy = p[s.first].second - p[s.second].second;
    return dx * dx + dy * dy;
  };
  std::sort(pares.begin(), pares.end(), [&](auto a, auto b) { return largo(a) < largo(b); });
  Grafo g{n, {}};
  for (auto s : pares)
    if (std::none_of(g.aristas.begin(), g.aristas.end(), [&](auto t) { return se_cruzan(s, t); }))
      g.aristas.push_back(s);
  std::shuffle(g.aristas.begin(), g.aristas.end(), rng);
  return g;
}

std::vector<Familia> corpus() {
  std::mt19937 rng(4242);
  std::vector<Familia> f;

  Familia umbral{"random n=30, ~107 pairs", {}};
  for (int k = 0; k < 60; k++) umbral.grafos.push_back(aleatorio(30, 97 + k % 21, rng));
  f.push_back(umbral);

  Familia umbral_mixto{"random n=10..30, threshold", {}};
  for (int k = 0; k < 60; k++) {
    const int n = 10 + k % 21;
    umbral_mixto.grafos.push_back(aleatorio(n, (107 * n + 15) / 30 - 3 + k % 7, rng));
  }
  f.push_back(umbral_mixto);

  Familia planos{"planar n=20..30", {}};
  for (int k = 0; k < 40; k++) planos.grafos.push_back(plano(20 + k % 11, rng));
  f.push_back(planos);

  // Groetzsch (11 nodes, needs 4), its Mycielskian (23, needs 5), that one less
  // an edge (needs 4 again), and both grown to 29 nodes without triangles.
  Familia myc{"Mycielski-type n=11..29", {}};
  const Grafo grotzsch = mycielski(ciclo(5));
  const Grafo m23 = mycielski(grotzsch);
  myc.grafos.push_back(grotzsch);
  myc.grafos.push_back(m23);
  for (int k = 0; k < 40; k++) {
    Grafo g = m23;
    if (k % 2 == 1) g.aristas.erase(g.aristas.begin() + rng() % g.aristas.size());
    for (int extra = 0; extra < k % 7; extra++) agrega_nodo_sin_triangulos(g, rng);
    myc.grafos.push_back(g);
  }
  f.push_back(myc);

  Familia k5{"K5 after 25 others", {}};
  for (int k = 0; k < 30; k++) {
    Grafo g = aleatorio(25, 60 + k % 30, rng);
    const Grafo cinco = completo(5, 25);
    g.nodos = 30;
    g.aristas.insert(g.aristas.end(), cinco.aristas.begin(), cinco.aristas.end());
    k5.grafos.push_back(g);
  }
  f.push_back(k5);
  return f;
}

// The clauses as the freshly built matrix holds them, in DIMACS numbering.
Clausulas clausulas_de_la_matriz() {
  Clausulas c(clause_count());
  for (int y = 0; y < clause_count(); y++)
    for (int x = 1; x <= 4 * nnodos; x++)
      if (matriz_FNC[y][x] == 1 || matriz_FNC[y][x] == 0) c[y].push_back(matriz_FNC[y][x] ? x : -x);
  return c;
}

// The engine on the drawing's adjacency matrix; true when it coloured it.
bool nuestro() {
  LlenaMatrizFNC();
  for (int x = 0; x < 4 * nnodos; x++) vreduce[x] = 1;
  davisputnam(matriz_FNC, vreduce);
  if (vreduce[0] == -1) busqueda_completa(vreduce);
  return vreduce[0] != -1;
}

bool cadical(const Clausulas& clausulas) {
  CaDiCaL::Solver s;
  for (const auto& c : clausulas) {
    for (int l : c) s.add(l);
    s.add(0);
  }
  return s.solve() == 10;
}

template <class F>
double microsegundos(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(f());
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Preparado {
  Grafo g;
  Clausulas clausulas;
};

// Each graph drawn and its adjacency matrix derived once; the timings start from there.
Preparado prepara(const Grafo& g) {
  dibuja(g);
  ObtenFNC();
  return {g, clausulas_de_la_matriz()};
}

void pon_adyacencia(const Grafo& g) {
  dibuja(g);
  ObtenFNC();
}

void BM_Nuestro(benchmark::State& state, Familia familia) {
  for (auto _ : state)
    for (const Grafo& g : familia.grafos) {
      state.PauseTiming();
      pon_adyacencia(g);
      state.ResumeTiming();
      benchmark::DoNotOptimize(nuestro());
    }
  state.counters["graphs"] = static_cast<double>(familia.grafos.size());
}

void BM_Cadical(benchmark::State& state, Familia familia) {
  std::vector<Clausulas> todas;
  for (const Grafo& g : familia.grafos) todas.push_back(prepara(g).clausulas);
  for (auto _ : state)
    for (const auto& c : todas) benchmark::DoNotOptimize(cadical(c));
  state.counters["graphs"] = static_cast<double>(familia.grafos.size());
}

// The densest drawing the editor allows, from the drawn stacks: every one of
// the 435 pairs, no colouring.
void BM_K30ConstruyeYResuelve(benchmark::State& state) {
  dibuja(completo(30));
  for (auto _ : state) {
    ObtenFNC();
    for (int x = 0; x < 4 * nnodos; x++) vreduce[x] = 1;
    davisputnam(matriz_FNC, vreduce);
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

// A whole Colorea command's work: build, solve, paint the drawing area and
// store the colours, as activa_DP does it.
void BM_Colorea(benchmark::State& state, Grafo g) {
  dibuja(g);
  for (auto _ : state) {
    for (datos* d = ultimo; d != nullptr; d = d->ant) d->color = -1;
    activa_DP();
    benchmark::DoNotOptimize(ultimo->color);
  }
}

// Per graph the median of a few runs; per family the median and the worst of those.
void tabla(const std::vector<Familia>& familias) {
  constexpr int repeticiones = 7;
  std::printf("\n%-30s %6s %5s | %10s %10s | %10s %10s | %7s %7s\n", "family", "graphs", "sat",
              "ours med", "ours worst", "cdcl med", "cdcl worst", "med x", "worst x");
  double peor_global = 0;
  for (const Familia& f : familias) {
    std::vector<double> ours, theirs;
    int sat = 0;
    for (const Grafo& g : f.grafos) {
      const Preparado p = prepara(g);
      std::vector<double> a, b;
      bool nuestro_veredicto = false, su_veredicto = false;
      for (int r = 0; r < repeticiones; r++) {
        pon_adyacencia(g);
        a.push_back(microsegundos([&] { return nuestro_veredicto = nuestro(); }));
        b.push_back(microsegundos([&] { return su_veredicto = cadical(p.clausulas); }));
      }
      if (nuestro_veredicto != su_veredicto) {
        std::fprintf(stderr, "verdicts differ on %s\n", describe(g).c_str());
        std::exit(1);
      }
      sat += nuestro_veredicto;
      ours.push_back(mediana(a));
      theirs.push_back(mediana(b));
    }
    const double om = mediana(ours), ow = *std::max_element(ours.begin(), ours.end());
    const double tm = mediana(theirs), tw = *std::max_element(theirs.begin(), theirs.end());
    peor_global = std::max(peor_global, ow);
    std::printf("%-30s %6zu %5d | %8.1fus %8.1fus | %8.1fus %8.1fus | %7.3f %7.3f\n",
                f.nombre.c_str(), f.grafos.size(), sat, om, ow, tm, tw, om / tm, ow / tw);
  }
  std::printf("worst of ours over every family: %.1f us (x = ours / CaDiCaL)\n", peor_global);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Familia> familias = corpus();
  for (const Familia& f : familias) {
    benchmark::RegisterBenchmark(("Nuestro/" + f.nombre).c_str(), BM_Nuestro, f)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("CaDiCaL/" + f.nombre).c_str(), BM_Cadical, f)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("K30ConstruyeYResuelve", BM_K30ConstruyeYResuelve)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Colorea/K30", BM_Colorea, completo(30))
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Colorea/cuatro_partes_30", BM_Colorea, cuatro_partes())
      ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tabla(familias);
  return 0;
}
