// Graphs for the colouring tests and benchmarks, drawn into the graph store as
// the editor leaves them: nnodos nodes far apart, each edge clicked exactly on
// the two node centres. Also the whole engine as the Colorea command runs it,
// and a colouring checker that knows only the graph's own edge list.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "colouring/completo.h"
#include "colouring/fnc.h"
#include "colouring/solver.h"
#include "graph/almacen.h"
#include "graph/dibujo.h"

struct Grafo {
  int nodos = 0;
  std::vector<std::pair<int, int>> aristas;  // node indices, in drawing order
};

// Centres 100 px apart across and 55 down: no point is near two nodes.
inline std::int16_t centro_x(int i) {
  return static_cast<std::int16_t>(50 + 100 * (i % 6));
}
inline std::int16_t centro_y(int i) {
  return static_cast<std::int16_t>(50 + 55 * (i / 6));
}

// The same drawing as a value, touching no global.
inline Dibujo como_dibujo(const Grafo& g) {
  std::vector<Punto> nodos;
  std::vector<std::pair<Punto, Punto>> aristas;
  for (int i = 0; i < g.nodos; i++) nodos.push_back({centro_x(i), centro_y(i)});
  for (auto [a, b] : g.aristas) aristas.push_back({nodos[a], nodos[b]});
  return dibujo_de(nodos, aristas, false);
}

inline void dibuja(const Grafo& g) {
  elimina();
  for (int i = 0; i < g.nodos; i++) push(centro_x(i), centro_y(i), -1);
  nnodos = static_cast<std::int8_t>(g.nodos);
  for (auto [a, b] : g.aristas) push1(centro_x(a), centro_y(a), centro_x(b), centro_y(b));
}

// The first descent alone, on a freshly built matrix.
inline void desciende() {
  ObtenFNC();
  for (int x = 0; x < 4 * nnodos; x++) vreduce[x] = 1;
  davisputnam(matriz_FNC, vreduce);
}

inline std::vector<int> entradas(int n) {
  return std::vector<int>(vreduce, vreduce + 4 * n);
}

// The highest colour whose entry is exactly 1, or 0 when none is.
inline std::vector<int> colores(int n) {
  std::vector<int> ver(n, 0);
  for (int i = 0; i < n; i++)
    for (int k = 1; k <= 4; k++)
      if (vreduce[4 * i + k - 1] == 1) ver[i] = k;
  return ver;
}

// Empty when every node has a colour 1 to 4 and no edge joins two nodes of
// the same colour; else what is wrong.
inline std::string fallo_de_coloreo(const Grafo& g, const std::vector<int>& color) {
  for (int i = 0; i < g.nodos; i++)
    if (color[i] < 1 || color[i] > 4)
      return "node " + std::to_string(i) + " has colour " + std::to_string(color[i]);
  for (auto [a, b] : g.aristas)
    if (a != b && color[a] == color[b])
      return "nodes " + std::to_string(a) + " and " + std::to_string(b) + " share colour " +
             std::to_string(color[a]);
  return "";
}

// The complete search's model: exactly one entry 1 per node, the others 0,
// and a proper colouring.
inline std::string fallo_de_modelo(const Grafo& g, const std::int8_t* vred) {
  std::vector<int> color(g.nodos, 0);
  for (int i = 0; i < g.nodos; i++) {
    int unos = 0;
    for (int k = 1; k <= 4; k++) {
      const int e = vred[4 * i + k - 1];
      if (e != 0 && e != 1) return "node " + std::to_string(i) + " has entry " + std::to_string(e);
      if (e == 1) unos++, color[i] = k;
    }
    if (unos != 1) return "node " + std::to_string(i) + " has " + std::to_string(unos) + " colours";
  }
  return fallo_de_coloreo(g, color);
}

// Descent, then the complete search where the descent failed, as the Colorea
// command runs them; empty when the vector ends in a checked colouring, else
// what is wrong or "no colouring".
inline std::string colorea_y_comprueba(const Grafo& g) {
  desciende();
  if (vreduce[0] != -1) return fallo_de_coloreo(g, colores(g.nodos));
  if (!busqueda_completa(vreduce)) return "no colouring";
  return fallo_de_modelo(g, vreduce);
}

