#include "colouring/completo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/grafos.h"

namespace {

class BusquedaCompleta : public ::testing::Test {
 protected:
  void SetUp() override { elimina(); }
};

TEST_F(BusquedaCompleta, ColoursTheSixNodeGraphTheDescentGaveUpOn) {
  dibuja(seis_nodos);
  desciende();
  ASSERT_EQ(vreduce[0], -1);
  EXPECT_TRUE(busqueda_completa(vreduce));
  EXPECT_EQ(fallo_de_modelo(seis_nodos, vreduce), "");
}

struct SinColoreo {
  const char* grafo;
  Grafo g;
};

TEST_F(BusquedaCompleta, KeepsTheFailureMarkerWhereNoFourColouringExists) {
  const SinColoreo casos[] = {
      {"five joined nodes", completo(5)},
      {"five joined nodes after 25 others", k5_tras_otros_25()},
      {"thirty nodes all joined", completo(30)},
      {"Mycielskian of the Groetzsch graph (triangle-free)", mycielski(mycielski(ciclo(5)))},
  };
  for (const SinColoreo& c : casos) {
    dibuja(c.g);
    desciende();
    ASSERT_EQ(vreduce[0], -1) << c.grafo;
    EXPECT_FALSE(busqueda_completa(vreduce)) << c.grafo;
    EXPECT_EQ(vreduce[0], -1) << c.grafo;
  }
}

TEST_F(BusquedaCompleta, ColoursTheGroetzschGraph) {
  const Grafo g = mycielski(ciclo(5));
  ASSERT_EQ(g.nodos, 11);
  dibuja(g);
  EXPECT_EQ(colorea_y_comprueba(g), "");
}

TEST_F(BusquedaCompleta, WritesOnlyTheEntriesOfTheDrawnNodes) {
  dibuja(seis_nodos);
  for (int v = 24; v < vreduce_entradas; v++) vreduce[v] = 3;
  desciende();
  busqueda_completa(vreduce);
  for (int v = 24; v < vreduce_entradas; v++) ASSERT_EQ(vreduce[v], 3) << "entry " << v;
}

struct Decision {
  const char* grafo;
  Grafo g;
  bool coloreable;
};

TEST(CuatroColoreable, DecidesAGraphGivenByItsAdjacencyAndTouchesNoGlobal) {
  Grafo k5_sin_el_2 = completo(5);
  std::erase_if(k5_sin_el_2.aristas, [](auto p) { return p.first == 2 || p.second == 2; });
  const Decision casos[] = {
      {"no nodes", {0, {}}, true},
      {"four joined nodes", completo(4), true},
      {"five joined nodes", completo(5), false},
      {"five joined nodes with node 2 left out", k5_sin_el_2, true},
      {"the Groetzsch graph", mycielski(ciclo(5)), true},
      {"its Mycielskian", mycielski(mycielski(ciclo(5))), false},
      {"five joined nodes after 25 others", k5_tras_otros_25(), false},
  };
  elimina();
  for (auto& fila : matriz_FNC)
    for (auto& celda : fila) celda = 7;
  for (auto& e : vreduce) e = 7;
  for (const Decision& c : casos) {
    std::int16_t colores[max_nodos];
    for (auto& k : colores) k = -9;
    ASSERT_EQ(cuatro_coloreable(c.g.nodos, adyacencia_de(c.g), colores), c.coloreable) << c.grafo;
    if (c.coloreable) {
      EXPECT_EQ(fallo_de_coloreo(c.g, std::vector<int>(colores, colores + c.g.nodos)), "")
          << c.grafo;
    }
    EXPECT_TRUE(
        std::all_of(colores + c.g.nodos, colores + max_nodos, [](int k) { return k == -9; }))
        << c.grafo << ": only the first n colours are written";
    EXPECT_EQ(cuatro_coloreable(c.g.nodos, adyacencia_de(c.g), nullptr), c.coloreable) << c.grafo;
  }
  EXPECT_EQ(nnodos, 0);
  EXPECT_EQ(ultimo, nullptr);
  for (const auto& fila : matriz_FNC)
    for (auto celda : fila) ASSERT_EQ(celda, 7);
  for (auto e : vreduce) ASSERT_EQ(e, 7);
  for (const auto& fila : matriz_adyacencia)
    for (auto celda : fila) ASSERT_EQ(celda, 0);
}

struct Nucleo {
  const char* grafo;
  Grafo g;
  std::uint32_t nucleo;  // 0: any set that still needs five colours
};

// The set written on a refusal needs five colours on its own.
TEST(CuatroColoreable, NamesNodesThatNeedFiveColoursOnTheirOwn) {
  Grafo m23_y_mas = mycielski(mycielski(ciclo(5)));
  for (int i = 0; i < 5; i++) m23_y_mas.aristas.push_back({i, 23 + i});
  m23_y_mas.nodos = 28;
  const Nucleo casos[] = {
      {"five joined nodes after 25 others", k5_tras_otros_25(), 0b11111u << 25},
      // Five-critical: every node is needed.
      {"the 23-node Mycielski graph", mycielski(mycielski(ciclo(5))), (1u << 23) - 1},
      {"the same with five more nodes joined to it", m23_y_mas, (1u << 23) - 1},
      {"thirty nodes all joined", completo(30), 0},
  };
  for (const Nucleo& c : casos) {
    const Adyacencia unidos = adyacencia_de(c.g);
    std::uint32_t nucleo = 0;
    ASSERT_FALSE(cuatro_coloreable(c.g.nodos, unidos, nullptr, &nucleo)) << c.grafo;
    if (c.nucleo != 0) {
      EXPECT_EQ(nucleo, c.nucleo) << c.grafo;
    }
    EXPECT_EQ(nucleo & ~((1u << c.g.nodos) - 1), 0u) << c.grafo;
    Adyacencia sub{};
    for (int i = 0; i < c.g.nodos; i++)
      if (nucleo >> i & 1) sub[i] = unidos[i] & nucleo;
    EXPECT_FALSE(cuatro_coloreable(c.g.nodos, sub, nullptr)) << c.grafo;
  }
}

// Up to six nodes a graph needs five colours exactly when it holds five
// mutually joined nodes, so every such graph has a known answer. Those that
// hold five reach the complete search, since the descent fails on them: K5
// itself, and on six nodes 6 choices of the five times 2^5 ways of joining
// the sixth, less K6 with one pair missing (15 graphs, each counted twice)
// and K6 (counted six times): 192 - 15 - 5 = 172.
TEST_F(BusquedaCompleta, AgreesOnEveryGraphOfUpToSixNodes) {
  int con_k5 = 0, rechazados = 0, coloreados = 0;
  for (int n = 1; n <= 6; n++) {
    por_cada_grafo(n, [&](const Grafo& g) {
      con_k5 += tiene_k5(g);
      dibuja(g);
      desciende();
      if (vreduce[0] != -1) return;  // the descent's own successes are checked elsewhere
      const bool coloreado = busqueda_completa(vreduce);
      ASSERT_EQ(coloreado, !tiene_k5(g)) << describe(g);
      if (coloreado) {
        ASSERT_EQ(fallo_de_modelo(g, vreduce), "") << describe(g);
        coloreados++;
      } else {
        rechazados++;
      }
    });
  }
  EXPECT_EQ(con_k5, 1 + 172);
  EXPECT_EQ(rechazados, con_k5);
  EXPECT_GT(coloreados, 0) << "graphs the descent gives up on, coloured by the complete search";
}

}  // namespace
