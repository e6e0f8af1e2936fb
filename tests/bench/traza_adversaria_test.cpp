// The step view's trace of the drawings the adversarial search kept as the
// slowest (bench/adversarial_*.txt), the longest traces met: the independent
// checker replays each against Colorea's outcome as the engine gives it, and
// the traced search reaches that very outcome, unless it gave up after its
// splits (a hidden part refuted under many colourings of the rest) or the
// clause search coloured the drawing before the search by saturation did,
// which only a few may.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/familias.h"
#include "colouring/critico.h"
#include "colouring/exporta.h"
#include "colouring/saturacion.h"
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

// Whether the colours Colorea painted are not those the search by
// saturation reaches alone: the clause search found them first.
bool de_las_clausulas(const Grafo& g, const FinEsperado& fin) {
  std::int16_t propios[max_nodos];
  if (colorea_por_saturacion(g.nodos, adyacencia_de(g), 1 << 30, nullptr, propios, nullptr) !=
      Veredicto::coloreable)
    return false;
  return !std::equal(fin.colores.begin(), fin.colores.end(), propios);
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
      EXPECT_TRUE(t.seguida || t.agotada || (otra && de_las_clausulas(g, fin)))
          << "the traced search reached another outcome";
      agotadas += t.agotada;
      otras += otra;
      todas++;
      EXPECT_EQ(fallo_de_traza(traza_json(t), texto_cnf(d), texto_col(d), fin), "");
    }
  EXPECT_LE(4 * (agotadas + otras), todas) << agotadas << " of " << todas << " traces gave up, "
                                           << otras << " reached another colouring";
}

}  // namespace