inline Adyacencia adyacencia_de(const Grafo& g) {
  Adyacencia unidos{};
  for (auto [a, b] : g.aristas)
    if (a != b) unidos[a] |= std::uint32_t{1} << b, unidos[b] |= std::uint32_t{1} << a;
  return unidos;
}

inline std::string describe(const Grafo& g) {
  std::ostringstream s;
  s << g.nodos << " nodes:";
  for (auto [a, b] : g.aristas) s << ' ' << a << '-' << b;
  return s.str();
}

// The graph whose drawing the first descent gives up on although four colours
// suffice: nodes 0, 1, 4 and 5 are all joined, node 3 could share node 0's
// colour, but node 2 takes colour 1 first.
inline const Grafo seis_nodos{
    6, {{0, 1}, {0, 4}, {0, 5}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {3, 4}, {3, 5}, {4, 5}}};

inline Grafo completo(int n, int desde = 0) {
  Grafo g{desde + n, {}};
  for (int i = desde; i < desde + n; i++)
    for (int j = i + 1; j < desde + n; j++) g.aristas.push_back({i, j});
  return g;
}

// Graphs the first descent colours, with the entries it leaves in vreduce and
// the colour each node is painted (the highest whose entry is 1).
struct DescensoConocido {
  const char* grafo;
  Grafo g;
  std::vector<int> entradas;
  std::vector<int> colores;
};

// Built when asked for: made at start-up in every program that includes this,
// it also drew GCC 12's false -Wmaybe-uninitialized in optimised builds.
inline std::vector<DescensoConocido> descensos_conocidos() {
  return {
      {"one node", {1, {}}, {1, 1, 1, 0}, {3}},
      {"two nodes, no edge", {2, {}}, {1, 1, 1, 0, 1, 1, 1, 0}, {3, 3}},
      {"two joined nodes", {2, {{0, 1}}}, {1, 0, 1, 1, 0, 1, 0, 0}, {4, 2}},
      {"path", {3, {{0, 1}, {1, 2}}}, {1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1}, {4, 2, 4}},
      {"triangle", {3, {{0, 1}, {0, 2}, {1, 2}}}, {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0}, {4, 2, 3}},
      {"four nodes all joined",
       completo(4),
       {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
       {1, 2, 3, 4}},
  };
}

// Calls f(g) for every graph on n nodes, 2^(n(n-1)/2) of them.
template <typename F>
void por_cada_grafo(int n, F f) {
  std::vector<std::pair<int, int>> pares;
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++) pares.push_back({i, j});
  for (unsigned mascara = 0; mascara < (1u << pares.size()); mascara++) {
    Grafo g{n, {}};
    for (std::size_t p = 0; p < pares.size(); p++)
      if (mascara >> p & 1) g.aristas.push_back(pares[p]);
    f(g);
  }
}

inline Grafo ciclo(int n) {
  Grafo g{n, {}};
  for (int i = 0; i < n; i++) g.aristas.push_back({i, (i + 1) % n});
  return g;
}

// Mycielski's construction: a copy u_i of each node joined to the neighbours
// of v_i, and a hub joined to every copy. Triangle-free stays triangle-free,
// and the number of colours needed grows by one.
inline Grafo mycielski(const Grafo& g) {
  const int n = g.nodos;
  Grafo m{2 * n + 1, g.aristas};
  for (auto [a, b] : g.aristas) {
    m.aristas.push_back({a, n + b});
    m.aristas.push_back({b, n + a});
  }
  for (int i = 0; i < n; i++) m.aristas.push_back({n + i, 2 * n});
  return m;
}

// n nodes and m distinct pairs (at most all of them), drawn in random order.
inline Grafo aleatorio(int n, int m, std::mt19937& rng) {
  std::vector<std::pair<int, int>> pares;
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++) pares.push_back({i, j});
  std::shuffle(pares.begin(), pares.end(), rng);
  if (m < static_cast<int>(pares.size())) pares.resize(m);
  for (auto& [a, b] : pares)
    if (rng() & 1) std::swap(a, b);
  return Grafo{n, pares};
}

// Near the four-colour threshold: about 3.6 pairs per node (107 at 30 nodes),
// give or take a fifth.
inline Grafo cerca_del_umbral(std::mt19937& rng) {
  const int n = std::uniform_int_distribution<int>(1, 30)(rng);
  const double por_nodo = std::uniform_real_distribution<double>(0.8, 1.2)(rng) * 107.0 / 30.0;
  return aleatorio(n, static_cast<int>(por_nodo * n + 0.5), rng);
}

