#include "layout/disposicion.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <tuple>

#include "graph/almacen.h"
#include "graph/region.h"
#include "layout/calculo.h"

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
                 por_junto = 60;
constexpr double atraviesa = radio + 3, roza = 32;
// Weighing a line through a circle so, no number of crossings outweighs it.
constexpr std::int64_t sin_atravesar = std::int64_t{1} << 32;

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

// The fewest crossings any drawing of the graph has, at least: a drawing
// without crossings of a graph whose shortest cycle has c nodes has at most
// c / (c - 2) (n - 2) pairs, and each crossing taken out removes one pair.
int cota_de_cruces(const Grafo& g) {
  // The shortest cycle: from each node, the first pair met that does not
  // lead back to where its end was reached from.
  int ciclo = std::numeric_limits<int>::max();
  for (int s = 0; s < g.n; s++) {
    std::vector<int> previo(g.n, -1), hondo(g.n, 0);
    previo[s] = s;
    std::deque<int> cola{s};
    while (!cola.empty()) {
      const int u = cola.front();
      cola.pop_front();
      for (const int w : g.vecinos[u])
        if (previo[w] < 0)
          previo[w] = u, hondo[w] = hondo[u] + 1, cola.push_back(w);
        else if (previo[u] != w)
          ciclo = std::min(ciclo, hondo[u] + hondo[w] + 1);
    }
  }
  if (ciclo > g.n) return 0;
  const double cabe = static_cast<double>(ciclo) / (ciclo - 2) * (g.n - 2);
  return std::max(0,
                  static_cast<int>(std::ceil(static_cast<double>(g.pares.size()) - cabe - 1e-9)));
}

bool comparten_nodo(std::pair<int, int> e, std::pair<int, int> f) {
  return e.first == f.first || e.first == f.second || e.second == f.first || e.second == f.second;
}

