// The search by saturation: its verdicts against the clause search and
// against what small graphs are known to need, its limit on splits, and its
// refusal trees as the clause checker reads them.
#include "colouring/saturacion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "colouring/completo.h"
#include "tests/support/grafos.h"

namespace {

std::vector<int> como_vector(const std::int16_t* colores, int n) {
  return std::vector<int>(colores, colores + n);
}

// Up to six nodes a graph needs five colours exactly when five of its nodes
// are all joined. The search sees every graph, not only those the first
// descent gives up on.
TEST(Saturacion, DecidesEveryGraphOfUpToSixNodes) {
  for (int n = 0; n <= 6; n++) {
    por_cada_grafo(n, [&](const Grafo& g) {
      std::int16_t colores[max_nodos];
      const Veredicto v =
          colorea_por_saturacion(n, adyacencia_de(g), 1000, nullptr, colores, nullptr);
      ASSERT_EQ(v, tiene_k5(g) ? Veredicto::no_coloreable : Veredicto::coloreable) << describe(g);
      if (v == Veredicto::coloreable) {
        ASSERT_EQ(fallo_de_coloreo(g, como_vector(colores, n)), "") << describe(g);
      }
    });
  }
}

// Two searches that share nothing but the graph, and the two taking turns:
// every verdict the same, every colouring checked against the edge list.
TEST(SaturacionContraClausulas, AgreeOnRandomAndTriangleFreeGraphs) {
  constexpr unsigned semilla = 606;
  std::mt19937 rng(semilla);
  int coloreables = 0, cuantos = 0;
  for (Grafo (*genera)(std::mt19937&) : {cerca_del_umbral, sin_triangulos}) {
    for (int k = 0; k < 1500; k++, cuantos++) {
      const Grafo g = genera(rng);
      SCOPED_TRACE("seed " + std::to_string(semilla) + ", graph " + std::to_string(cuantos) + ": " +
                   describe(g));
      std::int16_t por_saturacion[max_nodos], por_clausulas[max_nodos], por_turnos[max_nodos];
      const bool a = colorea_por_saturacion(g.nodos, adyacencia_de(g), 1 << 30, nullptr,
                                            por_saturacion, nullptr) == Veredicto::coloreable;
      const bool b = cuatro_coloreable_por_clausulas(g.nodos, adyacencia_de(g), por_clausulas);
      ASSERT_EQ(a, b);
      ASSERT_EQ(cuatro_coloreable(g.nodos, adyacencia_de(g), por_turnos), a) << "taking turns";
      if (a) {
        ASSERT_EQ(fallo_de_coloreo(g, como_vector(por_saturacion, g.nodos)), "");
        ASSERT_EQ(fallo_de_coloreo(g, como_vector(por_clausulas, g.nodos)), "");
        ASSERT_EQ(fallo_de_coloreo(g, como_vector(por_turnos, g.nodos)), "");
      }
      coloreables += a;
    }
  }
  // Both answers common, or the graphs lost their edge.
  EXPECT_GT(coloreables, cuantos / 5);
  EXPECT_LT(coloreables, cuantos - cuantos / 5);
}

// Its own colouring as the hint, and the search walks straight back to it:
// no more splits than nodes, the same colouring up to a renaming of colours.
// A hint of random colours changes no verdict.
TEST(Saturacion, FindsTheColouringItIsHintedAt) {
  constexpr unsigned semilla = 77;
  std::mt19937 rng(semilla);
  int con_pista = 0;
  for (int k = 0; k < 400; k++) {
    const Grafo g = cerca_del_umbral(rng);
    SCOPED_TRACE("seed " + std::to_string(semilla) + ", graph " + std::to_string(k) + ": " +
                 describe(g));
    const Adyacencia unidos = adyacencia_de(g);
    std::int16_t colores[max_nodos], al_azar[max_nodos], otra[max_nodos];
    for (auto& c : al_azar) c = static_cast<std::int16_t>(rng() % 5);
    const Veredicto v = colorea_por_saturacion(g.nodos, unidos, 100000, nullptr, colores, nullptr);
    ASSERT_EQ(colorea_por_saturacion(g.nodos, unidos, 100000, al_azar, otra, nullptr), v);
    if (v != Veredicto::coloreable) continue;
    ASSERT_EQ(fallo_de_coloreo(g, como_vector(otra, g.nodos)), "");
    ASSERT_EQ(colorea_por_saturacion(g.nodos, unidos, g.nodos, colores, otra, nullptr),
              Veredicto::coloreable);
    int renombre[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < g.nodos; i++) {
      if (renombre[colores[i]] == 0) renombre[colores[i]] = otra[i];
      ASSERT_EQ(renombre[colores[i]], otra[i]) << "node " << i;
    }
    con_pista++;
  }
  EXPECT_GT(con_pista, 100);
}

struct Limite {
  const char* grafo;
  Grafo g;
  int max_partes;
  Veredicto veredicto;
};

TEST(Saturacion, GivesUpOnlyPastItsSplits) {
  Grafo arbol{30, {}};
  for (int i = 1; i < 30; i++) arbol.aristas.push_back({(i - 1) / 2, i});
  const Grafo m23 = mycielski(mycielski(ciclo(5)));
  const Limite casos[] = {
      // Every node of a tree has fewer neighbours than colours: no split at all.
      {"a tree of 30 nodes", arbol, 0, Veredicto::coloreable},
      // One split for each of three nodes; the other two are left one colour
      // between them.
      {"five joined nodes", completo(5), 2, Veredicto::sin_decidir},
      {"five joined nodes", completo(5), 3, Veredicto::no_coloreable},
      {"the 23-node Mycielski graph", m23, 10, Veredicto::sin_decidir},
      {"the 23-node Mycielski graph", m23, 100000, Veredicto::no_coloreable},
  };
  for (const Limite& c : casos) {
    std::int16_t colores[max_nodos];
    EXPECT_EQ(colorea_por_saturacion(c.g.nodos, adyacencia_de(c.g), c.max_partes, nullptr, colores,
                                     nullptr),
              c.veredicto)
        << c.grafo << ", " << c.max_partes << " splits";
  }
}

// The tree of a refusal, and the same graph's tree with a step taken out.
std::vector<PasoArbol> arbol_de(const Grafo& g) {
  std::vector<PasoArbol> arbol;
  std::int16_t colores[max_nodos];
  EXPECT_EQ(colorea_por_saturacion(g.nodos, adyacencia_de(g), 100000, nullptr, colores, &arbol),
            Veredicto::no_coloreable)
      << describe(g);
  return arbol;
}

// The steps of the last colour tried at the first split, below it included.
std::vector<PasoArbol> sin_el_ultimo_intento(std::vector<PasoArbol> arbol) {
  std::size_t ultimo = 0;
  int profundidad = 0;
  for (std::size_t i = 0; i < arbol.size(); i++) {
    if (arbol[i].tipo == PasoArbol::Tipo::prueba && profundidad == 1) ultimo = i;
    if (arbol[i].tipo == PasoArbol::Tipo::parte) profundidad++;
    if (arbol[i].tipo == PasoArbol::Tipo::fin && --profundidad == 0) {
      arbol.erase(arbol.begin() + ultimo, arbol.begin() + i);
      break;
    }
  }
  return arbol;
}

TEST(Saturacion, ItsRefusalsConvinceTheClauseCheckerAndTamperedOnesDoNot) {
  Grafo casi_k5 = completo(5);
  casi_k5.aristas.pop_back();
  const Grafo casos[] = {completo(5), k5_tras_otros_25(), mycielski(mycielski(ciclo(5))),
                         completo(30)};
  for (const Grafo& g : casos) {
    const std::vector<PasoArbol> arbol = arbol_de(g);
    const Adyacencia unidos = adyacencia_de(g);
    EXPECT_TRUE(refutacion_comprobada(g.nodos, unidos, arbol)) << describe(g);
    EXPECT_FALSE(refutacion_comprobada(g.nodos, unidos, sin_el_ultimo_intento(arbol)))
        << describe(g);
    EXPECT_FALSE(refutacion_comprobada(g.nodos, unidos, {})) << describe(g);
  }
  EXPECT_FALSE(refutacion_comprobada(5, adyacencia_de(casi_k5), arbol_de(completo(5))))
      << "another graph's tree";
}

// Graphs the search needs from a few splits to thousands for, refused ones
// among them.
std::vector<Grafo> de_todo_un_poco() {
  std::mt19937 rng(31);
  std::vector<Grafo> grafos = {completo(5), k5_tras_otros_25(), mycielski(mycielski(ciclo(5)))};
  for (int k = 0; k < 12; k++) grafos.push_back(cerca_del_umbral(rng));
  for (int k = 0; k < 4; k++) grafos.push_back(sin_triangulos(rng));
  for (int k = 0; k < 6; k++) grafos.push_back(parte_escondida(80 + k, rng));
  return grafos;
}

// Stopped every seven splits and set going again, the search makes exactly
// the splits it makes in one go: the same verdict, colouring, tree and core.
TEST(SaturacionPorTramos, GoesOnWhereItStoppedAndEndsAsInOneGo) {
  for (const Grafo& g : de_todo_un_poco()) {
    SCOPED_TRACE(describe(g));
    const Adyacencia unidos = adyacencia_de(g);
    std::vector<PasoArbol> de_una, por_tramos;
    std::int16_t colores[max_nodos] = {}, otros[max_nodos] = {};
    std::uint32_t nucleo = 0, otro_nucleo = 0;
    const Veredicto v =
        colorea_por_saturacion(g.nodos, unidos, 1 << 30, nullptr, colores, &de_una, &nucleo);
    SaturacionPorTramos busqueda(g.nodos, unidos, nullptr, &por_tramos);
    Veredicto w = Veredicto::sin_decidir;
    int tramos = 0;
    while (w == Veredicto::sin_decidir) w = busqueda.avanza(7, otros, &otro_nucleo), tramos++;
    ASSERT_EQ(w, v);
    EXPECT_EQ(busqueda.avanza(7, otros, &otro_nucleo), v) << "once decided it stays decided";
    if (v == Veredicto::coloreable) {
      EXPECT_EQ(como_vector(otros, g.nodos), como_vector(colores, g.nodos));
      continue;
    }
    EXPECT_EQ(otro_nucleo, nucleo);
    ASSERT_EQ(por_tramos.size(), de_una.size());
    for (std::size_t i = 0; i < de_una.size(); i++) {
      ASSERT_EQ(por_tramos[i].tipo, de_una[i].tipo) << "step " << i;
      ASSERT_EQ(por_tramos[i].nodo, de_una[i].nodo) << "step " << i;
      ASSERT_EQ(por_tramos[i].color, de_una[i].color) << "step " << i;
    }
    EXPECT_TRUE(refutacion_comprobada(g.nodos, unidos, por_tramos));
  }
}

// The pairs among `nodos` alone.
Adyacencia entre(const Adyacencia& unidos, std::uint32_t nodos) {
  Adyacencia sub{};
  for (int i = 0; i < max_nodos; i++)
    if (nodos >> i & 1) sub[i] = unidos[i] & nodos;
  return sub;
}

std::uint32_t de_a(int desde, int hasta) {
  return ((std::uint32_t{1} << (hasta + 1)) - 1) & ~((std::uint32_t{1} << desde) - 1);
}

struct Nucleo {
  const char* grafo;
  Grafo g;
  std::uint32_t nucleo;
};

// A refusal names the nodes it rests on, and only those: where five joined
// nodes are the reason, they alone, however many nodes the drawing has.
TEST(Saturacion, ARefusalNamesTheNodesItRestsOn) {
  Grafo dos_k5 = completo(5);
  const Grafo segundo = completo(5, 5);
  dos_k5.aristas.insert(dos_k5.aristas.end(), segundo.aristas.begin(), segundo.aristas.end());
  dos_k5.aristas.push_back({4, 5});
  Grafo anillo_tras_otros = anillo_y_dos(5);
  for (auto& [a, b] : anillo_tras_otros.aristas) a += 20, b += 20;
  anillo_tras_otros.nodos = 27;
  std::mt19937 rng(5);
  const Grafo resto = aleatorio(20, 45, rng);
  anillo_tras_otros.aristas.insert(anillo_tras_otros.aristas.end(), resto.aristas.begin(),
                                   resto.aristas.end());
  const Nucleo casos[] = {
      {"five joined nodes", completo(5), de_a(0, 4)},
      {"five joined nodes after 25 others", k5_tras_otros_25(), de_a(25, 29)},
      {"two groups of five joined nodes, joined by one edge", dos_k5, de_a(0, 4)},
      {"a ring of five and two joined nodes after 20 others", anillo_tras_otros, de_a(20, 26)},
  };
  for (const Nucleo& c : casos) {
    std::int16_t colores[max_nodos];
    std::vector<PasoArbol> arbol;
    std::uint32_t nucleo = 0;
    const Adyacencia unidos = adyacencia_de(c.g);
    ASSERT_EQ(colorea_por_saturacion(c.g.nodos, unidos, 1 << 30, nullptr, colores, &arbol, &nucleo),
              Veredicto::no_coloreable)
        << c.grafo;
    EXPECT_EQ(nucleo, c.nucleo) << c.grafo;
    EXPECT_TRUE(refutacion_comprobada(c.g.nodos, entre(unidos, nucleo), arbol)) << c.grafo;
  }
}

// On refused drawings of every kind the core needs five colours on its own,
// to the clause search too, and the tree refutes it alone.
TEST(Saturacion, ItsCoresNeedFiveColoursOnTheirOwn) {
  int refusados = 0;
  for (const Grafo& g : de_todo_un_poco()) {
    std::int16_t colores[max_nodos];
    std::vector<PasoArbol> arbol;
    std::uint32_t nucleo = 0;
    const Adyacencia unidos = adyacencia_de(g);
    if (colorea_por_saturacion(g.nodos, unidos, 1 << 30, nullptr, colores, &arbol, &nucleo) !=
        Veredicto::no_coloreable)
      continue;
    refusados++;
    SCOPED_TRACE(describe(g));
    EXPECT_TRUE(refutacion_comprobada(g.nodos, entre(unidos, nucleo), arbol));
    EXPECT_FALSE(cuatro_coloreable_por_clausulas(g.nodos, entre(unidos, nucleo), colores));
  }
  EXPECT_GE(refusados, 8);
}

}  // namespace

