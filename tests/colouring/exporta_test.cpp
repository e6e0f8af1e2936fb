// The clause matrix and the joined pairs in DIMACS form: the exact text for a
// small drawing, the clauses exactly those the pairs imply, and picosat's
// verdict on the clauses against whether Colorea painted the drawing, over
// many drawings clicked as a user would (ends near no node, near several).
#include "colouring/exporta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "graph/almacen.h"
#include "graph/dibujo.h"
#include "graph/guion_dibujo.h"
#include "shell/proceso.h"
#include "tests/support/ficheros.h"
#include "tests/support/harness.h"
#include "tests/support/picosat.h"

namespace {

struct Trazado {
  std::vector<Punto> nodos;
  std::vector<std::pair<Punto, Punto>> aristas;
};

// Drawn with the mouse and, when asked, coloured.
void dibuja(const Trazado& d, bool colorea) {
  harness::ejecuta(guion_dibujo(d.nodos, d.aristas, colorea));
}

// Up to 30 nodes anywhere in the placement region, about as many edges as
// put the graph near the four-colour threshold; each end clicked near the
// node it is meant for, or now and then anywhere, so that some ends find no
// node and some find a later one.
Trazado al_azar(std::mt19937& rng) {
  const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  const auto punto = [&] {
    return Punto{static_cast<std::int16_t>(entre(2, 638)),
                 static_cast<std::int16_t>(entre(28, 327))};
  };
  Trazado d;
  const int n = entre(0, 30);
  for (int i = 0; i < n; i++) d.nodos.push_back(punto());
  const int m = n == 0 ? entre(0, 3) : entre(2 * n, 12 * n);
  const auto cerca_de = [&](int v) {
    if (entre(0, 9) == 0) return punto();
    const Punto c = d.nodos[v];
    return Punto{static_cast<std::int16_t>(std::clamp(c.x + entre(-45, 45), 2, 638)),
                 static_cast<std::int16_t>(std::clamp(c.y + entre(-45, 45), 28, 327))};
  };
  while (static_cast<int>(d.aristas.size()) < m) {
    const Punto a = n > 0 ? cerca_de(entre(0, n - 1)) : punto();
    const Punto b = n > 0 ? cerca_de(entre(0, n - 1)) : punto();
    if (a.x != b.x && a.y != b.y) d.aristas.push_back({a, b});
  }
  return d;
}

// The lines of a DIMACS text that are not comments.
std::vector<std::string> sin_comentarios(const std::string& texto) {
  std::vector<std::string> lineas;
  std::istringstream s(texto);
  for (std::string l; std::getline(s, l);)
    if (l.rfind("c ", 0) != 0) lineas.push_back(l);
  return lineas;
}

// What the pairs of a `p edge` text say the clauses must be: each node some
// colour, each node not all four, each pair not both colour k, in that order.
std::vector<std::string> clausulas_de_pares(const std::string& col) {
  const auto lineas = sin_comentarios(col);
  int n = 0, m = 0;
  std::sscanf(lineas.at(0).c_str(), "p edge %d %d", &n, &m);
  std::vector<std::string> c;
  std::vector<std::string> pares;
  for (std::size_t k = 1; k < lineas.size(); k++) {
    int a = 0, b = 0;
    std::sscanf(lineas[k].c_str(), "e %d %d", &a, &b);
    for (int color = 1; color <= 4; color++)
      pares.push_back("-" + std::to_string(4 * (a - 1) + color) + " -" +
                      std::to_string(4 * (b - 1) + color) + " 0");
  }
  c.push_back("p cnf " + std::to_string(4 * n) + " " + std::to_string(2 * n + 4 * m));
  for (int signo = 0; signo < 2; signo++)
    for (int i = 0; i < n; i++) {
      std::string l;
      for (int color = 1; color <= 4; color++)
        l += (signo ? "-" : "") + std::to_string(4 * i + color) + " ";
      c.push_back(l + "0");
    }
  c.insert(c.end(), pares.begin(), pares.end());
  return c;
}

// Three nodes, a path 1-2-3 drawn from its far end, and an edge from node 3
// to nowhere, which joins nothing.
TEST(Exporta, WritesTheExactTextOfASmallDrawing) {
  dibuja({{{100, 100}, {200, 200}, {300, 100}},
          {{{305, 95}, {210, 190}}, {{101, 99}, {190, 205}}, {{300, 101}, {500, 300}}}},
         false);
  EXPECT_EQ(texto_col(dibujo_del_almacen()),
            "c Joined pairs of a drawing made with Coloreador\n"
            "p edge 3 2\n"
            "e 1 2\n"
            "e 2 3\n");
  EXPECT_EQ(texto_cnf(dibujo_del_almacen()),
            "c Four-colouring of a drawing made with Coloreador, as its clause matrix.\n"
            "c Variable v = 4i + k (i = 0, 1, ...; k = 1 to 4): node i + 1 has colour k\n"
            "c (1 blue, 2 green, 3 cyan, 4 red). One clause per node that it has some\n"
            "c colour, one per node that it has not all four, then four per joined pair\n"
            "c that its two nodes have not both colour k.\n"
            "c 3 nodes, 2 joined pairs\n"
            "c joined: 1-2 2-3\n"
            "p cnf 12 14\n"
            "1 2 3 4 0\n5 6 7 8 0\n9 10 11 12 0\n"
            "-1 -2 -3 -4 0\n-5 -6 -7 -8 0\n-9 -10 -11 -12 0\n"
            "-1 -5 0\n-2 -6 0\n-3 -7 0\n-4 -8 0\n"
            "-5 -9 0\n-6 -10 0\n-7 -11 0\n-8 -12 0\n");
}

TEST(Exporta, AnEmptyDrawingHasNoVariablesAndNoClauses) {
  dibuja({{}, {{{100, 100}, {200, 200}}}}, false);
  EXPECT_EQ(sin_comentarios(texto_cnf(dibujo_del_almacen())),
            std::vector<std::string>{"p cnf 0 0"});
  EXPECT_EQ(sin_comentarios(texto_col(dibujo_del_almacen())),
            std::vector<std::string>{"p edge 0 0"});
}

// After Colorea the solver has worked the matrix over; the text is still the
// matrix as built.
TEST(Exporta, TheClausesAreExactlyThoseThePairsImply) {
  std::mt19937 rng(1848);
  for (int k = 0; k < 300; k++) {
    dibuja(al_azar(rng), k % 2 == 0);
    EXPECT_EQ(sin_comentarios(texto_cnf(dibujo_del_almacen())),
              clausulas_de_pares(texto_col(dibujo_del_almacen())))
        << "drawing " << k;
  }
}

// An export reads the drawing and leaves the live matrices as Colorea left them.
TEST(Exporta, LeavesTheStoreAndTheMatricesAsTheyWere) {
  dibuja(
      {{{100, 100}, {200, 200}, {300, 100}}, {{{100, 100}, {200, 200}}, {{200, 200}, {300, 100}}}},
      true);
  std::vector<std::int8_t> antes(&matriz_FNC[0][0], &matriz_FNC[0][0] + sizeof matriz_FNC);
  std::vector<std::int8_t> ady(&matriz_adyacencia[0][0],
                               &matriz_adyacencia[0][0] + sizeof matriz_adyacencia);
  std::vector<std::int8_t> vred(vreduce, vreduce + vreduce_entradas);
  const Dibujo d = dibujo_del_almacen();
  EXPECT_NE(texto_cnf(d).find("p cnf 12 14"), std::string::npos);
  EXPECT_NE(texto_col(d).find("p edge 3 2"), std::string::npos);
  EXPECT_TRUE(std::equal(antes.begin(), antes.end(), &matriz_FNC[0][0]));
  EXPECT_TRUE(std::equal(ady.begin(), ady.end(), &matriz_adyacencia[0][0]));
  EXPECT_TRUE(std::equal(vred.begin(), vred.end(), vreduce));
  EXPECT_TRUE(dibujo_del_almacen() == d);
}

using ClausulasContraPicosat = ficheros::CarpetaTemporal;

TEST_F(ClausulasContraPicosat, PicosatSatisfiesTheClausesExactlyWhenColoreaPaints) {
  constexpr int cuantos = 400;
  std::mt19937 rng(20260101);
  std::vector<bool> pintado, con_nodos;
  std::vector<std::filesystem::path> archivos;
  for (int k = 0; k < cuantos; k++) {
    dibuja(al_azar(rng), true);
    pintado.push_back(ultimo != nullptr && ultimo->color != -1);
    con_nodos.push_back(ultimo != nullptr);
    archivos.push_back(dir / ("d" + std::to_string(k) + ".cnf"));
    std::ofstream(archivos.back()) << texto_cnf(dibujo_del_almacen());
  }
  const std::vector<int> veredicto = picosat::veredictos(archivos);
  int pintados = 0, probados = 0;
  for (int k = 0; k < cuantos; k++) {
    if (!con_nodos[k]) continue;  // nothing to paint, and nothing to satisfy
    probados++;
    pintados += pintado[k];
    EXPECT_EQ(veredicto[k], pintado[k] ? picosat::satisfacible : picosat::insatisfacible)
        << "drawing " << k << ", " << archivos[k];
  }
  std::cout << pintados << " of " << probados << " drawings painted\n";
  // Both answers must be common, or the drawings lost their edge.
  EXPECT_GT(pintados, probados / 5);
  EXPECT_LT(pintados, probados - probados / 5);
}

}  // namespace
