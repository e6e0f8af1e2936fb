// The engine's verdict on random graphs against picosat, run as a process on
// a formula written here straight from the edge list, so that it shares no
// encoding with the clause matrix.
#include "tests/support/picosat.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ficheros.h"
#include "tests/support/grafos.h"

namespace {

using picosat::insatisfacible;
using picosat::satisfacible;

void escribe_dimacs(const Grafo& g, const std::filesystem::path& archivo) {
  std::ofstream f(archivo);
  f << "p cnf " << 4 * g.nodos << ' ' << g.nodos + 4 * g.aristas.size() << '\n';
  for (int i = 0; i < g.nodos; i++)
    f << 4 * i + 1 << ' ' << 4 * i + 2 << ' ' << 4 * i + 3 << ' ' << 4 * i + 4 << " 0\n";
  for (auto [a, b] : g.aristas)
    for (int k = 1; k <= 4; k++) f << -(4 * a + k) << ' ' << -(4 * b + k) << " 0\n";
}

class ContraPicosat : public ficheros::CarpetaTemporal {
 protected:
  void SetUp() override {
    elimina();
    CarpetaTemporal::SetUp();
  }
};

TEST_F(ContraPicosat, PicosatIsThere) {
  FILE* p = popen("picosat --version 2>&1", "r");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(picosat::estado_de_salida(p), 0)
      << "picosat must be installed (Debian package picosat)";
}

// Colours each graph with the engine, checks every colouring and compares
// every verdict with picosat's; returns how many had a colouring.
int compara(const std::filesystem::path& dir, unsigned semilla, int cuantos,
            Grafo (*genera)(std::mt19937&)) {
  std::mt19937 rng(semilla);
  std::vector<Grafo> grafos;
  std::vector<std::filesystem::path> archivos;
  for (int k = 0; k < cuantos; k++) {
    grafos.push_back(genera(rng));
    archivos.push_back(dir / ("g" + std::to_string(k) + ".cnf"));
    escribe_dimacs(grafos.back(), archivos.back());
  }
  const std::vector<int> esperado = picosat::veredictos(archivos);
  int coloreados = 0;
  for (int k = 0; k < cuantos; k++) {
    SCOPED_TRACE("seed " + std::to_string(semilla) + ", graph " + std::to_string(k) + ": " +
                 describe(grafos[k]));
    EXPECT_TRUE(esperado[k] == satisfacible || esperado[k] == insatisfacible)
        << "picosat exit status " << esperado[k];
    dibuja(grafos[k]);
    const std::string fallo = colorea_y_comprueba(grafos[k]);
    EXPECT_EQ(fallo, esperado[k] == satisfacible ? "" : "no colouring");
    coloreados += fallo.empty();
  }
  return coloreados;
}

TEST_F(ContraPicosat, AgreesOnRandomGraphsNearTheThreshold) {
  constexpr int cuantos = 2500;
  const int coloreados = compara(dir, 20240601, cuantos, cerca_del_umbral);
  // Both answers must be common, or the threshold has drifted and the test lost its edge.
  EXPECT_GT(coloreados, cuantos / 5);
  EXPECT_LT(coloreados, cuantos - cuantos / 5);
}

// No clique of three: only two colours are pinned and the search has to
// break the swap of colours 3 and 4 itself.
TEST_F(ContraPicosat, AgreesOnTriangleFreeGraphs) {
  constexpr int cuantos = 300;
  const int coloreados = compara(dir, 1931, cuantos, sin_triangulos);
  EXPECT_GT(coloreados, cuantos / 5);
  EXPECT_LT(coloreados, cuantos - cuantos / 5);
}

}  // namespace
