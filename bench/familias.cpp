/*
 * Generates the graph families the benchmarks run on, and reads and appends graphs kept as text,
 * one a line. corpus passes a single generator with a fixed seed through the random families in
 * turn, so changing the size or order of one also changes the graphs of those after it. The
 * families from files come last and use no random numbers. A malformed line ends the program
 * instead of being skipped.
 */
#include "bench/familias.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Random points, then the shortest pairs first, each kept unless it crosses
// one already kept: close to a triangulation.
Grafo plano(int n, std::mt19937& rng) {
  std::uniform_int_distribution<int> coord(0, 10000);
  std::vector<std::pair<long, long>> p(n);
  for (auto& q : p) q = {coord(rng), coord(rng)};
  // The side of the line from a to b on which c lies, as -1, 0 or 1. Coordinates reach 10000, so
  // the two products differ by at most 200 million, which fits even a 32-bit long.
  auto orient = [&](int a, int b, int c) {
    const long v = (p[b].first - p[a].first) * (p[c].second - p[a].second) -
                   (p[b].second - p[a].second) * (p[c].first - p[a].first);
    return (v > 0) - (v < 0);
  };
  // Two segments cross when each has its ends strictly on opposite sides of the other. Pairs that
  // share a node are let through first, and a zero orientation (three points in line) does not
  // count as a crossing.
  auto se_cruzan = [&](std::pair<int, int> s, std::pair<int, int> t) {
    if (s.first == t.first || s.first == t.second || s.second == t.first || s.second == t.second)
      return false;
    return orient(s.first, s.second, t.first) * orient(s.first, s.second, t.second) < 0 &&
           orient(t.first, t.second, s.first) * orient(t.first, t.second, s.second) < 0;
  };
  std::vector<std::pair<int, int>> pares;
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++) pares.push_back({i, j});
  // The squared length orders pairs as the length would, without roots or rounding.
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
  // The edges were kept shortest first; shuffling makes the order they are listed in independent
  // of their length.
  std::shuffle(g.aristas.begin(), g.aristas.end(), rng);
  return g;
}

int pares_umbral(int n) {
  // 107 pairs for 30 nodes, scaled to n, with the 15 rounding to the nearest: 30 gives 3225 / 30 =
  // 107, and 10 gives 1085 / 30 = 36.
  return (107 * n + 15) / 30;
}

[[noreturn]] void mal_archivo(const std::string& archivo, int linea, const std::string& que) {
  std::fprintf(stderr, "%s:%d: %s\n", archivo.c_str(), linea, que.c_str());
  std::exit(2);
}

// "N nodes: a-b c-d ..." as describe() writes it.
Grafo lee_linea(const std::string& texto, const std::string& archivo, int linea) {
  std::istringstream s(texto);
  Grafo g;
  std::string palabra;
  if (!(s >> g.nodos >> palabra) || palabra != "nodes:" || g.nodos < 0 || g.nodos > max_nodos)
    mal_archivo(archivo, linea, "expected \"N nodes:\" with N from 0 to 30");
  while (s >> palabra) {
    int a, b;
    char guion, resto;
    std::istringstream par(palabra);
    // For "4-2" this reads 4, the dash and 2. Anything left in the word, as in "4-2x", is refused
    // by the extra read, and "4--2" by the test for a negative b.
    if (!(par >> a >> guion >> b) || guion != '-' || par >> resto || a < 0 || b < 0 ||
        a >= g.nodos || b >= g.nodos)
      mal_archivo(archivo, linea, "expected an edge A-B between nodes, got \"" + palabra + "\"");
    g.aristas.push_back({a, b});
  }
  return g;
}

}  // namespace

Grafo umbral_aleatorio(int n, std::mt19937& rng) {
  // The remainder shifts the count by -3 to 3, so 30 nodes get 104 to 110 pairs.
  return aleatorio(n, pares_umbral(n) - 3 + static_cast<int>(rng() % 7), rng);
}

Grafo tipo_mycielski(int n, std::mt19937& rng) {
  // The 5-cycle grows to 11 and then 23 nodes, which is why a smaller n still returns 23. Up to
  // two edges are removed before the growth, so they come from the 23-node graph.
  Grafo g = mycielski(mycielski(ciclo(5)));
  for (int quitar = rng() % 3; quitar > 0; quitar--)
    g.aristas.erase(g.aristas.begin() + rng() % g.aristas.size());
  while (g.nodos < n) agrega_nodo_sin_triangulos(g, rng);
  return g;
}

