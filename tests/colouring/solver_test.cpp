#include "colouring/solver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/grafos.h"

namespace {

using Entradas = std::vector<int>;

class Descenso : public ::testing::Test {
 protected:
  void SetUp() override { elimina(); }
};

TEST_F(Descenso, SustituyeSatisfiesTrueLiteralsAndRemovesFalseOnes) {
  dibuja(Grafo{2, {{0, 1}}});
  ObtenFNC();
  sustituye(1, 1, matriz_FNC);  // variable 1 true
  EXPECT_EQ(matriz_FNC[0][0], 0);
  EXPECT_EQ(matriz_FNC[0][1], 1) << "a satisfied row keeps its cells";
  EXPECT_EQ(matriz_FNC[2][0], 1);
  EXPECT_EQ(matriz_FNC[2][1], -2);
  EXPECT_EQ(matriz_FNC[4][0], 1);
  EXPECT_EQ(matriz_FNC[4][1], -2);

  sustituye(0, 5, matriz_FNC);  // variable 5 false
  EXPECT_EQ(matriz_FNC[1][0], 1);
  EXPECT_EQ(matriz_FNC[1][5], -2);
  EXPECT_EQ(matriz_FNC[3][0], 0);
  EXPECT_EQ(matriz_FNC[4][0], 0);
  EXPECT_EQ(matriz_FNC[4][5], 0);

  sustituye(1, 2, matriz_FNC);  // rows 0 and 1 no longer count
  EXPECT_EQ(matriz_FNC[0][2], 1);
  EXPECT_EQ(matriz_FNC[2][2], -2);
  EXPECT_EQ(matriz_FNC[5][2], -2);
  EXPECT_EQ(matriz_FNC[3][0], 0);
}

// One node, two hand-made clauses over variables 1 and 2.
struct PasoReduce {
  const char* caso;
  int fila0[5], fila1[5];
  int entrada_1;  // vreduce[1] after one pass, starting from 1
};

TEST_F(Descenso, ReduceMakesOnePassThatOnlyLaterRowsSee) {
  const PasoReduce casos[] = {
      {"unit row 0 then row 1 becomes unit", {1, 1, -1, -1, -1}, {1, 0, 0, -1, -1}, 0},
      {"unit row 1 leaves row 0 unit for the next pass", {1, 0, 0, -1, -1}, {1, 1, -1, -1, -1}, 1},
  };
  for (const PasoReduce& c : casos) {
    elimina();
    nnodos = 1;
    for (int x = 0; x < 5; x++) matriz_FNC[0][x] = c.fila0[x], matriz_FNC[1][x] = c.fila1[x];
    for (int v = 0; v < 4; v++) vreduce[v] = 1;
    reduce(matriz_FNC, vreduce);
    EXPECT_EQ(vreduce[0], 1) << c.caso;
    EXPECT_EQ(vreduce[1], c.entrada_1) << c.caso;
    reduce(matriz_FNC, vreduce);
    EXPECT_EQ(vreduce[1], 0) << c.caso << ", second pass";
    EXPECT_EQ(matriz_FNC[0][0] + matriz_FNC[1][0], 0) << c.caso << ": both rows satisfied";
  }
}

TEST_F(Descenso, WorkedExampleOfTwoJoinedNodes) {
  dibuja(Grafo{2, {{0, 1}}});
  desciende();
  EXPECT_EQ(entradas(2), (Entradas{1, 0, 1, 1, 0, 1, 0, 0}));
  for (int y = 0; y < 8; y++) EXPECT_EQ(matriz_FNC[y][0], 0) << "row " << y;
  // Each decision or propagation that made a literal false left -2 in its place.
  const int quitadas[][2] = {{1, 5}, {2, 1}, {4, 1}, {5, 6}, {6, 3}, {7, 4}};
  int total = 0;
  for (int y = 0; y < 8; y++)
    for (int x = 1; x <= 8; x++) total += matriz_FNC[y][x] == -2;
  EXPECT_EQ(total, 6);
  for (auto [y, x] : quitadas) EXPECT_EQ(matriz_FNC[y][x], -2) << "cell [" << y << "][" << x << "]";
}

TEST_F(Descenso, NoNodesMeansNothingIsWritten) {
  vreduce[0] = 9;
  nnodos = 0;
  davisputnam(matriz_FNC, vreduce);
  EXPECT_EQ(vreduce[0], 9);
}

TEST_F(Descenso, SucceedsWithTheseEntriesAndColours) {
  for (const DescensoConocido& c : descensos_conocidos()) {
    dibuja(c.g);
    desciende();
    EXPECT_EQ(entradas(c.g.nodos), c.entradas) << c.grafo;
    EXPECT_EQ(colores(c.g.nodos), c.colores) << c.grafo;
  }
}

TEST_F(Descenso, EndsWithTheFailureMarkerOnFiveJoinedNodes) {
  dibuja(completo(5));
  desciende();
  EXPECT_EQ(entradas(5), (Entradas{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST_F(Descenso, EndsWithTheFailureMarkerOnASixNodeGraphThatHasAColouring) {
  dibuja(seis_nodos);
  desciende();
  EXPECT_EQ(entradas(6),
            (Entradas{-1, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1}));
}

// After a success every clause holds under the whole vector: each node has a
// colour entry 1 and not all four, and no edge has the same colour on both ends.
std::string viola_clausulas(const Grafo& g) {
  for (int i = 0; i < g.nodos; i++) {
    int unos = 0;
    for (int k = 0; k < 4; k++) unos += vreduce[4 * i + k] == 1;
    if (unos == 0 || unos == 4) return "node " + std::to_string(i) + " has " + std::to_string(unos);
  }
  for (auto [a, b] : g.aristas)
    for (int k = 0; k < 4; k++)
      if (vreduce[4 * a + k] == 1 && vreduce[4 * b + k] == 1)
        return "edge " + std::to_string(a) + "-" + std::to_string(b);
  return "";
}

TEST_F(Descenso, AmongAllGraphsOfUpToFiveNodesOnlyFiveJoinedNodesFail) {
  int fallos = 0;
  for (int n = 0; n <= 5; n++) {
    por_cada_grafo(n, [&](const Grafo& g) {
      dibuja(g);
      desciende();
      const bool es_k5 = n == 5 && g.aristas.size() == 10;
      if (n > 0 && vreduce[0] == -1) {
        fallos++;
        EXPECT_TRUE(es_k5) << describe(g);
      } else {
        EXPECT_EQ(viola_clausulas(g), "") << describe(g);
      }
    });
  }
  EXPECT_EQ(fallos, 1);
}

struct Estado {
  std::vector<int> entradas, celdas;
  bool operator==(const Estado&) const = default;
};

// Runs one descent on a copy of the matrix and vector as they stand now.
template <class F>
Estado tras(F descenso) {
  static std::int8_t m[fnc_filas][fnc_columnas];
  std::int8_t v[vreduce_entradas];
  std::memcpy(m, matriz_FNC, sizeof m);
  std::memcpy(v, vreduce, sizeof v);
  descenso(matriz_FNC, vreduce);
  Estado e{std::vector<int>(vreduce, vreduce + vreduce_entradas), {}};
  for (int y = 0; y < nclausulas(); y++)
    for (int x = 0; x <= 4 * nnodos; x++) e.celdas.push_back(matriz_FNC[y][x]);
  std::memcpy(matriz_FNC, m, sizeof m);
  std::memcpy(vreduce, v, sizeof v);
  return e;
}

TEST_F(Descenso, MatchesFullPassesOnRandomGraphs) {
  constexpr unsigned semilla = 5150;
  std::mt19937 rng(semilla);
  for (int k = 0; k < 600; k++) {
    const int n = 1 + k % 30;
    const Grafo g = aleatorio(n, std::uniform_int_distribution<int>(0, 4 * n)(rng), rng);
    dibuja(g);
    ObtenFNC();
    for (int x = 0; x < 4 * n; x++) vreduce[x] = 1;
    ASSERT_EQ(tras(davisputnam), tras(davisputnam_por_pasadas))
        << "seed " << semilla << ", graph " << k << ": " << describe(g);
  }
}

// Any matrix at all, part way through a solve or not: statuses 0 and 1,
// cells of all four codes, however many literals a row has.
TEST_F(Descenso, MatchesFullPassesOnArbitraryMatrices) {
  constexpr unsigned semilla = 77;
  std::mt19937 rng(semilla);
  for (int k = 0; k < 3000; k++) {
    nnodos = static_cast<std::int8_t>(1 + k % 3);
    noincid = static_cast<std::int16_t>(k % 4);
    const int peso_ausente = 1 + k % 6;
    for (int y = 0; y < nclausulas(); y++) {
      matriz_FNC[y][0] = rng() % 5 == 0 ? 0 : 1;
      for (int x = 1; x <= 4 * nnodos; x++) {
        const unsigned r = rng() % (3 + peso_ausente);
        matriz_FNC[y][x] = static_cast<std::int8_t>(r < 2 ? r : r == 2 ? -2 : -1);
      }
    }
    for (int x = 0; x < 4 * nnodos; x++) vreduce[x] = 1;
    ASSERT_EQ(tras(davisputnam), tras(davisputnam_por_pasadas))
        << "seed " << semilla << ", matrix " << k;
  }
}

}  // namespace

// The one-call form, whose index comes from the pairs as they are written,
// against a fill and the reference descent, from any adjacency matrix: cells
// in either triangle or on the diagonal (a row of one literal), up to the
// matrix's room, and a vector holding anything beforehand.
TEST_F(Descenso, FillAndDescentInOneMatchFullPassesOnAnyAdjacency) {
  constexpr unsigned semilla = 2024;
  std::mt19937 rng(semilla);
  for (int k = 0; k < 1500; k++) {
    elimina();
    const int n = 1 + k % max_nodos;
    nnodos = static_cast<std::int8_t>(n);
    const unsigned peso = 2 + rng() % 40;  // one cell in peso joined
    const bool diagonal = k % 5 == 0, ambos_triangulos = k % 3 == 0;
    noincid = 0;
    for (int y = 0; y < n; y++)
      for (int x = 0; x < n; x++) {
        const bool permitida = x > y || (x == y && diagonal) || (x < y && ambos_triangulos);
        if (!permitida || rng() % peso != 0 || nclausulas() + 4 > fnc_filas) continue;
        matriz_adyacencia[y][x] = 1;
        noincid++;
      }
    std::int8_t previo[vreduce_entradas];
    for (auto& v : previo) v = static_cast<std::int8_t>(rng() % 7) - 3;

    LlenaMatrizFNC();
    std::memcpy(vreduce, previo, sizeof previo);
    for (int x = 0; x < 4 * n; x++) vreduce[x] = 1;
    const Estado referencia = tras(davisputnam_por_pasadas);

    std::memset(matriz_FNC, 5, sizeof matriz_FNC);
    std::memcpy(vreduce, previo, sizeof previo);
    const Estado una_llamada = tras([](FilaFNC*, std::int8_t*) { return llena_y_desciende(); });
    ASSERT_EQ(una_llamada, referencia) << "seed " << semilla << ", matrix " << k;
  }
}
