// The benchmark holds every verdict to its DSATUR reference, so the reference
// is checked here: on every graph of up to six nodes against trying every
// assignment of four colours, on graphs whose answer is known, and on random
// graphs of 30 nodes against the engine, whose colourings are checked too.
#include "bench/dsatur.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/support/grafos.h"

namespace {

std::vector<std::uint32_t> vecinos(const Grafo& g) {
  std::vector<std::uint32_t> v(g.nodos, 0);
  for (auto [a, b] : g.aristas) v[a] |= 1u << b, v[b] |= 1u << a;
  return v;
}

// The answer, and a colouring checked against the edge list when there is one.
bool colorea(const Grafo& g) {
  std::vector<int> color(g.nodos, -1);
  const bool coloreable = dsatur_cuatro(g.nodos, vecinos(g).data(), color.data());
  if (coloreable) {
    for (int& c : color) c++;
    EXPECT_EQ(fallo_de_coloreo(g, color), "") << describe(g);
  }
  return coloreable;
}

// Every one of the 4^n assignments, in base 4.
bool cuatro_colores_a_la_fuerza(const Grafo& g) {
  for (int asignacion = 0; asignacion < 1 << 2 * g.nodos; asignacion++) {
    auto color = [&](int i) { return asignacion >> 2 * i & 3; };
    bool valido = true;
    for (auto [a, b] : g.aristas) valido = valido && color(a) != color(b);
    if (valido) return true;
  }
  return false;
}

TEST(Dsatur, AgreesWithTryingEveryColouringOnEveryGraphOfUpToSixNodes) {
  for (int n = 0; n <= 6; n++)
    por_cada_grafo(n, [](const Grafo& g) {
      ASSERT_EQ(colorea(g), cuatro_colores_a_la_fuerza(g)) << describe(g);
    });
}

TEST(Dsatur, ReachesTheKnownAnswers) {
  std::mt19937 rng(11);
  Grafo k5_aparte = aleatorio(25, 70, rng);
  const Grafo cinco = completo(5, 25);
  k5_aparte.nodos = 30;
  k5_aparte.aristas.insert(k5_aparte.aristas.end(), cinco.aristas.begin(), cinco.aristas.end());
  const struct {
    const char* grafo;
    Grafo g;
    bool coloreable;
  } casos[] = {
      {"no nodes", Grafo{}, true},
      {"four joined nodes", completo(4), true},
      {"five joined nodes", completo(5), false},
      {"Groetzsch, needs four", mycielski(ciclo(5)), true},
      {"its Mycielskian, needs five", mycielski(mycielski(ciclo(5))), false},
      {"five joined nodes apart from 25 others", k5_aparte, false},
      {"thirty joined nodes", completo(30), false},
  };
  for (const auto& c : casos) EXPECT_EQ(colorea(c.g), c.coloreable) << c.grafo;
}

TEST(Dsatur, AgreesWithTheEngineOnRandomGraphsOfThirtyNodes) {
  const unsigned semilla = 2027;
  std::mt19937 rng(semilla);
  int coloreables = 0;
  const int grafos = 300;
  for (int k = 0; k < grafos; k++) {
    const Grafo g = aleatorio(30, 95 + k % 30, rng);
    elimina();
    dibuja(g);
    const std::string motor = colorea_y_comprueba(g);
    ASSERT_TRUE(motor == "" || motor == "no colouring") << motor << " on " << describe(g);
    ASSERT_EQ(colorea(g), motor == "") << "seed " << semilla << ", " << describe(g);
    coloreables += motor == "";
  }
  // Both answers come up, so both are compared.
  EXPECT_GT(coloreables, grafos / 10);
  EXPECT_LT(coloreables, grafos - grafos / 10);
}

}  // namespace
