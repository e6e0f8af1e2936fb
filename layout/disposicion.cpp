#include "layout/disposicion.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <deque>
#include <set>
#include <tuple>

#include "graph/almacen.h"
#include "graph/region.h"

namespace {

// Where centres may go: a circle of radius 17 around each stays inside the
// drawing area, clear of the title bar above and of the messages written at
// its foot (y 330 on), and its clicks stay inside the placement region.
constexpr double x_min = 22, x_max = 618, y_min = 46, y_max = 308;
constexpr double ancho = x_max - x_min, alto = y_max - y_min;
// Lengths are judged with y stretched, so that a layout that is round to the
// eye fills the flat drawing area; the more nodes, the more room they need
// and the more they are stretched, up to the area's own proportion.
double estira_y(int n) {
  return 1 + (ancho / alto - 1) * std::clamp((n - 2) / 18.0, 0.0, 1.0);
}
// The length of one edge, at most, in the stretched measure: a small graph
// keeps a size that reads as a whole, and is then enlarged to fit.
constexpr double unidad_maxima = 150;
constexpr double radio = 17;    // of a node's circle
constexpr int radio_clic = 14;  // how far into the circle, from the centre, a click goes
constexpr double separa = separacion_minima + 1;  // kept while optimising; rounding takes 1

// What a drawing costs: a crossing 1, a line through a circle (within 20
// pixels of a centre) 3, a line that passes close by a little, the stress of
// the layout (how far the distances stray from those in the graph), and two
// centres nearer than they may be, until they are moved apart.
constexpr double por_cruce = 1, por_atravesar = 3, por_roce = 0.3, por_estres = 0.05,
                 por_junto = 10;
constexpr double atraviesa = radio + 3, roza = 32;

struct P {
  double x, y;
};

// A small generator of our own, so the same graph gives the same layout with
// any standard library.
class Azar {
 public:
  explicit Azar(std::uint64_t semilla) : estado_(semilla) {}
  std::uint64_t siguiente() {
    std::uint64_t z = (estado_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  double uniforme() { return static_cast<double>(siguiente() >> 11) * 0x1.0p-53; }
  int entre(int n) { return static_cast<int>(siguiente() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t estado_;
};

double orienta(P a, P b, P c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool signos_opuestos(double a, double b) {
  return (a > 0 && b < 0) || (a < 0 && b > 0);
}

bool se_cruzan(P a, P b, P c, P d) {
  if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
      std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
    return false;
  return signos_opuestos(orienta(a, b, c), orienta(a, b, d)) &&
         signos_opuestos(orienta(c, d, a), orienta(c, d, b));
}

double distancia2_a_segmento(P p, P a, P b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double largo2 = dx * dx + dy * dy;
  double t = largo2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / largo2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

bool dentro(P p) {
  return p.x >= x_min && p.x <= x_max && p.y >= y_min && p.y <= y_max;
}

// The graph as the layout sees it: who meets whom, and how far apart they are.
struct Grafo {
  int n;
  Pares pares;
  std::vector<std::vector<int>> incidentes;  // per node, its pairs
  std::vector<std::vector<int>> vecinos;
  // Edges between two nodes; across components, one more than the most.
  std::vector<std::vector<int>> salto;
  double estira;  // estira_y(n)
};

Grafo prepara(int n, const Pares& pares) {
  Grafo g{n,
          pares,
          std::vector<std::vector<int>>(n),
          std::vector<std::vector<int>>(n),
          std::vector<std::vector<int>>(n, std::vector<int>(n, -1)),
          estira_y(n)};
  for (int e = 0; e < static_cast<int>(pares.size()); e++) {
    const auto [a, b] = pares[e];
    g.incidentes[a].push_back(e);
    g.incidentes[b].push_back(e);
    g.vecinos[a].push_back(b);
    g.vecinos[b].push_back(a);
  }
  int mas_lejos = 0;
  for (int s = 0; s < n; s++) {
    std::deque<int> cola{s};
    g.salto[s][s] = 0;
    while (!cola.empty()) {
      const int u = cola.front();
      cola.pop_front();
      for (const int w : g.vecinos[u])
        if (g.salto[s][w] < 0) {
          g.salto[s][w] = g.salto[s][u] + 1;
          mas_lejos = std::max(mas_lejos, g.salto[s][w]);
          cola.push_back(w);
        }
    }
  }
  for (auto& fila : g.salto)
    for (int& d : fila)
      if (d < 0) d = mas_lejos + 1;
  return g;
}

bool comparten_nodo(std::pair<int, int> e, std::pair<int, int> f) {
  return e.first == f.first || e.first == f.second || e.second == f.first || e.second == f.second;
}

// Positions and the part of the cost that one node takes part in.
class Dibujo {
 public:
  Dibujo(const Grafo& g, std::vector<P> pos, double unidad)
      : g_(g), pos_(std::move(pos)), unidad_(unidad) {}

  const std::vector<P>& posiciones() const { return pos_; }
  P en(int v) const { return pos_[v]; }
  void mueve(int v, P p) { pos_[v] = p; }

  // Whether v may stand at p: inside the area and far enough from every other centre.
  bool libre(int v, P p) const {
    if (!dentro(p)) return false;
    for (int w = 0; w < g_.n; w++)
      if (w != v && std::max(std::abs(pos_[w].x - p.x), std::abs(pos_[w].y - p.y)) < separa)
        return false;
    return true;
  }

  // Every term of the cost that involves v, with v at p; `cruces` counts the
  // crossings among them.
  double parte(int v, P p, int& cruces) const {
    const P guardada = pos_[v];
    pos_[v] = p;
    double c = 0;
    cruces = 0;
    for (const int e : g_.incidentes[v]) {
      const auto par = g_.pares[e];
      const P a = pos_[par.first], b = pos_[par.second];
      for (int f = 0; f < static_cast<int>(g_.pares.size()); f++)
        if (!comparten_nodo(par, g_.pares[f]) &&
            se_cruzan(a, b, pos_[g_.pares[f].first], pos_[g_.pares[f].second]))
          cruces++;
      for (int w = 0; w < g_.n; w++)
        if (w != par.first && w != par.second) c += cerca(pos_[w], a, b);
    }
    for (const auto& [a, b] : g_.pares)
      if (a != v && b != v) c += cerca(p, pos_[a], pos_[b]);
    for (int w = 0; w < g_.n; w++)
      if (w != v) c += por_estres * estres(v, w) + junto(v, w);
    pos_[v] = guardada;
    return c + por_cruce * cruces;
  }

  double total() const {
    double c = 0;
    const int m = static_cast<int>(g_.pares.size());
    for (int e = 0; e < m; e++) {
      const auto [a, b] = g_.pares[e];
      for (int f = e + 1; f < m; f++)
        if (!comparten_nodo(g_.pares[e], g_.pares[f]) &&
            se_cruzan(pos_[a], pos_[b], pos_[g_.pares[f].first], pos_[g_.pares[f].second]))
          c += por_cruce;
      for (int w = 0; w < g_.n; w++)
        if (w != a && w != b) c += cerca(pos_[w], pos_[a], pos_[b]);
    }
    for (int v = 0; v < g_.n; v++)
      for (int w = v + 1; w < g_.n; w++) c += por_estres * estres(v, w) + junto(v, w);
    return c;
  }

 private:
  // A line through the circle of p, or close by it.
  static double cerca(P p, P a, P b) {
    const double d2 = distancia2_a_segmento(p, a, b);
    if (d2 >= roza * roza) return 0;
    const double d = std::sqrt(d2);
    const double roce = (roza - d) / (roza - atraviesa);
    return (d < atraviesa ? por_atravesar : 0) + por_roce * roce * roce;
  }

  // Two centres nearer than they may end up, on both axes.
  double junto(int v, int w) const {
    const double falta =
        1 - std::max(std::abs(pos_[v].x - pos_[w].x), std::abs(pos_[v].y - pos_[w].y)) / separa;
    return falta > 0 ? por_junto * falta * falta : 0;
  }

  // The squared relative error of one distance.
  double estres(int v, int w) const {
    const double dx = pos_[v].x - pos_[w].x, dy = (pos_[v].y - pos_[w].y) * g_.estira;
    const double deseada = unidad_ * g_.salto[v][w];
    const double error = std::sqrt(dx * dx + dy * dy) / deseada - 1;
    return error * error;
  }

  const Grafo& g_;
  mutable std::vector<P> pos_;
  double unidad_;  // pixels per edge, in the stretched measure
};

// Stress majorisation, in the stretched measure where the area is square:
// each node moves to where its distances to the others come closest to
// their distances in the graph, weighted towards the near ones.
std::vector<P> mayoriza(const Grafo& g, std::vector<P> pos) {
  for (int vuelta = 0; vuelta < 300; vuelta++) {
    for (int v = 0; v < g.n; v++) {
      double sx = 0, sy = 0, sw = 0;
      for (int w = 0; w < g.n; w++) {
        if (w == v) continue;
        const double d = g.salto[v][w], peso = 1 / (d * d);
        double dx = pos[v].x - pos[w].x, dy = pos[v].y - pos[w].y;
        double largo = std::sqrt(dx * dx + dy * dy);
        if (largo < 1e-9) dx = 1e-3 * (v - w), dy = 1e-3, largo = std::hypot(dx, dy);
        sx += peso * (pos[w].x + d * dx / largo);
        sy += peso * (pos[w].y + d * dy / largo);
        sw += peso;
      }
      if (sw > 0) pos[v] = {sx / sw, sy / sw};
    }
  }
  return pos;
}

std::vector<P> en_circulo(int n) {
  std::vector<P> pos(n);
  for (int i = 0; i < n; i++) {
    const double angulo = 2 * M_PI * i / n;
    pos[i] = {n * std::cos(angulo), n * std::sin(angulo)};
  }
  return pos;
}

// Scales a layout drawn in the stretched measure, a unit an edge, to fit the
// area (an edge at most unidad_maxima long), and puts it in the middle;
// `escala` is then the pixels an edge.
std::vector<P> encaja(std::vector<P> pos, double estira, double& escala) {
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const P& p : pos) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  escala = unidad_maxima;
  if (x1 - x0 > 1e-9) escala = std::min(escala, ancho / (x1 - x0));
  if (y1 - y0 > 1e-9) escala = std::min(escala, alto * estira / (y1 - y0));
  for (P& p : pos)
    p = {x_min + ancho / 2 + (p.x - (x0 + x1) / 2) * escala,
         y_min + alto / 2 + (p.y - (y0 + y1) / 2) * escala / estira};
  return pos;
}

// Moves each node that stands too near an earlier one to the nearest free
// place (on a 4-pixel lattice); false when some node finds none.
bool separa_nodos(const Grafo& g, std::vector<P>& pos) {
  std::vector<P> puestos;
  for (int v = 0; v < g.n; v++) {
    const auto libre = [&](P p) {
      if (!dentro(p)) return false;
      for (const P& q : puestos)
        if (std::max(std::abs(q.x - p.x), std::abs(q.y - p.y)) < separa) return false;
      return true;
    };
    P mejor = pos[v];
    bool hallado = libre(mejor);
    for (int r = 4; !hallado && r < ancho; r += 4) {
      double mejor_d = 1e300;
      for (int dx = -r; dx <= r; dx += 4)
        for (int dy = -r; dy <= r; dy += 4) {
          if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
          const P p{pos[v].x + dx, pos[v].y + dy};
          if (libre(p) && dx * dx + dy * dy < mejor_d) mejor = p, mejor_d = dx * dx + dy * dy;
        }
      hallado = mejor_d < 1e300;
    }
    if (!hallado) return false;
    pos[v] = mejor;
    puestos.push_back(mejor);
  }
  return true;
}

// Rows and columns, in placement order: always far enough apart.
std::vector<P> en_rejilla(int n) {
  const int columnas = std::max(1, static_cast<int>(std::ceil(std::sqrt(n * ancho / alto))));
  const int filas = (n + columnas - 1) / columnas;
  std::vector<P> pos(n);
  for (int i = 0; i < n; i++)
    pos[i] = {x_min + ancho * (i % columnas + 0.5) / columnas,
              y_min + alto * (i / columnas + 0.5) / std::max(filas, 1)};
  return pos;
}

// Cycles that may be faces: for each pair, the shortest cycle through it,
// kept when no pair joins two of its nodes across it and the other nodes
// stay connected without it. The longest come first.
std::vector<std::vector<int>> caras(const Grafo& g) {
  std::set<std::vector<int>> vistas;
  std::vector<std::vector<int>> halladas;
  for (const auto& [a, b] : g.pares) {
    std::vector<int> previo(g.n, -1);
    previo[a] = a;
    std::deque<int> cola{a};
    while (!cola.empty() && previo[b] < 0) {
      const int u = cola.front();
      cola.pop_front();
      for (const int w : g.vecinos[u])
        if (previo[w] < 0 && !(u == a && w == b)) previo[w] = u, cola.push_back(w);
    }
    if (previo[b] < 0) continue;
    std::vector<int> ciclo{b};
    while (ciclo.back() != a) ciclo.push_back(previo[ciclo.back()]);
    std::vector<int> clave = ciclo;
    std::sort(clave.begin(), clave.end());
    if (!vistas.insert(clave).second) continue;
    std::vector<bool> en_ciclo(g.n, false);
    for (const int v : ciclo) en_ciclo[v] = true;
    int cuerdas = 0;
    for (const auto& [u, w] : g.pares) cuerdas += en_ciclo[u] && en_ciclo[w];
    if (cuerdas != static_cast<int>(ciclo.size())) continue;
    int resto = -1, alcanzados = 0, fuera = 0;
    for (int v = 0; v < g.n; v++)
      if (!en_ciclo[v]) fuera++, resto = v;
    if (resto >= 0) {
      std::vector<bool> visto(en_ciclo);
      std::deque<int> otra{resto};
      visto[resto] = true;
      while (!otra.empty()) {
        const int u = otra.front();
        otra.pop_front();
        alcanzados++;
        for (const int w : g.vecinos[u])
          if (!visto[w]) visto[w] = true, otra.push_back(w);
      }
    }
    if (alcanzados == fuera) halladas.push_back(ciclo);
  }
  std::stable_sort(halladas.begin(), halladas.end(),
                   [](const auto& p, const auto& q) { return p.size() > q.size(); });
  return halladas;
}

// Tutte's drawing: the cycle on a circle, every other node at the mean of
// its neighbours. For a face of a graph that can be drawn without crossings,
// and is well enough connected, it has none.
std::vector<P> tutte(const Grafo& g, const std::vector<int>& cara) {
  std::vector<P> pos(g.n, P{0, 0});
  std::vector<bool> fijo(g.n, false);
  for (std::size_t i = 0; i < cara.size(); i++) {
    const double angulo = 2 * M_PI * i / cara.size();
    pos[cara[i]] = {std::cos(angulo), std::sin(angulo)};
    fijo[cara[i]] = true;
  }
  for (int vuelta = 0; vuelta < 500; vuelta++)
    for (int v = 0; v < g.n; v++) {
      if (fijo[v] || g.vecinos[v].empty()) continue;
      P media{0, 0};
      for (const int w : g.vecinos[v]) media.x += pos[w].x, media.y += pos[w].y;
      pos[v] = {media.x / g.vecinos[v].size(), media.y / g.vecinos[v].size()};
    }
  return pos;
}

bool conexo(const Grafo& g) {
  for (int v = 0; v < g.n; v++)
    if (g.salto[0][v] > g.n) return false;
  return true;
}

struct Temple {
  double t_inicio, t_fin;  // temperature, in crossings
  double r_inicio, r_fin;  // how far a node moves, in pixels
  bool estricto;           // whether every move must keep the centres apart
  bool sin_cruces_nuevos;  // whether a move may add crossings
};

// Simulated annealing: one node at a time moves a little (now and then
// anywhere); a move that costs more is taken with a chance that shrinks as
// the drawing cools.
void templa(Dibujo& d, int n, int pasos, const Temple& t, std::uint64_t semilla) {
  Azar azar(semilla);
  for (int k = 0; k < pasos; k++) {
    const double avance = static_cast<double>(k) / pasos;
    const double temperatura = t.t_inicio * std::pow(t.t_fin / t.t_inicio, avance);
    const double r = t.r_inicio * std::pow(t.r_fin / t.r_inicio, avance);
    const int v = azar.entre(n);
    const P antes = d.en(v);
    P p;
    if (azar.uniforme() < 0.05) {
      p = {x_min + ancho * azar.uniforme(), y_min + alto * azar.uniforme()};
    } else {
      p = {antes.x + r * (2 * azar.uniforme() - 1), antes.y + r * (2 * azar.uniforme() - 1)};
    }
    if (t.estricto ? !d.libre(v, p) : !dentro(p)) continue;
    int cruces_despues, cruces_antes;
    const double delta = d.parte(v, p, cruces_despues) - d.parte(v, antes, cruces_antes);
    if (t.sin_cruces_nuevos && cruces_despues > cruces_antes) continue;
    if (delta <= 0 || azar.uniforme() < std::exp(-delta / temperatura)) d.mueve(v, p);
  }
}

// Enlarges the layout as far as the area allows and puts it in the middle.
// Distances only grow, so every centre stays far enough from the others and
// every line as far from the circles; the shape and the crossings are kept.
std::vector<P> llena(std::vector<P> pos) {
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const P& p : pos) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const double sx = x1 > x0 ? ancho / (x1 - x0) : 1e300;
  const double sy = y1 > y0 ? alto / (y1 - y0) : 1e300;
  const double s = std::min(sx, sy) < 1e300 ? std::max(1.0, std::min(sx, sy)) : 1;
  for (P& p : pos)
    p = {x_min + ancho / 2 + (p.x - (x0 + x1) / 2) * s,
         y_min + alto / 2 + (p.y - (y0 + y1) / 2) * s};
  return pos;
}

// The click for the end at `desde` of the line towards `hacia`: inside the
// circle, on the side of the other end.
Punto clic(Punto desde, Punto hacia) {
  const double dx = hacia.x - desde.x, dy = hacia.y - desde.y;
  const double largo = std::hypot(dx, dy);
  return {static_cast<std::int16_t>(std::lround(desde.x + radio_clic * dx / largo)),
          static_cast<std::int16_t>(std::lround(desde.y + radio_clic * dy / largo))};
}

// The two clicks of a line may not share an x or a y: the second moves one
// pixel, away from the first along the other axis' direction.
std::pair<Punto, Punto> clics_de(Punto a, Punto b) {
  Punto ca = clic(a, b), cb = clic(b, a);
  if (ca.x == cb.x) cb.x += b.x >= a.x ? 1 : -1;
  if (ca.y == cb.y) cb.y += b.y >= a.y ? 1 : -1;
  return {ca, cb};
}

// Centres rounded to pixels, and the clicks of every pair.
Disposicion termina(const std::vector<P>& pos, const Pares& pares) {
  Disposicion d;
  for (const P& p : pos)
    d.centros.push_back(
        {static_cast<std::int16_t>(std::lround(p.x)), static_cast<std::int16_t>(std::lround(p.y))});
  for (const auto& [a, b] : pares) {
    d.clics.push_back(clics_de(d.centros[a], d.centros[b]));
    assert(en_region(d.clics.back().first.x, d.clics.back().first.y));
    assert(en_region(d.clics.back().second.x, d.clics.back().second.y));
  }
  return d;
}

struct Inicio {
  std::vector<P> pos;
  double t_inicio;  // how hot its annealing starts
  bool plano;       // whether it is drawn without crossings, to be kept so
};

// Where the search starts from: the stress layout from a circle and from
// scattered places, and, for a graph with few enough pairs to be drawn
// without crossings, Tutte's drawings on cycles that may be faces, which
// then take no move that adds a crossing. `unidad` is the scale of the first.
std::vector<Inicio> inicios_de(const Grafo& g, double& unidad) {
  std::vector<Inicio> inicios;
  inicios.push_back({encaja(mayoriza(g, en_circulo(g.n)), g.estira, unidad), 0.6, false});
  Azar azar(1);
  std::vector<P> esparcidos(g.n);
  for (P& p : esparcidos) p = {g.n * azar.uniforme(), g.n * azar.uniforme()};
  double otra_escala;
  inicios.push_back({encaja(mayoriza(g, esparcidos), g.estira, otra_escala), 0.6, false});
  if (conexo(g) && static_cast<int>(g.pares.size()) <= 3 * g.n - 6) {
    const auto ciclos = caras(g);
    for (std::size_t i = 0; i < ciclos.size() && i < 3; i++)
      inicios.push_back({encaja(tutte(g, ciclos[i]), g.estira, otra_escala), 0.1, true});
  }
  return inicios;
}

}  // namespace

Disposicion dispon(int nodos, const Pares& pares) {
  assert(nodos >= 0 && nodos <= max_nodos);
  if (nodos < 2) return termina(llena(en_rejilla(nodos)), pares);
  const Grafo g = prepara(nodos, pares);
  double unidad = 1;
  const auto inicios = inicios_de(g, unidad);
  // A step costs about the pairs met by a node's lines; the budget keeps the
  // densest graphs to a fraction of a second.
  const double m = static_cast<double>(pares.size());
  const double por_paso = (2 * m / nodos + 1) * (m + nodos) + nodos;
  const int pasos =
      static_cast<int>(std::clamp(2e7 / (por_paso * inicios.size()), 40.0 * nodos, 600.0 * nodos));
  // Always far enough apart, should no start be.
  Disposicion mejor = termina(llena(en_rejilla(nodos)), pares);
  std::tuple<int, double> mejor_nota{std::numeric_limits<int>::max(), 0};
  for (std::size_t i = 0; i < inicios.size(); i++) {
    Dibujo d(g, inicios[i].pos, unidad);
    templa(d, nodos, pasos, {inicios[i].t_inicio, 0.005, ancho / 4, 3, false, inicios[i].plano},
           0x5eed + i);
    std::vector<P> pos = d.posiciones();
    if (!separa_nodos(g, pos)) continue;
    Dibujo separado(g, pos, unidad);
    templa(separado, nodos, pasos / 4, {0.02, 0.002, 20, 2, true, inicios[i].plano}, 0xface + i);
    Disposicion hecha = termina(llena(separado.posiciones()), pares);
    // Crossings and lines through circles are what a reader sees first.
    const Medidas medidas = mide(hecha, pares);
    const std::tuple nota{medidas.cruces + 3 * medidas.atraviesan, separado.total()};
    if (nota < mejor_nota) mejor_nota = nota, mejor = std::move(hecha);
  }
  return mejor;
}

Medidas mide(const Disposicion& d, const Pares& pares) {
  Medidas m;
  const auto p = [](Punto q) { return P{static_cast<double>(q.x), static_cast<double>(q.y)}; };
  for (std::size_t e = 0; e < pares.size(); e++) {
    const auto [ca, cb] = d.clics[e];
    for (std::size_t f = e + 1; f < pares.size(); f++)
      if (!comparten_nodo(pares[e], pares[f]) &&
          se_cruzan(p(ca), p(cb), p(d.clics[f].first), p(d.clics[f].second)))
        m.cruces++;
    bool atraviesa_alguno = false;
    for (int w = 0; w < static_cast<int>(d.centros.size()); w++)
      if (w != pares[e].first && w != pares[e].second &&
          distancia2_a_segmento(p(d.centros[w]), p(ca), p(cb)) < (radio + 1) * (radio + 1))
        atraviesa_alguno = true;
    m.atraviesan += atraviesa_alguno;
  }
  for (std::size_t v = 0; v < d.centros.size(); v++)
    for (std::size_t w = v + 1; w < d.centros.size(); w++) {
      const double dist =
          std::hypot(d.centros[v].x - d.centros[w].x, d.centros[v].y - d.centros[w].y);
      m.distancia_minima = v == 0 && w == 1 ? dist : std::min(m.distancia_minima, dist);
    }
  return m;
}