namespace {

// Starting from any conflict counts, the search decides as before: the same
// verdict, a valid colouring, a tree the clause checker accepts and a core
// that needs five colours on its own.
TEST(SaturacionPorTramos, StartingFromAnyConflictsKeepsTheVerdict) {
  std::mt19937 rng(77);
  for (const Grafo& g : de_todo_un_poco()) {
    SCOPED_TRACE(describe(g));
    const Adyacencia unidos = adyacencia_de(g);
    std::int16_t colores[max_nodos];
    const Veredicto v = colorea_por_saturacion(g.nodos, unidos, 1 << 30, nullptr, colores, nullptr);
    for (const int hasta : {1, 8, 1000}) {
      SCOPED_TRACE("conflicts below " + std::to_string(hasta));
      Choques choques{};
      for (auto& c : choques) c = static_cast<std::int32_t>(rng() % hasta);
      std::vector<PasoArbol> arbol;
      std::uint32_t nucleo = 0;
      SaturacionPorTramos busqueda(g.nodos, unidos, nullptr, &arbol, &choques);
      ASSERT_EQ(busqueda.avanza(1 << 30, colores, &nucleo), v);
      if (v == Veredicto::coloreable) {
        EXPECT_EQ(fallo_de_coloreo(g, como_vector(colores, g.nodos)), "");
        continue;
      }
      EXPECT_TRUE(refutacion_comprobada(g.nodos, unidos, arbol));
      EXPECT_TRUE(refutacion_comprobada(g.nodos, entre(unidos, nucleo), arbol));
      EXPECT_FALSE(cuatro_coloreable_por_clausulas(g.nodos, entre(unidos, nucleo), colores));
    }
  }
}

// Two parts that each need five colours, joined by one edge: the 23-node
// Mycielski graph and a ring of five with two joined nodes after it. The
// refusal rests on the part whose nodes are counted in the most conflicts,
// whichever, and the counts grow by those the search meets.
TEST(SaturacionPorTramos, ARefusalRestsWhereTheConflictsWere) {
  Grafo dos = mycielski(mycielski(ciclo(5)));
  for (auto [a, b] : anillo_y_dos(5).aristas) dos.aristas.push_back({a + 23, b + 23});
  dos.nodos = 30;
  dos.aristas.push_back({0, 23});
  const Adyacencia unidos = adyacencia_de(dos);
  for (const std::uint32_t parte : {de_a(0, 22), de_a(23, 29)}) {
    Choques choques{};
    for (int i = 0; i < 30; i++) choques[i] = parte >> i & 1 ? 100 : 0;
    std::int16_t colores[max_nodos];
    std::vector<PasoArbol> arbol;
    std::uint32_t nucleo = 0;
    SaturacionPorTramos busqueda(dos.nodos, unidos, nullptr, &arbol, &choques);
    ASSERT_EQ(busqueda.avanza(1 << 30, colores, &nucleo), Veredicto::no_coloreable);
    EXPECT_EQ(nucleo, parte);
    EXPECT_TRUE(refutacion_comprobada(dos.nodos, entre(unidos, nucleo), arbol));
    int mas = 0;
    for (int i = 0; i < 30; i++) {
      EXPECT_GE(busqueda.choques()[i], choques[i]);
      mas += busqueda.choques()[i] - choques[i];
    }
    EXPECT_GT(mas, 0) << "the refusal met conflicts";
  }
}

}  // namespace