// 0 to n - 1.
std::vector<int> todos(std::size_t n) {
  std::vector<int> r(n);
  for (std::size_t v = 0; v < n; v++) r[v] = static_cast<int>(v);
  return r;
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

  // Every term of the cost that involves v, with v at p, and how many of
  // its crossings and lines through circles there are.
  struct Parte {
    double coste = 0;
    int cruces = 0;
    int atraviesan = 0;
    // A line through a circle weighed as `peso` crossings, then fewer lines
    // through circles, then a lower cost: with peso 0 the fewest crossings
    // come first, with peso sin_atravesar the fewest lines through circles.
    std::pair<std::int64_t, int> clave(std::int64_t peso) const {
      return {cruces + peso * atraviesan, atraviesan};
    }
    bool mejor_que(const Parte& o, std::int64_t peso) const {
      return clave(peso) < o.clave(peso) ||
             (clave(peso) == o.clave(peso) && coste < o.coste - 1e-9);
    }
  };
  Parte parte(int v, P p) const {
    const P guardada = pos_[v];
    pos_[v] = p;
    Parte r;
    for (const int e : g_.incidentes[v]) {
      const auto par = g_.pares[e];
      const P a = pos_[par.first], b = pos_[par.second];
      for (int f = 0; f < static_cast<int>(g_.pares.size()); f++)
        if (!comparten_nodo(par, g_.pares[f]) &&
            se_cruzan(a, b, pos_[g_.pares[f].first], pos_[g_.pares[f].second]))
          r.cruces++;
      for (int w = 0; w < g_.n; w++)
        if (w != par.first && w != par.second) r.coste += cerca(pos_[w], a, b, r.atraviesan);
    }
    for (const auto& [a, b] : g_.pares)
      if (a != v && b != v) r.coste += cerca(p, pos_[a], pos_[b], r.atraviesan);
    for (int w = 0; w < g_.n; w++)
      if (w != v) r.coste += por_estres * estres(v, w) + junto(v, w);
    pos_[v] = guardada;
    r.coste += por_cruce * r.cruces;
    return r;
  }

  // Where the stress would have v: each distance to another node as near
  // its distance in the graph as the others allow (one step of stress
  // majorisation), weighted towards the near ones.
  P objetivo(int v) const {
    double sx = 0, sy = 0, sw = 0;
    for (int w = 0; w < g_.n; w++) {
      if (w == v) continue;
      const double d = unidad_ * g_.salto[v][w], peso = 1 / (d * d);
      double dx = pos_[v].x - pos_[w].x, dy = (pos_[v].y - pos_[w].y) * g_.estira;
      double largo = std::hypot(dx, dy);
      if (largo < 1e-9) dx = 1e-3 * (v - w), dy = 1e-3, largo = std::hypot(dx, dy);
      sx += peso * (pos_[w].x + d * dx / largo);
      sy += peso * (pos_[w].y * g_.estira + d * dy / largo);
      sw += peso;
    }
    return {std::clamp(sx / sw, x_min, x_max), std::clamp(sy / sw / g_.estira, y_min, y_max)};
  }

  // The work of one call of parte, in pairs of a line and a line or a node.
  double trabajo(int v) const { return (g_.incidentes[v].size() + 1.0) * (g_.pares.size() + g_.n); }

  // Every term of the cost that involves one of the nodes `movidos`, and
  // how many of the crossings and lines through circles there are; with all
  // nodes, the whole cost.
  Parte parte_de(const std::vector<int>& movidos) const {
    std::vector<bool> movido(g_.n), incide(g_.pares.size());
    for (const int v : movidos) movido[v] = true;
    std::vector<int> lineas;
    for (int e = 0; e < static_cast<int>(g_.pares.size()); e++)
      if (movido[g_.pares[e].first] || movido[g_.pares[e].second])
        incide[e] = true, lineas.push_back(e);
    Parte r;
    const int m = static_cast<int>(g_.pares.size());
    for (const int e : lineas) {
      const auto [a, b] = g_.pares[e];
      for (int f = 0; f < m; f++)
        if ((!incide[f] || f > e) && !comparten_nodo(g_.pares[e], g_.pares[f]) &&
            se_cruzan(pos_[a], pos_[b], pos_[g_.pares[f].first], pos_[g_.pares[f].second]))
          r.cruces++;
      for (int w = 0; w < g_.n; w++)
        if (w != a && w != b) r.coste += cerca(pos_[w], pos_[a], pos_[b], r.atraviesan);
    }
    for (int e = 0; e < m; e++)
      if (!incide[e])
        for (const int w : movidos)
          r.coste +=
              cerca(pos_[w], pos_[g_.pares[e].first], pos_[g_.pares[e].second], r.atraviesan);
    for (const int v : movidos)
      for (int w = 0; w < g_.n; w++)
        if (w != v && (!movido[w] || w > v)) r.coste += por_estres * estres(v, w) + junto(v, w);
    r.coste += por_cruce * r.cruces;
    return r;
  }
  Parte total() const { return parte_de(todos(g_.n)); }
  // The work of parte_de.
  double trabajo_de(const std::vector<int>& movidos) const {
    double incidentes = 0;
    for (const int v : movidos) incidentes += g_.incidentes[v].size();
    return incidentes * (g_.pares.size() + g_.n) + movidos.size() * (g_.pares.size() + g_.n);
  }

  void pon(std::vector<P> pos) { pos_ = std::move(pos); }

  // The nodes of every line through a circle and of the circle it passes
  // through, each once.
  std::vector<int> atravesados() const {
    std::vector<bool> en(g_.n);
    for (const auto& [a, b] : g_.pares)
      for (int w = 0; w < g_.n; w++)
        if (w != a && w != b &&
            distancia2_a_segmento(pos_[w], pos_[a], pos_[b]) < atraviesa * atraviesa)
          en[a] = en[b] = en[w] = true;
    std::vector<int> r;
    for (int v = 0; v < g_.n; v++)
      if (en[v]) r.push_back(v);
    return r;
  }

 private:
  // A line through the circle of p, counted in `atraviesan`, or close by it.
  static double cerca(P p, P a, P b, int& atraviesan) {
    const double d2 = distancia2_a_segmento(p, a, b);
    if (d2 >= roza * roza) return 0;
    const double d = std::sqrt(d2);
    const double roce = (roza - d) / (roza - atraviesa);
    atraviesan += d < atraviesa;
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
    pos[i] = {n * coseno(angulo), n * seno(angulo)};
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

// Moves each node that stands too near an earlier one to a free place near
// by (on a 4-pixel lattice), of those within `mas_lejos` pixels of the
// nearest free one the one whose lines pass through fewest circles and cross
// fewest others; false when some node finds none.
bool separa_nodos(Dibujo& d, int n, int mas_lejos) {
  std::vector<int> puestos;
  for (int v = 0; v < n; v++) {
    const auto libre = [&](P p) {
      if (!dentro(p)) return false;
      for (const int w : puestos)
        if (std::max(std::abs(d.en(w).x - p.x), std::abs(d.en(w).y - p.y)) < separa) return false;
      return true;
    };
    const P desde = d.en(v);
    puestos.push_back(v);
    if (libre(desde)) continue;
    // On a dense graph weighing every place costs too much: the nearest will do.
    const bool pesa = d.trabajo(v) < 5000;
    const auto clave = [&](P p) {
      const Dibujo::Parte q = pesa ? d.parte(v, p) : Dibujo::Parte{};
      return std::tuple{q.atraviesan, q.cruces};
    };
    const auto antes = clave(desde);
    std::optional<std::tuple<int, int, double>> mejor_clave;
    P mejor = desde;
    int hasta = static_cast<int>(ancho);
    for (int r = 4; r <= hasta; r += 4) {
      for (int dx = -r; dx <= r; dx += 4)
        for (int dy = -r; dy <= r; dy += 4) {
          const P p{desde.x + dx, desde.y + dy};
          if (std::max(std::abs(dx), std::abs(dy)) != r || !libre(p)) continue;
          const auto [atraviesan, cruces] = clave(p);
          const std::tuple k{atraviesan, cruces, static_cast<double>(dx * dx + dy * dy)};
          if (!mejor_clave || k < *mejor_clave) mejor_clave = k, mejor = p;
        }
      if (!mejor_clave) continue;
      if (hasta == static_cast<int>(ancho)) hasta = std::min(hasta, r + (pesa ? mas_lejos : 0));
      if (std::tuple{std::get<0>(*mejor_clave), std::get<1>(*mejor_clave)} <= antes) break;
    }
    if (!mejor_clave) return false;
    d.mueve(v, mejor);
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
    const Dibujo::Parte despues = d.parte(v, p), ahora = d.parte(v, antes);
    const double delta = despues.coste - ahora.coste;
    if (t.sin_cruces_nuevos && despues.cruces > ahora.cruces) continue;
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

// Spreads a drawing without crossings: each node in turn moves towards
// where the stress would have it, as far along the way as it can go (the
// whole way, half, a quarter...) without a crossing more.
void despliega(Dibujo& d, int n, int vueltas) {
  for (int vuelta = 0; vuelta < vueltas; vuelta++)
    for (int v = 0; v < n; v++) {
      const P desde = d.en(v), hacia = d.objetivo(v);
      const int cruces = d.parte(v, desde).cruces;
      for (double f = 1; f > 0.03; f /= 2) {
        const P p{desde.x + f * (hacia.x - desde.x), desde.y + f * (hacia.y - desde.y)};
        if (d.parte(v, p).cruces <= cruces) {
          d.mueve(v, p);
          break;
        }
      }
    }
}

// Makes room in a drawing without crossings, never adding one: every node
// pushed off the others nearer than a little more than they may be on both
// axes, off the lines it is not on that pass nearer than a circle and a half,
// and those lines' ends off it, each move at most a few pixels, shortened
// while it would add a crossing (or, if `estricto`, bring two centres
// nearer than they may be or a line more through a circle).
void ensancha(Dibujo& d, int n, const Pares& pares, int vueltas, bool estricto) {
  constexpr double holgura_nodo = separa + 6, holgura_linea = 1.5 * radio, paso_maximo = 8;
  std::vector<std::vector<int>> incidentes(n);
  for (int e = 0; e < static_cast<int>(pares.size()); e++)
    incidentes[pares[e].first].push_back(e), incidentes[pares[e].second].push_back(e);
  // The crossings of v's lines with v at p: all that a move without
  // `estricto` has to weigh.
  const auto cruces_en = [&](int v, P p) {
    int cruces = 0;
    for (const int e : incidentes[v]) {
      const P otro = d.en(pares[e].first == v ? pares[e].second : pares[e].first);
      for (const auto& f : pares)
        cruces += !comparten_nodo(pares[e], f) && se_cruzan(p, otro, d.en(f.first), d.en(f.second));
    }
    return cruces;
  };
  std::vector<P> empuje(n);
  for (int vuelta = 0; vuelta < vueltas; vuelta++) {
    std::fill(empuje.begin(), empuje.end(), P{0, 0});
    bool estrecho = false;
    for (int v = 0; v < n; v++)
      for (int w = v + 1; w < n; w++) {
        const double dx = d.en(v).x - d.en(w).x, dy = d.en(v).y - d.en(w).y;
        const double falta = holgura_nodo - std::max(std::abs(dx), std::abs(dy));
        if (falta <= 0) continue;
        estrecho = true;
        const double largo = std::hypot(dx, dy);
        const double ux = largo > 1e-6 ? dx / largo : (v < w ? -1 : 1);
        const double uy = largo > 1e-6 ? dy / largo : 0;
        empuje[v].x += ux * falta / 2, empuje[v].y += uy * falta / 2;
        empuje[w].x -= ux * falta / 2, empuje[w].y -= uy * falta / 2;
      }
    for (const auto& [a, b] : pares)
      for (int w = 0; w < n; w++) {
        if (w == a || w == b) continue;
        const P pa = d.en(a), pb = d.en(b), pw = d.en(w);
        const double falta = holgura_linea - std::sqrt(distancia2_a_segmento(pw, pa, pb));
        if (falta <= 0) continue;
        estrecho = true;
        const double lx = pb.x - pa.x, ly = pb.y - pa.y, l2 = std::max(lx * lx + ly * ly, 1e-9);
        const double t = std::clamp(((pw.x - pa.x) * lx + (pw.y - pa.y) * ly) / l2, 0.0, 1.0);
        double ux = pw.x - (pa.x + t * lx), uy = pw.y - (pa.y + t * ly);
        if (std::hypot(ux, uy) < 1e-9) ux = -ly, uy = lx;
        const double norma = std::max(std::hypot(ux, uy), 1e-9);
        ux /= norma, uy /= norma;
        empuje[w].x += ux * falta / 2, empuje[w].y += uy * falta / 2;
        empuje[a].x -= ux * falta / 4, empuje[a].y -= uy * falta / 4;
        empuje[b].x -= ux * falta / 4, empuje[b].y -= uy * falta / 4;
      }
    if (!estrecho) return;
    for (int v = 0; v < n; v++) {
      const double largo = std::hypot(empuje[v].x, empuje[v].y);
      if (largo < 1e-9) continue;
      const double f0 = std::min(1.0, paso_maximo / largo);
      const P desde = d.en(v);
      const int cruces = cruces_en(v, desde);
      const int atraviesan = estricto ? d.parte(v, desde).atraviesan : 0;
      for (double f = f0; f > f0 / 40; f /= 2) {
        const P p{std::clamp(desde.x + f * empuje[v].x, x_min, x_max),
                  std::clamp(desde.y + f * empuje[v].y, y_min, y_max)};
        if (cruces_en(v, p) <= cruces &&
            (!estricto || (d.libre(v, p) && d.parte(v, p).atraviesan <= atraviesan))) {
          d.mueve(v, p);
          break;
        }
      }
    }
  }
}

// Pushes apart, a little at a time, centres nearer than they may be on both
// axes, each pair along the axis on which they are further apart, never
// adding a crossing if so asked; true when no two are left too near.
bool aparta(Dibujo& d, int n, int vueltas, bool sin_cruces_nuevos) {
  for (int vuelta = 0; vuelta < vueltas; vuelta++) {
    bool juntos = false;
    for (int v = 0; v < n; v++) {
      P empuje{0, 0};
      for (int w = 0; w < n; w++) {
        const double dx = d.en(v).x - d.en(w).x, dy = d.en(v).y - d.en(w).y;
        if (w == v || std::max(std::abs(dx), std::abs(dy)) >= separa) continue;
        juntos = true;
        const double lado = v < w ? -1 : 1;
        if (std::abs(dx) >= std::abs(dy))
          empuje.x += (dx != 0 ? std::copysign(1.0, dx) : lado) * ((separa - std::abs(dx)) / 2 + 1);
        else
          empuje.y += (dy != 0 ? std::copysign(1.0, dy) : lado) * ((separa - std::abs(dy)) / 2 + 1);
      }
      if (empuje.x == 0 && empuje.y == 0) continue;
      const P desde = d.en(v);
      const int cruces = sin_cruces_nuevos ? d.parte(v, desde).cruces : 0;
      for (double f = 1; f > 0.03; f /= 2) {
        const P p{std::clamp(desde.x + f * empuje.x, x_min, x_max),
                  std::clamp(desde.y + f * empuje.y, y_min, y_max)};
        if (!sin_cruces_nuevos || d.parte(v, p).cruces <= cruces) {
          d.mueve(v, p);
          break;
        }
      }
    }
    if (!juntos) return true;
  }
  return false;
}

// Moves v to the free place where its lines cross fewest others and pass
// through fewest circles, in the given order (then where the cost is
// least): the best of a lattice of about `puntos` places over the whole
// area, then of a finer one round it; never to a place with more crossings
// if so asked. Spends from `presupuesto` (in pairs of a line and a line or a
// node, as parte counts them); true when v moves.
bool al_mejor_sitio(Dibujo& d, int v, int puntos, double& presupuesto, bool sin_cruces_nuevos,
                    std::int64_t peso) {
  const double trabajo = d.trabajo(v);
  const double paso = std::sqrt(ancho * alto / puntos);
  P mejor = d.en(v);
  Dibujo::Parte mejor_parte = d.parte(v, mejor);
  const int ahora = mejor_parte.cruces;
  const auto prueba = [&](P p) {
    if (!d.libre(v, p)) return;
    presupuesto -= trabajo;
    const Dibujo::Parte q = d.parte(v, p);
    if (sin_cruces_nuevos && q.cruces > ahora) return;
    if (q.mejor_que(mejor_parte, peso)) mejor = p, mejor_parte = q;
  };
  for (double x = x_min + paso / 2; x < x_max; x += paso)
    for (double y = y_min + paso / 2; y < y_max; y += paso) prueba({x, y});
  const P centro = mejor;
  for (double dx = -paso / 2; dx <= paso / 2; dx += paso / 4)
    for (double dy = -paso / 2; dy <= paso / 2; dy += paso / 4)
      prueba({centro.x + dx, centro.y + dy});
  if (mejor.x == d.en(v).x && mejor.y == d.en(v).y) return false;
  d.mueve(v, mejor);
  return true;
}

// Moves one node at a time to its best place, as above, in rounds while
// some node moves, as far as `presupuesto` goes; what is left of it is
// returned. A drawing without crossings stays so.
double recoloca(Dibujo& d, int n, double presupuesto, bool sin_cruces_nuevos, std::int64_t peso) {
  for (bool movido = true; movido && presupuesto > 0;) {
    movido = false;
    for (int v = 0; v < n && presupuesto > 0; v++) {
      const int puntos =
          static_cast<int>(std::clamp(presupuesto / (n * d.trabajo(v)), 24.0, 3000.0));
      movido |= al_mejor_sitio(d, v, puntos, presupuesto, sin_cruces_nuevos, peso);
    }
  }
  return presupuesto;
}

// Puts v at p and pushes aside, along the axis on which they are further
// apart, the nodes that then stand too near it, and those too near them in
// turn, and adds them to `movidos`; false when that leaves some too near or
// outside the area.
bool abre_sitio(std::vector<P>& pos, int v, P p, std::vector<int>& movidos) {
  const int n = static_cast<int>(pos.size());
  if (!dentro(p)) return false;
  pos[v] = p;
  movidos = {v};
  for (std::size_t i = 0; i < movidos.size(); i++) {
    if (movidos.size() > 3u * n) return false;
    const int u = movidos[i];
    for (int w = 0; w < n; w++) {
      const double dx = pos[w].x - pos[u].x, dy = pos[w].y - pos[u].y;
      if (w == u || w == v || std::max(std::abs(dx), std::abs(dy)) >= separa) continue;
      const double lado = w < u ? -1 : 1;
      if (std::abs(dx) >= std::abs(dy))
        pos[w].x = pos[u].x + (dx != 0 ? std::copysign(separa, dx) : lado * separa);
      else
        pos[w].y = pos[u].y + (dy != 0 ? std::copysign(separa, dy) : lado * separa);
      if (!dentro(pos[w])) return false;
      movidos.push_back(w);
    }
  }
  for (int a = 0; a < n; a++)
    for (int b = a + 1; b < n; b++)
      if (std::max(std::abs(pos[a].x - pos[b].x), std::abs(pos[a].y - pos[b].y)) < separa - 1e-9)
        return false;
  return true;
}

// Takes lines out of the circles they pass through, crossings kept few: a
// node of such a line or of the circle moves a little way, pushing aside
// the nodes it comes too near; of all such moves the one that reads best (a
// line through a circle worse than any number of crossings) is taken, while
// one reads better and `presupuesto` lasts (in pairs of a line and a line or
// a node).
void despeja(Dibujo& d, double presupuesto) {
  for (Dibujo::Parte ahora = d.total(); ahora.atraviesan > 0 && presupuesto > 0;) {
    const std::vector<P> desde = d.posiciones();
    const Dibujo::Parte base = ahora;
    std::vector<P> mejor;
    for (const int v : d.atravesados())
      for (int dx = -48; dx <= 48 && presupuesto > 0; dx += 8)
        for (int dy = -48; dy <= 48; dy += 8) {
          std::vector<P> pos = desde;
          std::vector<int> movidos;
          if ((dx == 0 && dy == 0) ||
              !abre_sitio(pos, v, {desde[v].x + dx, desde[v].y + dy}, movidos))
            continue;
          const Dibujo::Parte antes = d.parte_de(movidos);
          d.pon(std::move(pos));
          Dibujo::Parte q = d.parte_de(movidos);
          presupuesto -= 2 * d.trabajo_de(movidos);
          q.cruces += base.cruces - antes.cruces;
          q.atraviesan += base.atraviesan - antes.atraviesan;
          q.coste += base.coste - antes.coste;
          if (q.mejor_que(ahora, sin_atravesar)) ahora = q, mejor = d.posiciones();
          d.pon(desde);
        }
    if (mejor.empty()) return;
    d.pon(mejor);
  }
}

// Shakes the drawing out of where moving one node no longer helps: again
// and again one or two nodes go to random free places (near by and without
// a crossing more, for a drawing without crossings) and every node is moved
// to its best place as above; the result is kept when it reads no worse (a
// line through a circle as bad as three crossings), and undone otherwise;
// until the crossings are down to `cota`, which no drawing goes below, and
// no line passes through a circle.
void sacude(Dibujo& d, int n, int cota, bool plano, double presupuesto, std::uint64_t semilla) {
  Azar azar(semilla);
  std::vector<P> mejor = d.posiciones();
  Dibujo::Parte mejor_parte = d.total();
  while (presupuesto > 0 && (mejor_parte.atraviesan > 0 || mejor_parte.cruces > cota)) {
    for (int k = 1 + azar.entre(2); k > 0; k--) {
      const int v = azar.entre(n);
      const P desde = d.en(v);
      const int cruces = plano ? d.parte(v, desde).cruces : 0;
      for (int intento = 0; intento < 20; intento++) {
        const P p = plano ? P{desde.x + 160 * (azar.uniforme() - 0.5),
                              desde.y + 160 * (azar.uniforme() - 0.5)}
                          : P{x_min + ancho * azar.uniforme(), y_min + alto * azar.uniforme()};
        if (d.libre(v, p) && (!plano || d.parte(v, p).cruces <= cruces)) {
          d.mueve(v, p);
          break;
        }
      }
    }
    const double tramo = std::min(presupuesto, 2e6);
    presupuesto -= tramo - recoloca(d, n, tramo, plano, plano ? sin_atravesar : 0);
    const Dibujo::Parte ahora = d.total();
    if (ahora.clave(3) <= mejor_parte.clave(3))
      mejor = d.posiciones(), mejor_parte = ahora;
    else
      d.pon(mejor);
  }
}

// The smallest s (n a multiple of it, at least three times over) such that
// adding s to every node, round n, takes pairs to pairs: the numbering turns
// the graph onto itself n / s times round. 0 when there is none.
int giro_de(const Grafo& g) {
  for (int s = 1; 3 * s <= g.n; s++) {
    const auto lleva = [&](std::pair<int, int> par) {
      const auto& v = g.vecinos[(par.first + s) % g.n];
      return std::find(v.begin(), v.end(), (par.second + s) % g.n) != v.end();
    };
    if (g.n % s == 0 && std::all_of(g.pares.begin(), g.pares.end(), lleva)) return s;
  }
  return 0;
}

// A drawing as symmetric as that turn: the nodes of one block of s, each at
// a radius and an angle, and every other block the same turned by 360 / k
// degrees (k = n / s), on an ellipse filling the area; the block's places
// annealed for fewest crossings, lines through circles and centres too near,
// from a few random beginnings, as far as `presupuesto` goes (in pairs of
// lines, or of a line and a node, or of nodes).
std::vector<P> girado(const Grafo& g, int s, double presupuesto) {
  const int k = g.n / s, m = static_cast<int>(g.pares.size());
  const auto pon = [&](const std::vector<P>& bloque) {
    std::vector<P> pos(g.n);
    for (int v = 0; v < g.n; v++) {
      const P polar = bloque[v % s];
      const double angulo = polar.y + 2 * M_PI * (v / s) / k;
      pos[v] = {x_min + ancho / 2 * (1 + polar.x * coseno(angulo)),
                y_min + alto / 2 * (1 + polar.x * seno(angulo))};
    }
    return pos;
  };
  // A crossing 1, a line through a circle or two centres too near 3.
  const auto nota = [&](const std::vector<P>& pos) {
    double r = 0;
    for (int e = 0; e < m; e++) {
      const auto [a, b] = g.pares[e];
      for (int f = e + 1; f < m; f++)
        if (!comparten_nodo(g.pares[e], g.pares[f]) &&
            se_cruzan(pos[a], pos[b], pos[g.pares[f].first], pos[g.pares[f].second]))
          r += por_cruce;
      for (int w = 0; w < g.n; w++)
        if (w != a && w != b &&
            distancia2_a_segmento(pos[w], pos[a], pos[b]) < atraviesa * atraviesa)
          r += por_atravesar;
    }
    for (int v = 0; v < g.n; v++)
      for (int w = v + 1; w < g.n; w++)
        if (std::max(std::abs(pos[v].x - pos[w].x), std::abs(pos[v].y - pos[w].y)) < separa)
          r += por_atravesar;
    return r;
  };
  const double trabajo = m * (m / 2.0 + g.n) + g.n * g.n / 2.0;
  const int pasos = static_cast<int>(std::min(presupuesto / trabajo / 4, 600.0 * s));
  Azar azar(0x919);
  std::vector<P> mejor;
  double mejor_nota = std::numeric_limits<double>::max();
  for (int vez = 0; vez < 4; vez++) {
    std::vector<P> bloque(s);
    for (P& p : bloque) p = {0.2 + 0.8 * azar.uniforme(), 2 * M_PI * azar.uniforme()};
    double ahora = nota(pon(bloque));
    for (int paso = 0; paso < pasos; paso++) {
      const double avance = static_cast<double>(paso) / pasos;
      const double temperatura = 10 * std::pow(0.03, avance), r = 0.5 * std::pow(0.04, avance);
      const int v = azar.entre(s);
      const P antes = bloque[v];
      bloque[v] = azar.uniforme() < 0.1
                      ? P{0.2 + 0.8 * azar.uniforme(), 2 * M_PI * azar.uniforme()}
                      : P{std::clamp(antes.x + r * (2 * azar.uniforme() - 1), 0.0, 1.0),
                          antes.y + 2 * r * (2 * azar.uniforme() - 1)};
      const double despues = nota(pon(bloque));
      if (despues <= ahora || azar.uniforme() < std::exp((ahora - despues) / temperatura))
        ahora = despues;
      else
        bloque[v] = antes;
    }
    if (ahora < mejor_nota) mejor_nota = ahora, mejor = pon(bloque);
  }
  return mejor;
}

struct Inicio {
  std::vector<P> pos;
  double t_inicio;      // how hot its annealing starts
  bool plano;           // whether it is drawn without crossings, to be kept so
  bool guarda = false;  // whether its first annealing keeps its crossings
};

// Where the search starts from: the stress layout from a circle and from
// scattered places; for a graph that can be drawn without crossings, such
// drawings (plano.h) spread over the area, which then take no move that
// adds a crossing; for any other not too dense, such drawings of parts of
// it, found taking its pairs in shuffled orders, and a symmetric drawing
// when its numbering turns it onto itself (its first annealing adds no
// crossing). `unidad` is the scale of
// the first stress layout.
std::vector<Inicio> inicios_de(const Grafo& g, double& unidad) {
  std::vector<Inicio> inicios;
  inicios.push_back({encaja(mayoriza(g, en_circulo(g.n)), g.estira, unidad), 0.6, false});
  Azar azar(1);
  std::vector<P> esparcidos(g.n);
  for (P& p : esparcidos) p = {g.n * azar.uniforme(), g.n * azar.uniforme()};
  double otra_escala;
  inicios.push_back({encaja(mayoriza(g, esparcidos), g.estira, otra_escala), 0.6, false});
  const auto agrega = [&](const std::vector<std::pair<double, double>>& dibujo, bool plano,
                          bool ensanchar) {
    std::vector<P> pos;
    for (const auto& [x, y] : dibujo)
      pos.push_back({x_min + (x + 1) / 2 * ancho, y_min + (y + 1) / 2 * alto});
    Dibujo d(g, pos, unidad);
    despliega(d, g.n, 60);
    if (ensanchar) ensancha(d, g.n, g.pares, 300, false);
    inicios.push_back({d.posiciones(), 0.1, plano});
  };
  const auto sin_cruzar = [&](const Pares& pares, int cuantos, bool plano) {
    for (const auto& dibujo : sin_cruces(g.n, pares, cuantos, ancho / alto))
      agrega(dibujo, plano, false);
  };
  if (incrusta(g.n, g.pares)) {
    // Drawings on a grid, drawings shaped after the two stress layouts
    // (which may cross), and Tutte's: the first two keep nodes apart, yet
    // only pushing them further apart makes the room the editor needs.
    for (const auto& dibujo : en_cuadricula(g.n, g.pares, 2, ancho / alto))
      agrega(dibujo, true, true);
    for (int i = 0; i < 2; i++) {
      std::vector<std::pair<double, double>> guia;
      for (const P& p : inicios[i].pos)
        guia.push_back({(p.x - x_min) / ancho * 2 - 1, (p.y - y_min) / alto * 2 - 1});
      agrega(sin_cruces_como(g.n, g.pares, guia, ancho / alto), true, true);
    }
    sin_cruzar(g.pares, 1, true);
  } else if (static_cast<int>(g.pares.size()) <= 4 * g.n) {
    // A graph with a few crossings too many has a large part without them;
    // from drawings of that part, the other pairs added, the crossings are
    // few to begin with.
    Pares orden = g.pares;
    Azar baraja(7);
    for (int k = 0; k < (g.n <= 20 || g.pares.size() <= 2u * g.n ? 6 : 4); k++) {
      sin_cruzar(parte_plana(g.n, orden), 1, false);
      for (int i = static_cast<int>(orden.size()) - 1; i > 0; i--)
        std::swap(orden[i], orden[baraja.entre(i + 1)]);
    }
    // A graph its numbering turns onto itself is drawn as symmetric.
    if (const int s = giro_de(g); s > 0) inicios.push_back({girado(g, s, 2e7), 0.02, false, true});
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
  const bool plano =
      std::any_of(inicios.begin(), inicios.end(), [](const Inicio& i) { return i.plano; });
  // A graph that can be drawn without crossings has seven starts, each
  // given what one of five would get: with fewer starts or less each, lines
  // through circles are left on the densest. A symmetric start comes on top
  // of the others, which keep their share.
  const double reparto =
      plano ? 5
            : static_cast<double>(std::count_if(inicios.begin(), inicios.end(),
                                                [](const Inicio& i) { return !i.guarda; }));
  // A step costs about the pairs met by a node's lines; the budget keeps the
  // densest graphs to a fraction of a second.
  const double m = static_cast<double>(pares.size());
  const double por_paso = (2 * m / nodos + 1) * (m + nodos) + nodos;
  const int pasos =
      static_cast<int>(std::clamp(1.5e7 / (por_paso * reparto), 10.0 * nodos, 600.0 * nodos));
  // Always far enough apart, should no start be.
  Disposicion mejor = termina(llena(en_rejilla(nodos)), pares);
  std::tuple<int, int, double> mejor_nota{std::numeric_limits<int>::max(), 0, 0};
  std::vector<P> mejor_pos;
  // For a graph that cannot be drawn without crossings the search goes on
  // from the drawing with fewest crossings, a line through a circle counted
  // as three.
  std::tuple<int, int, double> nota_de_partida{std::numeric_limits<int>::max(), 0, 0};
  std::vector<P> partida;
  // The same among drawings with a crossing, from which a graph that can be
  // drawn without one may still reach a better drawing than from those.
  std::tuple<int, int, double> nota_cruzada{std::numeric_limits<int>::max(), 0, 0};
  std::vector<P> cruzada;
  // Crossings and lines through circles are what a reader sees first: a
  // graph that can be drawn without crossings is, with as few lines through
  // circles as can be; any other with as few lines through circles as can
  // be found, and then the fewest crossings.
  const auto considera = [&](const Dibujo& d) {
    Disposicion hecha = termina(llena(d.posiciones()), pares);
    const Medidas medidas = mide(hecha, pares);
    const std::tuple nota = plano ? std::tuple{medidas.cruces, medidas.atraviesan, d.total().coste}
                                  : std::tuple{medidas.atraviesan, medidas.cruces, d.total().coste};
    const std::tuple de_partida{medidas.cruces + 3 * medidas.atraviesan, medidas.atraviesan,
                                std::get<2>(nota)};
    if (de_partida < nota_de_partida) nota_de_partida = de_partida, partida = d.posiciones();
    if (medidas.cruces > 0 && de_partida < nota_cruzada)
      nota_cruzada = de_partida, cruzada = d.posiciones();
    if (nota < mejor_nota) mejor_nota = nota, mejor = std::move(hecha), mejor_pos = d.posiciones();
  };
  for (std::size_t i = 0; i < inicios.size(); i++) {
    Dibujo d(g, inicios[i].pos, unidad);
    templa(d, nodos, pasos,
           {inicios[i].t_inicio, 0.005, ancho / 4, 3, false, inicios[i].plano || inicios[i].guarda},
           0x5eed + i);
    if (!aparta(d, nodos, inicios[i].plano ? 300 : 100, inicios[i].plano) &&
        !separa_nodos(d, nodos, inicios[i].plano ? 120 : 40))
      continue;
    templa(d, nodos, pasos / 4, {0.02, 0.002, 20, 2, true, inicios[i].plano}, 0xface + i);
    recoloca(d, nodos, 1e7 / reparto, inicios[i].plano, 0);
    considera(d);
  }
  if ((!plano || std::get<0>(mejor_nota) > 0) && !mejor_pos.empty()) {
    Dibujo d(g, plano ? mejor_pos : partida, unidad);
    // The smaller and sparser the graph, the more shaking the second allows.
    const double presupuesto = nodos <= 20 ? 3e7 : m <= 2 * nodos ? 1.5e7 : 5e6;
    sacude(d, nodos, cota_de_cruces(g), false, presupuesto, 0x5acd);
    considera(d);
  }
  if (plano && mide(mejor, pares).atraviesan > 0) {
    // Where lines still pass through circles, trading crossings for them,
    // none where there are none.
    Dibujo d(g, mejor_pos, unidad);
    ensancha(d, nodos, pares, 200, true);
    considera(d);
    sacude(d, nodos, 0, true, 1e7, 0x5ace);
    considera(d);
  }
  if (plano && mide(mejor, pares).atraviesan > 0 && !cruzada.empty()) {
    // The stress layouts may end a crossing or two short of a drawing
    // without one or a line through a circle, which shaking them as any
    // other graph's finds where no move that keeps the crossings out does.
    Dibujo d(g, cruzada, unidad);
    sacude(d, nodos, 0, false, 3e7, 0x5acf);
    considera(d);
  }
  if (!plano && std::get<1>(nota_de_partida) > 0) {
    // From the drawing with fewest crossings, lines taken out of circles,
    // and then each node where it crosses least without a line through a
    // circle more.
    Dibujo d(g, partida, unidad);
    for (int vuelta = 0; vuelta < 3; vuelta++) {
      despeja(d, 4e6);
      considera(d);
      recoloca(d, nodos, 2e6, false, sin_atravesar);
      considera(d);
    }
  }
  return mejor;
}

Medidas mide(const Disposicion& d, const Pares& pares) {
  Medidas m;
  const auto p = [&](int v) {
    return P{static_cast<double>(d.centros[v].x), static_cast<double>(d.centros[v].y)};
  };
  for (std::size_t e = 0; e < pares.size(); e++) {
    const auto [a, b] = pares[e];
    for (std::size_t f = e + 1; f < pares.size(); f++)
      if (!comparten_nodo(pares[e], pares[f]) &&
          se_cruzan(p(a), p(b), p(pares[f].first), p(pares[f].second)))
        m.cruces++;
    bool atraviesa_alguno = false;
    for (int w = 0; w < static_cast<int>(d.centros.size()); w++)
      if (w != a && w != b && distancia2_a_segmento(p(w), p(a), p(b)) < (radio + 1) * (radio + 1))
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
