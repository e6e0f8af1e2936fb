#include "colouring/completo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>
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

// A ring of five and two nodes joined to all of it, hidden among 23 others
// so that every node has four or more neighbours and no five are mutually
// joined, found by the adversarial search: the search by saturation alone
// re-refutes the hidden part under thousands of colourings of the rest.
const Grafo escondida{
    30, {{24, 29}, {9, 7},   {4, 12},  {15, 13}, {23, 21}, {17, 1},  {24, 18}, {0, 18},  {7, 26},
         {7, 22},  {10, 16}, {5, 15},  {6, 19},  {17, 3},  {8, 7},   {4, 10},  {29, 4},  {0, 16},
         {9, 5},   {4, 20},  {25, 0},  {29, 21}, {5, 12},  {21, 22}, {4, 16},  {17, 14}, {14, 25},
         {14, 6},  {28, 24}, {9, 1},   {8, 18},  {5, 6},   {29, 7},  {11, 0},  {28, 20}, {14, 19},
         {8, 22},  {27, 10}, {22, 20}, {3, 11},  {6, 20},  {4, 8},   {24, 22}, {24, 7},  {22, 27},
         {12, 2},  {24, 27}, {13, 14}, {10, 11}, {18, 17}, {0, 27},  {14, 5},  {19, 13}, {16, 18},
         {13, 16}, {1, 6},   {6, 9},   {2, 1},   {24, 13}, {25, 16}, {10, 5},  {29, 22}, {7, 21},
         {15, 10}, {5, 3},   {0, 19},  {27, 8},  {3, 25},  {15, 12}, {2, 11},  {20, 9},  {8, 21},
         {2, 3},   {28, 14}, {28, 5},  {28, 21}, {26, 3},  {14, 26}, {23, 24}, {7, 27},  {23, 10},
         {1, 3},   {3, 23},  {23, 26}}};

// The pairs among `nodos` alone.
Adyacencia entre(const Adyacencia& unidos, std::uint32_t nodos) {
  Adyacencia sub{};
  for (int i = 0; i < max_nodos; i++)
    if (nodos >> i & 1) sub[i] = unidos[i] & nodos;
  return sub;
}

// A refused drawing the adversarial search found: the first search by
// saturation refutes it in its second 64 splits, the one begun at the
// second turn, from the conflicts the first met, not within its 128.
const Grafo casi_a_tiempo{
    30, {{19, 28}, {14, 28}, {11, 3},  {26, 2},  {17, 18}, {12, 26}, {17, 28}, {23, 21}, {10, 27},
         {12, 24}, {24, 3},  {20, 29}, {17, 23}, {29, 8},  {11, 13}, {5, 20},  {15, 23}, {0, 14},
         {1, 23},  {8, 2},   {16, 17}, {29, 4},  {11, 20}, {13, 29}, {3, 7},   {24, 25}, {8, 25},
         {9, 3},   {10, 21}, {15, 20}, {17, 20}, {18, 0},  {19, 9},  {4, 23},  {7, 20},  {16, 27},
         {13, 16}, {9, 25},  {21, 18}, {10, 6},  {20, 14}, {3, 2},   {19, 15}, {29, 1},  {8, 23},
         {1, 18},  {28, 5},  {26, 13}, {12, 5},  {11, 26}, {11, 8},  {0, 22},  {28, 4},  {20, 25},
         {24, 14}, {13, 14}, {19, 24}, {7, 2},   {4, 9},   {13, 18}, {26, 15}, {12, 9},  {11, 4},
         {7, 13},  {2, 4},   {1, 6},   {21, 11}, {27, 6},  {14, 17}, {3, 15},  {7, 28},  {5, 3},
         {13, 19}, {21, 16}, {18, 8},  {0, 16},  {6, 21},  {12, 7},  {8, 14},  {2, 5},   {16, 24},
         {24, 23}, {10, 1},  {23, 5},  {25, 26}, {9, 13},  {16, 15}, {26, 17}, {2, 19},  {8, 12},
         {16, 4},  {9, 17},  {1, 16},  {22, 6},  {27, 22}, {22, 16}, {25, 28}}};

