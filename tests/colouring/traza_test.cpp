// The trace of Colorea's reasoning: replayed by an independent checker over
// random drawings on both sides of the four-colour threshold, at both
// levels; the descent's replay held to the real descent; the checker itself
// shown to catch broken traces; the worked example of two joined nodes.
#include "colouring/traza.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "colouring/exporta.h"
#include "graph/guion_dibujo.h"
#include "tests/support/comprueba_traza.h"
#include "tests/support/grafos.h"
#include "tests/support/harness.h"

namespace {

// No two centres share an x or a y, so every edge can be clicked centre to
// centre, and none is near another's.
Dibujo dibujo_de(const Grafo& g) {
  std::vector<Punto> nodos;
  std::vector<std::pair<Punto, Punto>> aristas;
  for (int i = 0; i < g.nodos; i++)
    nodos.push_back({static_cast<std::int16_t>(15 + 20 * i),
                     static_cast<std::int16_t>(30 + 10 * (7 * i % 30))});
  for (auto [a, b] : g.aristas) aristas.push_back({nodos[a], nodos[b]});
  return ::dibujo_de(nodos, aristas, false);
}

// The same, each end of an edge clicked up to 45 pixels off its node's
// centre, so that some ends go to another node or to none, as the engine
// reads them.
Dibujo a_pulso(const Grafo& g, std::mt19937& rng) {
  Dibujo d = dibujo_de(g);
  std::uniform_int_distribution<int> lejos(-45, 45);
  auto cerca = [&](Punto c) {
    return Punto{static_cast<std::int16_t>(std::clamp(c.x + lejos(rng), 2, 638)),
                 static_cast<std::int16_t>(std::clamp(c.y + lejos(rng), 28, 327))};
  };
  for (AristaDibujada& a : d.aristas) do {
      a = {cerca(a.desde), cerca(a.hasta)};
    } while (a.desde.x == a.hasta.x || a.desde.y == a.hasta.y);
  return d;
}

// n nodes, each pair joined with probability p; n from 8 to 30 at about four
// and a half joined nodes each, where refusals begin, give both verdicts.
Grafo al_azar(std::mt19937& rng) {
  Grafo g;
  g.nodos = std::uniform_int_distribution<int>(1, 30)(rng);
  const double grado = std::uniform_real_distribution<double>(2.5, 7.0)(rng);
  std::bernoulli_distribution unidos(std::min(1.0, grado / std::max(1, g.nodos - 1)));
  for (int i = 0; i < g.nodos; i++)
    for (int j = i + 1; j < g.nodos; j++)
      if (unidos(rng)) g.aristas.push_back({i, j});
  return g;
}

// What Colorea does with d, through the whole program.
FinEsperado fin_de_colorea(Dibujo d) {
  d.bloqueado = true;
  harness::ejecuta(guion_dibujo(d));
  return harness::fin_de_colorea();
}

std::string comprueba(const Dibujo& d, Nivel nivel, FinEsperado fin) {
  fin.exactos = nivel != Nivel::clausulas;
  return fallo_de_traza(traza_json(traza_de(d, nivel)), texto_cnf(d), texto_col(d), fin);
}

TEST(Traza, EveryStepHoldsOnRandomDrawingsAtBothLevels) {
  constexpr unsigned semilla = 20261225;
  std::mt19937 rng(semilla);
  int refusals = 0, stuck = 0;
  for (int k = 0; k < 300; k++) {
    const Grafo g = al_azar(rng);
    SCOPED_TRACE("seed " + std::to_string(semilla) + ", drawing " + std::to_string(k) + ": " +
                 describe(g));
    const Dibujo d = k % 4 == 3 ? a_pulso(g, rng) : dibujo_de(g);
    const FinEsperado fin = fin_de_colorea(d);
    refusals += !fin.coloreado;
    const Traza t = traza_de(d, Nivel::descenso);
    stuck += std::any_of(t.pasos.begin(), t.pasos.end(),
                         [](const PasoTraza& p) { return p.clase == Clase::atasco; });
    EXPECT_TRUE(t.seguida);
    ASSERT_EQ(comprueba(d, Nivel::descenso, fin), "");
    if (k % 3 == 0) {
      ASSERT_EQ(comprueba(d, Nivel::clausulas, fin), "");
    }
  }
  // Both sides of the threshold, and the search after the descent, were met.
  EXPECT_GT(refusals, 30);
  EXPECT_GT(300 - refusals, 30);
  EXPECT_GT(stuck - refusals, 10);
}

// The entries the trace's descent leaves: each propagated variable its
// value, every other the caller's 1, and the failure marker where it stops.
std::vector<int> entradas_trazadas(const Traza& t) {
  EstadoTraza e;
  bool atasco = false;
  for (const PasoTraza& p : t.pasos) {
    if (p.nivel != Nivel::descenso) break;
    Recorrido::aplica(t, p, e);
    atasco |= p.clase == Clase::atasco;
  }
  std::vector<int> v(4 * t.n);
  for (int x = 0; x < 4 * t.n; x++) v[x] = e.valor[x] == 0 ? 0 : 1;
  if (atasco) v[0] = -1;
  return v;
}

TEST(Traza, TheDescentsStepsLeaveExactlyTheRealDescentsEntries) {
  constexpr unsigned semilla = 1848;
  std::mt19937 rng(semilla);
  for (int k = 0; k < 400; k++) {
    const Grafo g = al_azar(rng);
    SCOPED_TRACE("seed " + std::to_string(semilla) + ", drawing " + std::to_string(k));
    harness::reinicia();
    dibuja(g);
    desciende();
    ASSERT_EQ(entradas_trazadas(traza_de(dibujo_de(g), Nivel::descenso)), entradas(g.nodos))
        << describe(g);
  }
}

// Two joined nodes: the descent of the worked example, step by step.
TEST(Traza, TwoJoinedNodesGiveTheWorkedExample) {
  const Dibujo d = dibujo_de(Grafo{2, {{0, 1}}});
  const Traza t = traza_de(d, Nivel::descenso);
  struct Esperado {
    Clase clase;
    int variable, valor, clausula;
  };
  const std::vector<Esperado> esperado = {
      {Clase::decide, 1, 1, 0},  {Clase::propaga, 5, 0, 5}, {Clase::decide, 6, 1, 0},
      {Clase::propaga, 2, 0, 6}, {Clase::decide, 3, 1, 0},  {Clase::propaga, 7, 0, 7},
      {Clase::decide, 4, 1, 0},  {Clase::propaga, 8, 0, 8}, {Clase::coloreo, 0, 0, 0}};
  ASSERT_EQ(t.pasos.size(), esperado.size());
  for (std::size_t k = 0; k < esperado.size(); k++) {
    EXPECT_EQ(t.pasos[k].clase, esperado[k].clase) << "step " << k + 1;
    EXPECT_EQ(t.pasos[k].variable, esperado[k].variable) << "step " << k + 1;
    EXPECT_EQ(t.pasos[k].valor, esperado[k].valor == 1) << "step " << k + 1;
    EXPECT_EQ(t.pasos[k].clausula, esperado[k].clausula) << "step " << k + 1;
  }
  EXPECT_EQ(std::vector<std::int16_t>(t.datos.end() - 2, t.datos.end()),
            (std::vector<std::int16_t>{4, 2}));
}

// Five mutually joined nodes: the descent stops on the last pair's colour 4,
// the search refuses and the five are to blame.
TEST(Traza, FiveMutuallyJoinedNodesEndInTheirRefusalAndPart) {
  Grafo g{5, {}};
  for (int i = 0; i < 5; i++)
    for (int j = i + 1; j < 5; j++) g.aristas.push_back({i, j});
  const Traza t = traza_de(dibujo_de(g), Nivel::descenso);
  const auto atasco = std::find_if(t.pasos.begin(), t.pasos.end(),
                                   [](const PasoTraza& p) { return p.clase == Clase::atasco; });
  ASSERT_NE(atasco, t.pasos.end());
  EXPECT_EQ(atasco->clausula, 2 * 5 + 4 * 10);  // nodes 4 and 5, colour 4: the last row
  ASSERT_GE(t.pasos.size(), 2u);
  EXPECT_EQ(t.pasos[t.pasos.size() - 2].clase, Clase::rechazo);
  EXPECT_EQ(t.pasos.back().clase, Clase::culpa);
  EXPECT_EQ(t.pasos.back().nodos, 0b11111u);
}

// A ring of five and two joined nodes joined to all of it: seven nodes that
// need five colours, refused after a few backtracks.
Grafo anillo_y_dos() {
  Grafo g{7, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {5, 6}}};
  for (int i = 0; i < 5; i++) g.aristas.push_back({i, 5}), g.aristas.push_back({i, 6});
  return g;
}

