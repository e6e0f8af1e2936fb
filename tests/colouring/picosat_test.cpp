// The engine's verdict on random graphs against picosat, run as a process on
// a formula written here straight from the edge list, so that it shares no
// encoding with the clause matrix.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "grafos.h"

namespace {

constexpr unsigned semilla = 20240601;
constexpr int grafos_por_tanda = 2500;
constexpr int procesos_a_la_vez = 8;

// picosat's exit status: 10 satisfiable, 20 unsatisfiable.
constexpr int satisfacible = 10, insatisfacible = 20;

void escribe_dimacs(const Grafo& g, const std::filesystem::path& archivo) {
  std::ofstream f(archivo);
  f << "p cnf " << 4 * g.nodos << ' ' << g.nodos + 4 * g.aristas.size() << '\n';
  for (int i = 0; i < g.nodos; i++)
    f << 4 * i + 1 << ' ' << 4 * i + 2 << ' ' << 4 * i + 3 << ' ' << 4 * i + 4 << " 0\n";
  for (auto [a, b] : g.aristas)
    for (int k = 1; k <= 4; k++) f << -(4 * a + k) << ' ' << -(4 * b + k) << " 0\n";
}

int estado_de_salida(FILE* proceso) {
  char basura[256];
  while (std::fgets(basura, sizeof basura, proceso) != nullptr) {
  }
  const int estado = pclose(proceso);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// Several picosat processes run side by side; returns their exit statuses.
std::vector<int> veredictos(const std::vector<std::filesystem::path>& archivos) {
  std::vector<int> v;
  for (std::size_t desde = 0; desde < archivos.size(); desde += procesos_a_la_vez) {
    std::vector<FILE*> procesos;
    for (std::size_t k = desde; k < archivos.size() && k < desde + procesos_a_la_vez; k++)
      procesos.push_back(popen(("picosat -n '" + archivos[k].string() + "'").c_str(), "r"));
    for (FILE* p : procesos) v.push_back(p == nullptr ? -1 : estado_de_salida(p));
  }
  return v;
}

// Near the four-colour threshold: about 3.6 pairs per node (107 at 30 nodes),
// give or take a fifth.
Grafo cerca_del_umbral(std::mt19937& rng) {
  const int n = std::uniform_int_distribution<int>(1, 30)(rng);
  const double por_nodo = std::uniform_real_distribution<double>(0.8, 1.2)(rng) * 107.0 / 30.0;
  return aleatorio(n, static_cast<int>(por_nodo * n + 0.5), rng);
}

class ContraPicosat : public ::testing::Test {
 protected:
  void SetUp() override {
    elimina();
    char plantilla[] = "/tmp/coloreador-picosat-XXXXXX";
    ASSERT_NE(mkdtemp(plantilla), nullptr);
    dir = plantilla;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(ContraPicosat, PicosatIsThere) {
  FILE* p = popen("picosat --version 2>&1", "r");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(estado_de_salida(p), 0) << "picosat must be installed (Debian package picosat)";
}

TEST_F(ContraPicosat, AgreesOnRandomGraphsNearTheThreshold) {
  std::mt19937 rng(semilla);
  std::vector<Grafo> grafos;
  std::vector<std::filesystem::path> archivos;
  for (int k = 0; k < grafos_por_tanda; k++) {
    grafos.push_back(cerca_del_umbral(rng));
    archivos.push_back(dir / ("g" + std::to_string(k) + ".cnf"));
    escribe_dimacs(grafos.back(), archivos.back());
  }
  const std::vector<int> esperado = veredictos(archivos);

  int cuantos[2] = {0, 0};
  for (int k = 0; k < grafos_por_tanda; k++) {
    SCOPED_TRACE("seed " + std::to_string(semilla) + ", graph " + std::to_string(k) + ": " +
                 describe(grafos[k]));
    ASSERT_TRUE(esperado[k] == satisfacible || esperado[k] == insatisfacible)
        << "picosat exit status " << esperado[k];
    dibuja(grafos[k]);
    const std::string fallo = colorea_y_comprueba(grafos[k]);
    ASSERT_EQ(fallo, esperado[k] == satisfacible ? "" : "no colouring");
    cuantos[fallo.empty()]++;
  }
  // Both answers must be common, or the threshold has drifted and the test lost its edge.
  EXPECT_GT(cuantos[0], grafos_por_tanda / 5);
  EXPECT_GT(cuantos[1], grafos_por_tanda / 5);
}

}  // namespace
