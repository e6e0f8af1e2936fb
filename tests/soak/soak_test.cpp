// Random use of the whole program: seeded streams of readings a user could
// produce, with the program's promises checked at every reading. A failing
// stream prints its seed and is written out as a replay script
// (soak-SEED.txt in the working directory), to be kept as a regression.
//
// SOAK_READINGS sets how many readings the long test takes (default 300000).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "graph/almacen.h"
#include "graph/dibujo.h"
#include "platform/script.h"
#include "tests/support/invariantes.h"
#include "tests/support/uso_al_azar.h"
#include "tests/support/vigilancia.h"

namespace {

using platform::Script;
using uso_al_azar::Generador;

struct Recorrido {
  long lecturas = 0;
  int max_nodos = 0, max_aristas = 0, aristas_dibujadas = 0, coloreados = 0, vistas = 0;
  int nodos_retirados = 0;  // times the node count fell, but not to zero: a step taken back
  int movidos = 0;          // a node moved: the same count, a centre changed
  int suprimidos = 0;       // a node gone that was not the newest: Delete

  std::string fallo;
};

// Runs main on the script with every promise checked, and tallies what the
// stream reached.
void corre(const Script& guion, const invariantes::PanelDeReferencia& ref, Recorrido& r) {
  std::int16_t ultimo_color = -1;  // colour of the top node at the last check
  std::vector<NodoDibujado> nodos_antes;
  const auto resultado = vigilancia::corre(
      guion, ref, [&](const vigilancia::Firma& antes, const vigilancia::Firma& ahora) {
        const std::vector<NodoDibujado> nodos = dibujo_del_almacen().nodos;
        if (nodos.size() == nodos_antes.size())
          r.movidos += !std::equal(
              nodos.begin(), nodos.end(), nodos_antes.begin(),
              [](const NodoDibujado& a, const NodoDibujado& b) { return a.centro == b.centro; });
        else if (nodos.size() + 1 == nodos_antes.size())
          r.suprimidos += !std::equal(
              nodos.begin(), nodos.end(), nodos_antes.begin(),
              [](const NodoDibujado& a, const NodoDibujado& b) { return a.centro == b.centro; });
        nodos_antes = nodos;
        r.aristas_dibujadas += ahora.arista != nullptr && ahora.arista != antes.arista;
        int aristas = 0;
        for (const datos1* e = ultimo1; e != nullptr; e = e->ant) aristas++;
        r.max_nodos = std::max<int>(r.max_nodos, nnodos);
        r.max_aristas = std::max(r.max_aristas, aristas);
        r.coloreados += ahora.color != -1 && ultimo_color == -1;
        r.nodos_retirados += ahora.nodos < antes.nodos && ahora.nodos > 0;
        ultimo_color = ahora.color;
      });
  r.lecturas += resultado.lecturas;
  r.vistas += resultado.vistas;
  r.fallo = resultado.fallo;
}

long lecturas_pedidas() {
  const char* v = std::getenv("SOAK_READINGS");
  return v != nullptr ? std::atol(v) : 300000;
}

TEST(Soak, RandomUseKeepsEveryPromise) {
  const auto ref = invariantes::panel_de_referencia();
  const long pedidas = lecturas_pedidas();
  Recorrido r;
  for (std::uint64_t seed = 1; r.lecturas < pedidas; seed++) {
    const Script guion = Generador(seed).guion(50000);
    corre(guion, ref, r);
    if (!r.fallo.empty()) {
      const std::string fichero = "soak-" + std::to_string(seed) + ".txt";
      std::ofstream(fichero) << platform::write_script(guion);
      FAIL() << "seed " << seed << ": " << r.fallo << "; the stream is in " << fichero;
    }
  }
  std::cout << r.lecturas << " readings, up to " << r.max_nodos << " nodes and " << r.max_aristas
            << " edges at once, " << r.aristas_dibujadas << " edges drawn, " << r.coloreados
            << " colourings, " << r.vistas << " matrix views, " << r.nodos_retirados
            << " nodes taken back, " << r.suprimidos << " deleted from among the others, "
            << r.movidos << " moved\n";
  // The streams reach what they are there to exercise.
  EXPECT_EQ(r.max_nodos, 30);
  EXPECT_GE(r.aristas_dibujadas, 300);
  EXPECT_GE(r.coloreados, 10);
  EXPECT_GE(r.vistas, 10);
  EXPECT_GE(r.nodos_retirados, 10);
  EXPECT_GE(r.suprimidos, 10);
  EXPECT_GE(r.movidos, 10);
}

}  // namespace
