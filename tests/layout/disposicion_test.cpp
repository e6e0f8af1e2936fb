// The layout of a graph for the editor: every edge, clicked where the layout
// says, joins exactly its pair under the editor's own rule (the program's
// adjacency works it out), and the drawings read well: the graphs that can
// be drawn without a crossing are, the named graphs come out at their known
// crossing numbers or near them, and no line runs through the circle of a
// node it does not join. Crossings and lines through circles are counted
// here on the lines from centre to centre, apart from the layout's own count.
#include "layout/disposicion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "colouring/fnc.h"
#include "graph/almacen.h"
#include "tests/support/instancias.h"

namespace {

// Empty when the layout is one the editor draws as meant, else what is wrong.
std::string fallo(int n, const Pares& pares, const Disposicion& d) {
  if (static_cast<int>(d.centros.size()) != n || d.clics.size() != pares.size())
    return "wrong sizes";
  elimina();
  for (const Punto c : d.centros) {
    if (!en_region(c.x, c.y)) return "a centre outside the placement region";
    push(c.x, c.y, -1);
  }
  nnodos = static_cast<std::int8_t>(n);
  for (const auto& [a, b] : d.clics) {
    if (!en_region(a.x, a.y) || !en_region(b.x, b.y)) return "a click outside the placement region";
    if (a.x == b.x || a.y == b.y) return "two clicks of an edge share an x or a y";
    push1(a.x, a.y, b.x, b.y);
  }
  ObtenFNC();
  std::set<std::pair<int, int>> unidos;
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++)
      if (matriz_adyacencia[i][j] == 1) unidos.insert({i, j});
  if (unidos != std::set<std::pair<int, int>>(pares.begin(), pares.end()))
    return "the edges join other pairs than meant";
  return "";
}

// What a reader sees of a drawing: pairs of lines without a common node
// that cross, and lines that pass through the circle (radius 17) of a node
// they do not join.
struct Lectura {
  int cruces = 0;
  int atraviesan = 0;
};

Lectura lee(const Pares& pares, const Disposicion& d) {
  const auto orienta = [&](int a, int b, int c) {
    const Punto p = d.centros[a], q = d.centros[b], r = d.centros[c];
    return static_cast<long>(q.x - p.x) * (r.y - p.y) - static_cast<long>(q.y - p.y) * (r.x - p.x);
  };
  const auto signo = [](long v) { return (v > 0) - (v < 0); };
  Lectura l;
  for (const auto& [a, b] : pares) {
    for (const auto& [c, e] : pares)
      if (a != c && a != e && b != c && b != e &&
          signo(orienta(a, b, c)) * signo(orienta(a, b, e)) < 0 &&
          signo(orienta(c, e, a)) * signo(orienta(c, e, b)) < 0)
        l.cruces++;
    for (int w = 0; w < static_cast<int>(d.centros.size()); w++) {
      if (w == a || w == b) continue;
      const double ax = d.centros[a].x, ay = d.centros[a].y;
      const double dx = d.centros[b].x - ax, dy = d.centros[b].y - ay;
      const double t = std::clamp(
          ((d.centros[w].x - ax) * dx + (d.centros[w].y - ay) * dy) / (dx * dx + dy * dy), 0.0,
          1.0);
      if (std::hypot(ax + t * dx - d.centros[w].x, ay + t * dy - d.centros[w].y) < 17) {
        l.atraviesan++;
        break;
      }
    }
  }
  l.cruces /= 2;
  return l;
}

// Drawn as the editor means, and how it reads.
Lectura dibuja_y_lee(const std::string& nombre, const Grafo& g) {
  const Pares p = pares_de(g);
  const Disposicion d = dispon(g.nodos, p);
  EXPECT_EQ(fallo(g.nodos, p, d), "") << nombre;
  EXPECT_GE(mide(d, p).distancia_minima, separacion_minima) << nombre;
  const Lectura l = lee(p, d);
  EXPECT_EQ(mide(d, p).cruces, l.cruces) << nombre << ": the layout counts its crossings wrong";
  return l;
}

TEST(Disposicion, EveryFamilyThatCanBeDrawnWithoutACrossingIsDrawnSo) {
  for (const Figura& f : planos()) {
    const Lectura l = dibuja_y_lee(f.nombre, f.grafo);
    EXPECT_EQ(l.cruces, 0) << f.nombre;
    EXPECT_EQ(l.atraviesan, 0) << f.nombre;
  }
}

TEST(Disposicion, RandomGraphsDrawnWithoutACrossingAreDrawnWithoutOne) {
  const std::uint32_t semilla = 8128;
  std::mt19937 rng(semilla);
  for (int k = 0; k < 16; k++) {
    const int n = std::uniform_int_distribution<int>(3, 30)(rng);
    const Grafo g = plano_al_azar(n, k % 3 == 0 ? 1.0 : 0.8, rng);
    const Lectura l = dibuja_y_lee(describe(g), g);
    EXPECT_EQ(l.cruces, 0) << "seed " << semilla << ", graph " << k << ": " << describe(g);
    EXPECT_EQ(l.atraviesan, 0) << "seed " << semilla << ", graph " << k << ": " << describe(g);
  }
}