// Whether some five nodes are all joined to each other.
inline bool tiene_k5(const Grafo& g) {
  std::vector<std::vector<bool>> unidos(g.nodos, std::vector<bool>(g.nodos, false));
  for (auto [a, b] : g.aristas) unidos[a][b] = unidos[b][a] = true;
  const int n = g.nodos;
  for (int a = 0; a < n; a++)
    for (int b = a + 1; b < n; b++)
      for (int c = b + 1; c < n; c++)
        for (int d = c + 1; d < n; d++)
          for (int e = d + 1; e < n; e++) {
            const int q[] = {a, b, c, d, e};
            bool todos = true;
            for (int i = 0; i < 5; i++)
              for (int j = i + 1; j < 5; j++) todos = todos && unidos[q[i]][q[j]];
            if (todos) return true;
          }
  return false;
}

// Five mutually joined nodes drawn after 25 others joined at random.
inline Grafo k5_tras_otros_25() {
  Grafo g = completo(5, 25);
  std::mt19937 rng(7);
  const Grafo resto = aleatorio(25, 40, rng);
  g.aristas.insert(g.aristas.begin(), resto.aristas.begin(), resto.aristas.end());
  return g;
}

// A new node joined to up to eight nodes no two of which are joined, so no
// triangle appears.
inline void agrega_nodo_sin_triangulos(Grafo& g, std::mt19937& rng) {
  std::vector<std::vector<bool>> unidos(g.nodos, std::vector<bool>(g.nodos, false));
  for (auto [a, b] : g.aristas) unidos[a][b] = unidos[b][a] = true;
  std::vector<int> orden(g.nodos);
  for (int i = 0; i < g.nodos; i++) orden[i] = i;
  std::shuffle(orden.begin(), orden.end(), rng);
  std::vector<int> vecinos;
  for (int v : orden)
    if (vecinos.size() < 8 &&
        std::none_of(vecinos.begin(), vecinos.end(), [&](int u) { return unidos[u][v]; }))
      vecinos.push_back(v);
  for (int v : vecinos) g.aristas.push_back({v, g.nodos});
  g.nodos++;
}

// Triangle-free and about as hard as 30 nodes get: the Mycielskian of the
// Groetzsch graph (23 nodes, needs five colours) less a few random edges, grown
// by a few nodes.
inline Grafo sin_triangulos(std::mt19937& rng) {
  Grafo g = mycielski(mycielski(ciclo(5)));
  for (int quitar = rng() % 4; quitar > 0; quitar--)
    g.aristas.erase(g.aristas.begin() + rng() % g.aristas.size());
  for (int extra = rng() % 8; extra > 0; extra--) agrega_nodo_sin_triangulos(g, rng);
  std::vector<int> etiqueta(g.nodos);
  for (int i = 0; i < g.nodos; i++) etiqueta[i] = i;
  std::shuffle(etiqueta.begin(), etiqueta.end(), rng);
  for (auto& [a, b] : g.aristas) a = etiqueta[a], b = etiqueta[b];
  return g;
}

// Hajós's join of g and h: node 0 of each made one, the edge 0-1 of each
// taken away and their two nodes 1 joined instead. Where g and h need five
// colours and lose that without any one edge, so does the join.
inline Grafo hajos(const Grafo& g, const Grafo& h) {
  const auto quita_01 = [](std::vector<std::pair<int, int>>& aristas) {
    std::erase_if(aristas, [](auto e) {
      return std::min(e.first, e.second) == 0 && std::max(e.first, e.second) == 1;
    });
  };
  Grafo j{g.nodos + h.nodos - 1, g.aristas};
  quita_01(j.aristas);
  std::vector<std::pair<int, int>> suyas = h.aristas;
  quita_01(suyas);
  const auto nuevo = [&](int v) { return v == 0 ? 0 : g.nodos - 1 + v; };
  for (auto [a, b] : suyas) j.aristas.push_back({nuevo(a), nuevo(b)});
  j.aristas.push_back({1, nuevo(1)});
  return j;
}