std::string archivo_adversario(bool coloreable) {
  return std::string(COLOREADOR_BENCH_DIR) +
         (coloreable ? "/adversarial_colourable.txt" : "/adversarial_refused.txt");
}

// A file that cannot be opened gives an empty list, and corpus then leaves that family out.
std::vector<Grafo> lee_grafos(const std::string& archivo) {
  std::ifstream entrada(archivo);
  std::vector<Grafo> grafos;
  if (!entrada) return grafos;
  std::string texto;
  // linea also counts blank and comment lines, so an error message gives the line's true place in
  // the file.
  for (int linea = 1; std::getline(entrada, texto); linea++)
    if (!texto.empty() && texto[0] != '#') grafos.push_back(lee_linea(texto, archivo, linea));
  return grafos;
}

void agrega_grafo(const std::string& archivo, const Grafo& g, const std::string& comentario) {
  std::ofstream salida(archivo, std::ios::app);
  salida << "# " << comentario << '\n' << describe(g) << '\n';
  if (!salida) {
    std::fprintf(stderr, "cannot write %s\n", archivo.c_str());
    std::exit(1);
  }
}

std::vector<Familia> corpus() {
  std::mt19937 rng(4242);
  std::vector<Familia> f;

  Familia umbral{"random, 30 nodes, ~107 pairs", {}};
  // 97 to 117 pairs, centred on 107.
  for (int k = 0; k < 60; k++) umbral.grafos.push_back(aleatorio(30, 97 + k % 21, rng));
  f.push_back(umbral);

  Familia umbral_mixto{"random, 10 to 30 nodes, near the threshold", {}};
  for (int k = 0; k < 60; k++) {
    // n runs through 10 to 30 while the pairs shift by -3 to 3 around the count for that n: k = 0
    // gives 10 nodes and 33 pairs, k = 8 gives 18 nodes and 62.
    const int n = 10 + k % 21;
    umbral_mixto.grafos.push_back(aleatorio(n, pares_umbral(n) - 3 + k % 7, rng));
  }
  f.push_back(umbral_mixto);

  Familia planos{"planar, 20 to 30 nodes", {}};
  for (int k = 0; k < 40; k++) planos.grafos.push_back(plano(20 + k % 11, rng));
  f.push_back(planos);

  // Groetzsch (11 nodes, needs 4), its Mycielskian (23, needs 5), that one less
  // an edge (needs 4 again), and both grown to 29 nodes without triangles.
  Familia myc{"Mycielski-type, 11 to 29 nodes", {}};
  const Grafo grotzsch = mycielski(ciclo(5));
  const Grafo m23 = mycielski(grotzsch);
  myc.grafos.push_back(grotzsch);
  myc.grafos.push_back(m23);
  for (int k = 0; k < 40; k++) {
    Grafo g = m23;
    // Odd k lose an edge and k % 7 sets how many nodes are added. As 2 and 7 share no factor, 14
    // successive k cover every combination of the two.
    if (k % 2 == 1) g.aristas.erase(g.aristas.begin() + rng() % g.aristas.size());
    for (int extra = 0; extra < k % 7; extra++) agrega_nodo_sin_triangulos(g, rng);
    myc.grafos.push_back(g);
  }
  f.push_back(myc);

  Familia k5{"five joined nodes after 25 others", {}};
  for (int k = 0; k < 30; k++) {
    Grafo g = aleatorio(25, 60 + k % 30, rng);
    const Grafo cinco = completo(5, 25);
    // Appending edges does not raise the node count, so it is set by hand to take in the five new
    // nodes.
    g.nodos = 30;
    g.aristas.insert(g.aristas.end(), cinco.aristas.begin(), cinco.aristas.end());
    k5.grafos.push_back(g);
  }
  f.push_back(k5);

  Familia escondida{"a small part needing five hidden in a 4-core of 30", {}};
  for (int k = 0; k < 30; k++) escondida.grafos.push_back(parte_escondida(80 + k % 7, rng));
  f.push_back(escondida);

  Familia grupos{"four groups, 30 nodes, every node of degree 4 or more", {}};
  for (int k = 0; k < 30; k++) grupos.grafos.push_back(cuatro_grupos(80 + k % 7, rng));
  f.push_back(grupos);

  for (bool coloreable : {true, false}) {
    Familia adv{coloreable ? "adversarial, four-colourable" : "adversarial, refused",
                lee_grafos(archivo_adversario(coloreable))};
    if (!adv.grafos.empty()) f.push_back(adv);
  }
  return f;
}