struct Serie {
  std::uint32_t semilla;
  int cuantos, n_min, n_max;
  double densidad;
};

void espera_sin_cruces(const std::string& cual, const Grafo& g) {
  const Lectura l = dibuja_y_lee(cual, g);
  EXPECT_EQ(l.cruces, 0) << cual;
  EXPECT_EQ(l.atraviesan, 0) << cual;
}

std::string cual(const Serie& s, int k, const Grafo& g) {
  return "seed " + std::to_string(s.semilla) + ", graph " + std::to_string(k) + ": " + describe(g);
}

// Every graph of the series drawn without a crossing and without a line
// through a circle, each edge joining its pair.
void espera_sin_cruces(const Serie& s) {
  const std::vector<Grafo> grafos =
      planos_al_azar(s.semilla, s.cuantos, s.n_min, s.n_max, s.densidad);
  for (int k = 0; k < s.cuantos; k++) espera_sin_cruces(cual(s, k, grafos[k]), grafos[k]);
}

TEST(Disposicion, RandomGraphsOfEightToSixteenNodesDrawnWithoutACrossingOrALineThroughACircle) {
  espera_sin_cruces({21, 20, 8, 16, 1.0});
}

TEST(Disposicion, RandomGraphsOfSeventeenToTwentyFiveNodesDrawnSo) {
  espera_sin_cruces({22, 20, 17, 25, 0.9});
}

// The densest, where a drawing that only keeps the crossings out crowds the
// nodes: nearly as many pairs as a triangulation of well spread centres.
TEST(Disposicion, RandomGraphsOfTwentySixToThirtyNodesDrawnSo) {
  espera_sin_cruces({23, 12, 26, 30, 0.9});
  espera_sin_cruces({24, 12, 26, 30, 0.8});
}

// Graphs that an earlier layout, spreading barycentric drawings alone, drew
// with crossings or lines through circles: the last of each series.
TEST(Disposicion, RandomGraphsOnceDrawnWithCrossingsOrLinesThroughCircles) {
  const Serie series[] = {
      {25, 1, 20, 30, 0.9},  {73, 1, 20, 30, 0.9},  {102, 2, 20, 30, 0.9}, {153, 2, 20, 30, 0.9},
      {600, 2, 26, 30, 0.9}, {607, 1, 26, 30, 0.9}, {612, 2, 26, 30, 0.9}, {616, 2, 26, 30, 0.9},
  };
  for (const Serie& s : series) {
    const Grafo g = planos_al_azar(s.semilla, s.cuantos, s.n_min, s.n_max, s.densidad).back();
    espera_sin_cruces(cual(s, s.cuantos - 1, g), g);
  }
}

// Graphs whose every start, kept without a crossing, still ended with
// lines through circles, while the stress layouts came out a crossing or
// two short of a drawing that reads well: the last of each series.
TEST(Disposicion, RandomGraphsOnceLeftWithLinesThroughCircles) {
  const Serie series[] = {{13, 1, 20, 30, 0.9}, {625, 2, 26, 30, 0.9}, {1034, 1, 26, 30, 0.9}};
  for (const Serie& s : series) {
    const Grafo g = planos_al_azar(s.semilla, s.cuantos, s.n_min, s.n_max, s.densidad).back();
    espera_sin_cruces(cual(s, s.cuantos - 1, g), g);
  }
}

// Each at its crossing number, which straight lines reach for all of them
// (up to three crossings they always can); but the Tutte-Coxeter graph,
// held to what the search reaches.
TEST(Disposicion, NamedGraphsComeOutAtTheirCrossingNumbers) {
  const std::map<std::string, int> a_lo_sumo = {{"Tutte-Coxeter", 17}};
  for (const Figura& f : con_cruces()) {
    const Lectura l = dibuja_y_lee(f.nombre, f.grafo);
    std::cout << f.nombre << ": " << l.cruces << " crossings, the crossing number " << f.cruces
              << "\n";
    EXPECT_GE(l.cruces, f.cruces) << f.nombre << ": fewer than can be, so they are miscounted";
    EXPECT_LE(l.cruces, a_lo_sumo.count(f.nombre) ? a_lo_sumo.at(f.nombre) : f.cruces) << f.nombre;
    EXPECT_EQ(l.atraviesan, 0) << f.nombre;
  }
}

