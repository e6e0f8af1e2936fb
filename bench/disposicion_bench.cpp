// The layout of coloreador-draw (layout/disposicion.h) on the standard
// instances, the named graphs with a known crossing number and the families
// that can be drawn without a crossing (tests/support/instancias.h), beside
// networkx's Kamada-Kawai layout of the same graphs scaled to the same area,
// made in the same run by Debian's python3 with networkx and numpy. Per
// graph: crossings (on the lines from centre to centre) against the known
// optimum and against Kamada-Kawai's, lines through the circle of a node
// they do not join, the closest two centres, the layout's time (the median
// of the runs). Prints the README's table, then how often Kamada-Kawai
// crosses less. `--benchmark_filter=none` prints the table alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "layout/disposicion.h"
#include "tests/support/instancias.h"

namespace {

struct Caso {
  std::string nombre;
  Grafo grafo;
  int optimo;  // the known crossing number, or -1
};

std::vector<Caso> casos() {
  std::vector<Caso> todos;
  for (const Instancia& i : instancias()) todos.push_back({i.nombre, i.grafo, -1});
  for (const Figura& f : con_cruces()) todos.push_back({f.nombre, f.grafo, f.cruces});
  for (const Figura& f : planos()) todos.push_back({f.nombre, f.grafo, 0});
  std::mt19937 rng(8128);
  for (int k = 0; k < 6; k++) {
    const Grafo g = plano_al_azar(30, k % 2 ? 0.8 : 1.0, rng);
    todos.push_back({"random, drawn without crossings " + std::to_string(k + 1) + " (" +
                         std::to_string(g.nodos) + ")",
                     g, 0});
  }
  for (const int m : {45, 60, 90}) {
    todos.push_back(
        {"random, 30 nodes, " + std::to_string(m) + " pairs", aleatorio(30, m, rng), -1});
  }
  todos.push_back({"K30", completo(30), -1});
  return todos;
}

long orienta(Punto p, Punto q, Punto r) {
  return static_cast<long>(q.x - p.x) * (r.y - p.y) - static_cast<long>(q.y - p.y) * (r.x - p.x);
}
int signo(long v) {
  return (v > 0) - (v < 0);
}

int cruces(const Pares& pares, const std::vector<Punto>& c) {
  int n = 0;
  for (std::size_t e = 0; e < pares.size(); e++)
    for (std::size_t f = e + 1; f < pares.size(); f++) {
      const auto [a, b] = pares[e];
      const auto [u, w] = pares[f];
      if (a == u || a == w || b == u || b == w) continue;
      n += signo(orienta(c[a], c[b], c[u])) * signo(orienta(c[a], c[b], c[w])) < 0 &&
           signo(orienta(c[u], c[w], c[a])) * signo(orienta(c[u], c[w], c[b])) < 0;
    }
  return n;
}

// Kamada-Kawai's layouts of all the graphs at once, each scaled to the
// area where the layout puts centres (x 22 to 618, y 46 to 308); empty when
// python3 with networkx cannot be run.
std::vector<std::vector<Punto>> kamada_kawai(const std::vector<Caso>& todos) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto grafos = dir / "disposicion_bench_graphs.txt", guion = dir / "disposicion_bench_kk.py",
             salida = dir / "disposicion_bench_kk.txt";
  {
    std::ofstream g(grafos);
    for (const Caso& c : todos) {
      g << c.grafo.nodos;
      for (const auto& [a, b] : pares_de(c.grafo)) g << ' ' << a << ' ' << b;
      g << '\n';
    }
    std::ofstream(guion) << R"(import sys
import networkx as nx
for line in open(sys.argv[1]):
    v = [int(t) for t in line.split()]
    g = nx.Graph()
    g.add_nodes_from(range(v[0]))
    g.add_edges_from(zip(v[1::2], v[2::2]))
    pos = nx.kamada_kawai_layout(g) if v[0] > 1 else {i: (0.0, 0.0) for i in range(v[0])}
    xs = [pos[i][0] for i in range(v[0])]
    ys = [pos[i][1] for i in range(v[0])]
    def scale(t, lo, hi, a, b):
        return (a + b) / 2 if hi - lo < 1e-12 else a + (t - lo) / (hi - lo) * (b - a)
    print(' '.join('%d %d' % (round(scale(x, min(xs), max(xs), 22, 618)),
                              round(scale(y, min(ys), max(ys), 46, 308))) for x, y in zip(xs, ys)))
)";
  }
  const std::string orden =
      "/usr/bin/python3 " + guion.string() + " " + grafos.string() + " > " + salida.string();
  std::vector<std::vector<Punto>> hechos;
  if (std::system(orden.c_str()) != 0) return hechos;
  std::ifstream s(salida);
  std::string linea;
  while (std::getline(s, linea)) {
    std::istringstream l(linea);
    std::vector<Punto> c;
    for (int x, y; l >> x >> y;)
      c.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    hechos.push_back(c);
  }
  return hechos;
}

void BM_Dispon(benchmark::State& state, const Caso& c) {
  const Pares p = pares_de(c.grafo);
  for (auto _ : state) {
    const Disposicion d = dispon(c.grafo.nodos, p);
    benchmark::DoNotOptimize(d.centros.data());
  }
}

void tabla(const std::vector<Caso>& todos) {
  const auto kk = kamada_kawai(todos);
  if (kk.size() != todos.size())
    std::printf("\n(no Kamada-Kawai: /usr/bin/python3 with networkx and numpy is needed)\n");
  std::printf(
      "\n| graph | nodes | pairs | crossings | known optimum | Kamada-Kawai | lines through a "
      "circle | closest centres | layout time |\n|---|---|---|---|---|---|---|---|---|\n");
  int peores = 0, con_kk = 0;
  double mas_lento = 0;
  for (std::size_t i = 0; i < todos.size(); i++) {
    const Caso& c = todos[i];
    const Pares p = pares_de(c.grafo);
    std::vector<double> ms;
    Disposicion d;
    for (int k = 0; k < 3; k++) {
      const auto t0 = std::chrono::steady_clock::now();
      d = dispon(c.grafo.nodos, p);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    mas_lento = std::max(mas_lento, ms[1]);
    const Medidas m = mide(d, p);
    const int nuestros = cruces(p, d.centros);
    std::string suyos = "-";
    if (kk.size() == todos.size()) {
      const int k = cruces(p, kk[i]);
      suyos = std::to_string(k);
      con_kk++;
      peores += nuestros > k;
    }
    std::printf("| %s | %d | %zu | %d | %s | %s | %d | %.0f px | %.0f ms |\n", c.nombre.c_str(),
                c.grafo.nodos, p.size(), nuestros,
                c.optimo < 0 ? "-" : std::to_string(c.optimo).c_str(), suyos.c_str(), m.atraviesan,
                m.distancia_minima, ms[1]);
  }
  std::printf("\nKamada-Kawai crosses less on %d of %d graphs; the slowest layout takes %.0f ms.\n",
              peores, con_kk, mas_lento);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Caso> todos = casos();
  for (const Caso& c : todos)
    benchmark::RegisterBenchmark(("Dispon/" + c.nombre).c_str(), BM_Dispon, c)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tabla(todos);
}
