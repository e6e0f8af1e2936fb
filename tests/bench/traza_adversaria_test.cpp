// The step view's trace of the drawings the adversarial search kept as the
// slowest (bench/adversarial_*.txt), the longest traces met: the independent
// checker replays each against Colorea's outcome as the engine gives it, and
// the traced search reaches that very outcome, unless it gave up after its
// splits or reached another colouring (the engine's search jumped back
// where the traced one does not and then met other conflicts, which order
// its later splits, or the clause search coloured the drawing first), which
// only a few may.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/familias.h"
#include "colouring/critico.h"
#include "colouring/exporta.h"
#include "colouring/traza.h"
#include "tests/support/comprueba_traza.h"

namespace {

// What Colorea paints or refuses: the descent, then the complete search.
FinEsperado fin_del_motor(const Grafo& g) {
  dibuja(g);
  desciende();
  FinEsperado fin;
  fin.coloreado = vreduce[0] != -1 || busqueda_completa(vreduce);
  if (fin.coloreado)
    for (int c : colores(g.nodos)) fin.colores.push_back(c);
  const Nodos parte = fin.coloreado ? 0 : parte_critica(g.nodos, adyacencia_de(g));
  for (int i = 0; i < g.nodos; i++)
    if (contiene(parte, i)) fin.parte.push_back(i + 1);
  return fin;
}

TEST(TrazaAdversaria, EveryStepOfTheSlowestDrawingsHolds) {
  int agotadas = 0, otras = 0, todas = 0;
  for (const bool coloreable : {true, false})
    for (const Grafo& g : lee_grafos(archivo_adversario(coloreable))) {
      SCOPED_TRACE(describe(g));
      const Dibujo d = como_dibujo(g);
      const FinEsperado fin = fin_del_motor(g);
      ASSERT_EQ(fin.coloreado, coloreable);
      const Traza t = traza_de(d, Nivel::descenso);
      const bool otra = coloreable && !t.seguida && !t.agotada;
      EXPECT_TRUE(t.seguida || t.agotada || otra) << "the traced search reached another outcome";
      agotadas += t.agotada;
      otras += otra;
      todas++;
      EXPECT_EQ(fallo_de_traza(traza_json(t), texto_cnf(d), texto_col(d), fin), "");
    }
  EXPECT_LE(4 * (agotadas + otras), todas) << agotadas << " of " << todas << " traces gave up, "
                                           << otras << " reached another colouring";
}

}  // namespace