// The checker is only worth its passes if it fails broken traces: each
// change below breaks one rule, on a colouring and on a refusal.
TEST(Traza, TheCheckerRefusesBrokenTraces) {
  struct Cambio {
    const char* en;  // the first line holding this
    const char* de;
    const char* a;
  };
  const std::vector<Cambio> coloreado = {
      {"\"propagate\"", "\"value\":false", "\"value\":true"},
      {"\"propagate\"", "\"clause\":", "\"clause\":1"},
      {"\"search\",\"kind\":\"decide\"", "\"colour\":", "\"colour\":9"},
      {"\"descent\",\"kind\":\"decide\"", "\"variable\":", "\"variable\":1"},
      {"\"stuck\"", "\"clause\":", "\"clause\":1"},
      {"\"descent\",\"kind\":\"decide\"", "\"satisfied\":", "\"satisfied\":9"},
      {"\"descent\",\"kind\":\"propagate\"", "\"shortened\":", "\"shortened\":9"},
      {"\"colouring\"", "\"colours\":[", "\"colours\":[1,"},
      {"\"propagate\"", "\"propagations\":", "\"propagations\":1"},
      {"\"without_newest\"", "\"node\":", "\"node\":1"},
      {"\"whole\":true", "\"keep\":", "\"keep\":1"}};
  const std::vector<Cambio> rechazado = {{"\"backtrack\"", "\"undone\":[", "\"undone\":[1,"},
                                         {"\"backtrack\"", "\"keep\":", "\"keep\":1"},
                                         {"\"conflict\"", "\"clause\":", "\"clause\":1"},
                                         {"\"blame\"", "\"nodes\":[", "\"nodes\":[9,"}};
  for (const auto& [g, cambios] :
       {std::pair{seis_nodos, coloreado}, std::pair{anillo_y_dos(), rechazado}}) {
    SCOPED_TRACE(describe(g));
    const Dibujo d = dibujo_de(g);
    const FinEsperado fin = fin_de_colorea(d);
    const std::string bien = traza_json(traza_de(d, Nivel::descenso));
    const std::string cnf = texto_cnf(d), col = texto_col(d);
    ASSERT_EQ(fallo_de_traza(bien, cnf, col, fin), "");
    std::vector<std::string> l;
    std::istringstream s(bien);
    for (std::string x; std::getline(s, x);) l.push_back(x);
    const auto texto = [](const std::vector<std::string>& m) {
      std::string t;
      for (const std::string& x : m) t += x + "\n";
      return t;
    };
    for (const Cambio& c : cambios) {
      const auto k = std::find_if(l.begin(), l.end(), [&](const std::string& x) {
        return x.find(c.en) != std::string::npos;
      });
      ASSERT_NE(k, l.end()) << c.en;
      std::vector<std::string> m = l;
      std::string& x = m[k - l.begin()];
      x.replace(x.find(c.de), std::string(c.de).size(), c.a);
      EXPECT_NE(fallo_de_traza(texto(m), cnf, col, fin), "") << x;
      m.erase(m.begin() + (k - l.begin()));
      EXPECT_NE(fallo_de_traza(texto(m), cnf, col, fin), "") << "without " << *k;
    }
    FinEsperado otro = fin;
    if (fin.coloreado)
      otro.colores[0] = otro.colores[0] % 4 + 1;
    else
      otro.coloreado = true;
    EXPECT_NE(fallo_de_traza(bien, cnf, col, otro), "");
  }
}

}  // namespace