// Where the search by saturation thrashes, its next turn starts again from
// the conflicts the first met and splits on the hidden part at once; and
// where the share leans far toward the clause search, that decides in its
// first turn. Either refusal names a few nodes: the hidden part's, near
// enough. The share leans toward the search that refused where both had a
// turn (a clause turn of fewer than 64 conflicts is none), and the next
// search's first turn is the one the search by saturation refused in.
TEST(CuatroColoreable, DecidesWhereTheSearchBySaturationAloneThrashes) {
  const Adyacencia unidos = adyacencia_de(escondida);
  std::int16_t colores[max_nodos];
  ASSERT_FALSE(tiene_k5(escondida));
  ASSERT_EQ(colorea_por_saturacion(30, unidos, 2048, nullptr, colores, nullptr),
            Veredicto::sin_decidir);
  SaturacionPorTramos primera(30, unidos, nullptr, nullptr);
  ASSERT_EQ(primera.avanza(primer_tramo, colores), Veredicto::sin_decidir);
  SaturacionPorTramos otra_vez(30, unidos, nullptr, nullptr, &primera.choques());
  EXPECT_EQ(otra_vez.avanza(crece_tramo * primer_tramo, colores), Veredicto::no_coloreable);
  const struct {
    const Grafo& g;
    int partes, despues, tramo, a_lo_sumo;
    const char* por;
  } casos[] = {
      {escondida, 16, 16, crece_tramo * primer_tramo, 10,
       "the search by saturation, before a clause turn"},
      {escondida, 2, 2, crece_tramo * primer_tramo, 10,
       "the search by saturation, a clause turn of 32 conflicts left out"},
      {escondida, 1, 4, primer_tramo, 10, "the clause search"},
      // Refused by the first search in its second turn, after 64 conflicts
      // of the clause search that did not decide.
      {casi_a_tiempo, 1, 64, primer_tramo, 30, "the search by saturation, after a clause turn"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.partes) + " splits a conflict, refused by " + c.por);
    const Adyacencia suyos = adyacencia_de(c.g);
    std::uint32_t nucleo = 0;
    Reparto reparto{c.partes};
    ASSERT_FALSE(cuatro_coloreable(30, suyos, colores, &nucleo, nullptr, &reparto));
    EXPECT_LE(std::popcount(nucleo), c.a_lo_sumo);
    EXPECT_FALSE(cuatro_coloreable_por_clausulas(30, entre(suyos, nucleo), colores));
    EXPECT_EQ(reparto.partes_por_conflicto, c.despues);
    EXPECT_EQ(reparto.tramo, c.tramo);
  }
}

// Each turn the search begun at the turn before goes on first: the first
// search refuses in the second turn, and the next first turn is the one
// before it.
TEST(CuatroColoreable, GoesOnWithTheSearchBegunBeforeANewOne) {
  const Adyacencia unidos = adyacencia_de(casi_a_tiempo);
  std::int16_t colores[max_nodos];
  SaturacionPorTramos primera(30, unidos, nullptr, nullptr);
  ASSERT_EQ(primera.avanza(primer_tramo, colores), Veredicto::sin_decidir);
  SaturacionPorTramos segunda(30, unidos, nullptr, nullptr, &primera.choques());
  ASSERT_EQ(segunda.avanza(crece_tramo * primer_tramo, colores), Veredicto::sin_decidir);
  ASSERT_EQ(primera.avanza((crece_tramo - 1) * primer_tramo, colores), Veredicto::no_coloreable);
  Reparto reparto;
  std::uint32_t nucleo = 0;
  ASSERT_FALSE(cuatro_coloreable(30, unidos, colores, &nucleo, nullptr, &reparto));
  EXPECT_EQ(reparto.tramo, primer_tramo);
  EXPECT_FALSE(cuatro_coloreable_por_clausulas(30, entre(unidos, nucleo), colores));
}

// A refused drawing the adversarial search found, on which the first search
// by saturation refutes within its third turn, the one begun at the second
// turn not within its two, and the one begun at the third within its two.
const Grafo tarde_para_la_primera{
    30, {{4, 7},   {9, 19},  {26, 3},  {8, 16},  {29, 24}, {16, 19}, {18, 28}, {24, 27}, {3, 22},
         {1, 28},  {14, 0},  {12, 5},  {13, 22}, {20, 11}, {11, 7},  {2, 11},  {2, 10},  {1, 16},
         {20, 22}, {14, 13}, {5, 14},  {6, 10},  {27, 14}, {13, 26}, {0, 9},   {17, 26}, {5, 2},
         {12, 6},  {4, 20},  {1, 8},   {6, 3},   {13, 4},  {11, 3},  {28, 27}, {28, 6},  {15, 5},
         {29, 16}, {23, 25}, {2, 25},  {24, 11}, {13, 15}, {27, 21}, {8, 4},   {9, 25},  {19, 20},
         {17, 10}, {19, 8},  {22, 2},  {5, 4},   {21, 12}, {21, 26}, {15, 20}, {9, 3},   {4, 3},
         {10, 16}, {2, 0},   {17, 22}, {14, 11}, {23, 19}, {25, 26}, {18, 25}, {22, 14}, {13, 2},
         {28, 13}, {22, 21}, {29, 9},  {27, 3},  {23, 11}, {16, 20}, {0, 24},  {6, 25},  {7, 17},
         {28, 0},  {19, 6},  {23, 18}, {15, 9},  {1, 18},  {29, 27}, {21, 5},  {18, 21}, {27, 15},
         {4, 25},  {29, 7},  {11, 16}, {6, 15},  {1, 12},  {7, 19},  {10, 8},  {17, 5},  {17, 25},
         {8, 29},  {26, 0},  {18, 24}, {21, 9},  {20, 10}, {7, 0},   {27, 1},  {17, 24}, {1, 6},
         {20, 28}, {21, 7},  {23, 8},  {18, 29}, {17, 28}, {4, 24},  {7, 15}}};

