// The drawings the adversarial search kept as the slowest (bench/adversarial_*.txt)
// are the hardest the engine has met, so each is also a regression case: the
// engine, run as the Colorea command runs it, must colour every one of the
// four-colourable family with a checked colouring and refuse every one of the
// refused family, and the DSATUR reference must agree on which family each
// belongs to; on every refused one the part to blame, worked out as Colorea
// works it out, must be the rule's and minimal.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/dsatur.h"
#include "bench/familias.h"
#include "colouring/critico.h"
#include "tests/colouring/regla.h"

namespace {

bool dsatur_colorea(const Grafo& g) {
  std::uint32_t vecinos[max_nodos] = {};
  for (auto [a, b] : g.aristas) vecinos[a] |= 1u << b, vecinos[b] |= 1u << a;
  int color[max_nodos];
  return dsatur_cuatro(g.nodos, vecinos, color);
}

TEST(AdversarialFamilies, TheEngineColoursTheColourableOnesAndRefusesTheRest) {
  for (const bool coloreable : {true, false}) {
    const std::vector<Grafo> familia = lee_grafos(archivo_adversario(coloreable));
    ASSERT_FALSE(familia.empty()) << archivo_adversario(coloreable);
    for (const Grafo& g : familia) {
      elimina();
      dibuja(g);
      EXPECT_EQ(colorea_y_comprueba(g), coloreable ? "" : "no colouring") << describe(g);
      EXPECT_EQ(dsatur_colorea(g), coloreable) << describe(g);
    }
  }
}

TEST(AdversarialFamilies, TheirPartsToBlameAreTheRulesAndMinimal) {
  for (const Grafo& g : lee_grafos(archivo_adversario(false))) {
    SCOPED_TRACE(describe(g));
    const Nodos regla = por_la_regla(g);
    ASSERT_TRUE(necesita_cinco(g));  // Colorea's refusal, kept for the part
    const Nodos parte = parte_critica(g.nodos, adyacencia_de(g));
    EXPECT_EQ(etiquetas(parte), etiquetas(regla));
    EXPECT_EQ(fallo_de_minimalidad(g, parte), "");
  }
}

}  // namespace