// A ring of n nodes (n odd) and two joined nodes joined to all of it: five
// colours needed, no five nodes mutually joined.
inline Grafo anillo_y_dos(int n) {
  Grafo g = ciclo(n);
  g.nodos = n + 2;
  g.aristas.push_back({n, n + 1});
  for (int i = 0; i < n; i++) g.aristas.push_back({i, n}), g.aristas.push_back({i, n + 1});
  return g;
}

// The small parts that need five colours, none with five mutually joined
// nodes, that a drawing may hide: 7 to 11 nodes.
inline std::vector<Grafo> partes_criticas_pequenas() {
  return {hajos(completo(5), completo(5)), anillo_y_dos(5), anillo_y_dos(7),
          hajos(completo(5), anillo_y_dos(5))};
}

// Joins a and b unless that makes five mutually joined nodes; false then.
inline bool une_sin_k5(Grafo& g, std::vector<std::uint32_t>& vecinos, int a, int b) {
  if (a == b || (vecinos[a] >> b & 1)) return false;
  const std::uint32_t comunes = vecinos[a] & vecinos[b];
  for (std::uint32_t c = comunes; c != 0; c &= c - 1) {
    const int x = std::countr_zero(c);
    for (std::uint32_t d = comunes & vecinos[x]; d != 0; d &= d - 1)
      if (comunes & vecinos[x] & vecinos[std::countr_zero(d)]) return false;
  }
  vecinos[a] |= std::uint32_t{1} << b;
  vecinos[b] |= std::uint32_t{1} << a;
  g.aristas.push_back({a, b});
  return true;
}

// Grows g with random pairs between nodes `puede(a, b)` allows, never making
// five mutually joined nodes, until every node has at least four others and
// there are `pares` pairs (or no try in a thousand finds one); then the
// drawing order is shuffled.
template <typename F>
void completa_nucleo(Grafo& g, int pares, F puede, std::mt19937& rng) {
  std::vector<std::uint32_t> vecinos(g.nodos, 0);
  for (auto [a, b] : g.aristas) vecinos[a] |= 1u << b, vecinos[b] |= 1u << a;
  auto azar = [&] { return static_cast<int>(rng() % g.nodos); };
  for (int fallos = 0; fallos < 1000;) {
    int bajo = -1;
    for (int i = 0; i < g.nodos && bajo < 0; i++)
      if (std::popcount(vecinos[i]) < 4) bajo = i;
    if (bajo < 0 && static_cast<int>(g.aristas.size()) >= pares) break;
    const int a = bajo >= 0 ? bajo : azar(), b = azar();
    fallos = puede(a, b) && une_sin_k5(g, vecinos, a, b) ? 0 : fallos + 1;
  }
  std::shuffle(g.aristas.begin(), g.aristas.end(), rng);
  for (auto& [a, b] : g.aristas)
    if (rng() & 1) std::swap(a, b);
}

// One of the small parts that need five colours, on nodes spread at random
// over the drawing order of 30, in a graph of about `pares` pairs where every
// node has at least four others and no five are mutually joined: the whole
// graph is its own 4-core, and the reason it needs five colours is small.
inline Grafo parte_escondida(int pares, std::mt19937& rng) {
  const std::vector<Grafo> partes = partes_criticas_pequenas();
  const Grafo& h = partes[rng() % partes.size()];
  std::vector<int> lugar(30);
  for (int i = 0; i < 30; i++) lugar[i] = i;
  std::shuffle(lugar.begin(), lugar.end(), rng);
  Grafo g{30, {}};
  for (auto [a, b] : h.aristas) g.aristas.push_back({lugar[a], lugar[b]});
  // The other nodes in four groups, joined only across them.
  std::vector<int> grupo(30, -1);
  for (int i = h.nodos; i < 30; i++) grupo[lugar[i]] = static_cast<int>(rng() % 4);
  completa_nucleo(
      g, pares, [&](int a, int b) { return grupo[a] < 0 || grupo[b] < 0 || grupo[a] != grupo[b]; },
      rng);
  return g;
}

// 30 nodes in four random groups, about `pares` pairs, all across groups,
// every node with at least four others: four colours suffice, the groups'.
inline Grafo cuatro_grupos(int pares, std::mt19937& rng) {
  std::vector<int> grupo(30);
  for (int& k : grupo) k = static_cast<int>(rng() % 4);
  Grafo g{30, {}};
  completa_nucleo(
      g, pares, [&](int a, int b) { return grupo[a] != grupo[b]; }, rng);
  return g;
}