// Only the search begun at the turn before goes on: the first is dropped at
// the third turn, though it would refuse within it, and the third refuses
// at the fourth, going on from its own turn.
TEST(CuatroColoreable, GoesOnOnlyWithTheSearchBegunAtTheTurnBefore) {
  const Adyacencia unidos = adyacencia_de(tarde_para_la_primera);
  std::int16_t colores[max_nodos];
  constexpr int segundo = crece_tramo * primer_tramo, tercero = crece_tramo * segundo;
  SaturacionPorTramos primera(30, unidos, nullptr, nullptr);
  ASSERT_EQ(primera.avanza(segundo, colores), Veredicto::sin_decidir);
  ASSERT_EQ(primera.avanza(tercero - segundo, colores), Veredicto::no_coloreable);
  Reparto reparto;
  std::uint32_t nucleo = 0;
  ASSERT_FALSE(cuatro_coloreable(30, unidos, colores, &nucleo, nullptr, &reparto));
  EXPECT_EQ(reparto.tramo, tercero);
  EXPECT_FALSE(cuatro_coloreable_por_clausulas(30, entre(unidos, nucleo), colores));
}

// However the turns are shared, and whatever conflicts the search by
// saturation starts from, the verdict is the same and so is whether the set
// written needs five colours.
TEST(CuatroColoreable, GivesTheSameVerdictUnderAnyShareOfTurns) {
  std::mt19937 rng(99);
  std::vector<Grafo> grafos = {escondida, mycielski(mycielski(ciclo(5))), k5_tras_otros_25()};
  for (int k = 0; k < 20; k++) grafos.push_back(cerca_del_umbral(rng));
  for (int k = 0; k < 6; k++) grafos.push_back(parte_escondida(80 + k, rng));
  for (int k = 0; k < 4; k++) grafos.push_back(cuatro_grupos(80 + k, rng));
  for (int k = 0; k < 4; k++) grafos.push_back(sin_triangulos(rng));
  for (const Grafo& g : grafos) {
    SCOPED_TRACE(describe(g));
    const Adyacencia unidos = adyacencia_de(g);
    const bool parejo = cuatro_coloreable(g.nodos, unidos, nullptr);
    for (int partes : {1, 4, 16, 64, 1 << 20}) {
      Reparto reparto{partes};
      // Under the even share no conflicts to start from, else some at random.
      for (auto& c : reparto.choques)
        c = static_cast<std::int32_t>(rng() % (partes == 16 ? 1 : 50));
      std::int16_t colores[max_nodos];
      std::uint32_t nucleo = 0;
      ASSERT_EQ(cuatro_coloreable(g.nodos, unidos, colores, &nucleo, nullptr, &reparto), parejo)
          << partes << " splits a conflict";
      if (parejo) {
        EXPECT_EQ(fallo_de_coloreo(g, std::vector<int>(colores, colores + g.nodos)), "");
      } else {
        EXPECT_FALSE(cuatro_coloreable_por_clausulas(g.nodos, entre(unidos, nucleo), nullptr));
      }
    }
  }
}

// A short search answers where its splits suffice, and then as the complete
// search does: a colouring that holds, or a refusal whose set needs five
// colours on its own; it leaves open the hidden part's drawing, on which the
// search by saturation thrashes, within a turn's splits.
TEST(CuatroColoreable, TanteaAnswersWithinItsSplitsOrLeavesTheQuestionOpen) {
  std::mt19937 rng(7);
  std::vector<Grafo> grafos = {mycielski(mycielski(ciclo(5))), k5_tras_otros_25()};
  for (int k = 0; k < 12; k++) grafos.push_back(cerca_del_umbral(rng));
  int abiertas = 0, decididas = 0;
  for (const Grafo& g : grafos) {
    SCOPED_TRACE(describe(g));
    const Adyacencia unidos = adyacencia_de(g);
    const bool bastan = cuatro_coloreable(g.nodos, unidos, nullptr);
    for (const int partes : {1, 32, 1 << 20}) {
      std::int16_t colores[max_nodos];
      std::uint32_t nucleo = 0;
      const Veredicto v = tantea_cuatro_colores(g.nodos, unidos, partes, colores, &nucleo);
      if (v == Veredicto::sin_decidir) {
        EXPECT_NE(partes, 1 << 20) << "a whole search decides";
        abiertas++;
        continue;
      }
      decididas++;
      ASSERT_EQ(v == Veredicto::coloreable, bastan) << partes << " splits";
      if (bastan)
        EXPECT_EQ(fallo_de_coloreo(g, std::vector<int>(colores, colores + g.nodos)), "");
      else
        EXPECT_FALSE(cuatro_coloreable_por_clausulas(g.nodos, entre(unidos, nucleo), nullptr));
    }
  }
  EXPECT_GT(abiertas, 0);
  EXPECT_GT(decididas, 2 * static_cast<int>(grafos.size()));
  EXPECT_EQ(tantea_cuatro_colores(30, adyacencia_de(escondida), primer_tramo, nullptr),
            Veredicto::sin_decidir);
}