// Graphs that cannot be drawn without crossings, dense ones among them: a
// line through a circle reads worse than any crossing, so there are none
// where the search finds a way round, and few elsewhere; and never more
// crossings than networkx's Kamada-Kawai layout of the same graph has,
// scaled to the same area (the figures of the layout's benchmark, made from
// the same graphs).
TEST(Disposicion, GraphsWithCrossingsKeepLinesOutOfCircles) {
  struct Caso {
    std::string nombre;
    Grafo grafo;
    int atraviesan;    // at most
    int kamada_kawai;  // crossings
  };
  std::vector<Caso> casos;
  for (const Instancia& i : instancias())
    if (i.nombre == "myciel4")
      casos.push_back({i.nombre, i.grafo, 5, 307});
    else if (i.nombre == "queen5_5")
      casos.push_back({i.nombre, i.grafo, 48, 1541});
  std::mt19937 rng(8128);
  for (int k = 0; k < 6; k++) plano_al_azar(30, k % 2 ? 0.8 : 1.0, rng);
  casos.push_back({"30 nodes, 45 pairs", aleatorio(30, 45, rng), 0, 18});
  casos.push_back({"30 nodes, 60 pairs", aleatorio(30, 60, rng), 1, 74});
  casos.push_back({"30 nodes, 90 pairs", aleatorio(30, 90, rng), 11, 243});
  for (const Caso& c : casos) {
    const Lectura l = dibuja_y_lee(c.nombre, c.grafo);
    std::cout << c.nombre << ": " << l.cruces << " crossings, " << l.atraviesan
              << " lines through a circle\n";
    EXPECT_LE(l.atraviesan, c.atraviesan) << c.nombre;
    EXPECT_LE(l.cruces, c.kamada_kawai) << c.nombre;
  }
}

TEST(Disposicion, EveryEdgeJoinsItsPairOnRandomGraphs) {
  std::mt19937 rng(4711);
  for (int k = 0; k < 12; k++) {
    const int n = std::uniform_int_distribution<int>(2, 30)(rng);
    const int todos = n * (n - 1) / 2;
    const int m =
        std::uniform_int_distribution<int>(0, k % 2 ? todos : std::min(todos, 2 * n))(rng);
    const Grafo g = aleatorio(n, m, rng);
    EXPECT_EQ(fallo(n, pares_de(g), dispon(n, pares_de(g))), "") << describe(g);
  }
}

TEST(Disposicion, AllPairsOfThirtyNodesAndTheSmallestGraphs) {
  for (const int n : {0, 1, 2, 30}) {
    const Grafo g = completo(n);
    EXPECT_EQ(fallo(n, pares_de(g), dispon(n, pares_de(g))), "") << n << " nodes";
  }
  const Disposicion uno = dispon(1, {});
  EXPECT_EQ(uno.centros, (std::vector<Punto>{{320, 177}})) << "a lone node in the middle";
}

TEST(Disposicion, TheSameGraphGivesTheSameLayout) {
  const Pares p = pares_de(mycielski(ciclo(5)));
  const Disposicion a = dispon(11, p), b = dispon(11, p);
  EXPECT_EQ(a.centros, b.centros);
  EXPECT_EQ(a.clics, b.clics);
}

TEST(Disposicion, DrawsTheStandardInstancesReadably) {
  for (const Instancia& i : instancias()) {
    const Pares p = pares_de(i.grafo);
    const Disposicion d = dispon(i.grafo.nodos, p);
    EXPECT_EQ(fallo(i.grafo.nodos, p, d), "") << i.nombre;
    const Medidas m = mide(d, p);
    std::cout << i.nombre << ": " << m.cruces << " crossings, " << m.atraviesan
              << " lines through a circle, nodes at least " << m.distancia_minima << " apart\n";
    EXPECT_GE(m.distancia_minima, separacion_minima) << i.nombre;
    // The polyhedra can be drawn without crossings, and every sparse one
    // without a line through a circle it does not join.
    if (i.nombre == "dodecaedro" || i.nombre == "icosaedro") {
      EXPECT_EQ(m.cruces, 0) << i.nombre;
    }
    if (p.size() <= 3u * i.grafo.nodos) {
      EXPECT_EQ(m.atraviesan, 0) << i.nombre;
    }
  }
}

// Clicks go inside the circles, on the side of the other end, so the lines
// run from circle to circle.
TEST(Disposicion, ClicksLieInsideTheirNodesCircles) {
  const Grafo g = petersen_generalizado(10, 2);
  const Pares p = pares_de(g);
  const Disposicion d = dispon(g.nodos, p);
  for (std::size_t e = 0; e < p.size(); e++) {
    const Punto a = d.centros[p[e].first], b = d.centros[p[e].second];
    const auto [ca, cb] = d.clics[e];
    const auto dentro = [](Punto c, Punto centro) {
      return (c.x - centro.x) * (c.x - centro.x) + (c.y - centro.y) * (c.y - centro.y) < 17 * 17;
    };
    EXPECT_TRUE(dentro(ca, a) && dentro(cb, b)) << "edge " << e;
    const auto hacia = [](Punto desde, Punto c, Punto otro) {
      return (c.x - desde.x) * (otro.x - desde.x) + (c.y - desde.y) * (otro.y - desde.y) > 0;
    };
    EXPECT_TRUE(hacia(a, ca, b) && hacia(b, cb, a)) << "edge " << e;
  }
}

}  // namespace