// Colorea's refusal is kept for the part to blame, for that graph alone.
TEST_F(BusquedaCompleta, KeepsItsLastRefusalForThatGraphAlone) {
  dibuja(k5_tras_otros_25());
  desciende();
  ASSERT_FALSE(busqueda_completa(vreduce));
  const Adyacencia unidos = adyacencia_de(k5_tras_otros_25());
  EXPECT_EQ(rechazo_conocido(30, unidos).nucleo, 0b11111u << 25);
  EXPECT_EQ(rechazo_conocido(29, unidos).nucleo, (1u << 29) - 1) << "another node count";
  Adyacencia otro = unidos;
  otro[3] ^= 1u << 4, otro[4] ^= 1u << 3;
  EXPECT_EQ(rechazo_conocido(30, otro).nucleo, (1u << 30) - 1) << "another pair";
  dibuja(seis_nodos);
  desciende();
  ASSERT_TRUE(busqueda_completa(vreduce));
  EXPECT_EQ(rechazo_conocido(30, unidos).nucleo, 0b11111u << 25) << "a colouring leaves it";
  dibuja(escondida);
  desciende();
  ASSERT_FALSE(busqueda_completa(vreduce));
  EXPECT_EQ(rechazo_conocido(30, unidos).nucleo, (1u << 30) - 1) << "a later refusal replaces it";
  EXPECT_EQ(rechazo_conocido(30, adyacencia_de(escondida)).reparto.tramo,
            crece_tramo * primer_tramo)
      << "and the turn it refused in";
}

// Colorea decides the drawing less its newest node first. Where that needs
// five colours, the refusal kept rests on older nodes only, though the
// whole drawing's own refusal rests on the newest too; where it takes four,
// its colouring is kept beside the refusal, and a drawing that takes four
// colours is painted as its own search alone colours it.
TEST_F(BusquedaCompleta, DecidesTheDrawingLessItsNewestNodeFirst) {
  const Adyacencia unidos = adyacencia_de(casi_a_tiempo);
  std::uint32_t entero = 0;
  ASSERT_FALSE(cuatro_coloreable(30, unidos, nullptr, &entero));
  ASSERT_TRUE(entero >> 29 & 1);
  dibuja(casi_a_tiempo);
  desciende();
  ASSERT_FALSE(busqueda_completa(vreduce));
  Rechazo r = rechazo_conocido(30, unidos);
  EXPECT_EQ(r.nucleo >> 29, 0u);
  EXPECT_FALSE(r.sin_el_ultimo);
  EXPECT_FALSE(cuatro_coloreable_por_clausulas(30, entre(unidos, r.nucleo), nullptr));

  const Grafo k5 = k5_tras_otros_25();
  const Adyacencia k5_unidos = adyacencia_de(k5);
  dibuja(k5);
  desciende();
  ASSERT_FALSE(busqueda_completa(vreduce));
  r = rechazo_conocido(30, k5_unidos);
  ASSERT_TRUE(r.sin_el_ultimo);
  for (int i = 0; i < 29; i++) {
    EXPECT_TRUE(r.colores[i] >= 1 && r.colores[i] <= 4) << i;
    for (int j = i + 1; j < 29; j++)
      EXPECT_TRUE(!(k5_unidos[i] >> j & 1) || r.colores[i] != r.colores[j]) << i << "-" << j;
  }

  std::mt19937 rng(7);
  int buscados = 0;
  for (int k = 0; k < 40; k++) {
    const Grafo g = cerca_del_umbral(rng);
    SCOPED_TRACE(describe(g));
    dibuja(g);
    desciende();
    std::int16_t solo[max_nodos];
    if (vreduce[0] != -1 || !cuatro_coloreable(g.nodos, adyacencia_de(g), solo)) continue;
    buscados++;
    ASSERT_TRUE(busqueda_completa(vreduce));
    for (int i = 0; i < g.nodos; i++) EXPECT_EQ(vreduce[4 * i + solo[i] - 1], 1) << i;
  }
  EXPECT_GT(buscados, 5);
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
