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
#include <random>
#include <string>

#include "graph/almacen.h"
#include "platform/script.h"
#include "shell/interfaz.h"
#include "tests/support/invariantes.h"
#include "tests/support/vigilancia.h"

namespace {

using platform::Script;

enum Paso {
  nodo,
  arista,
  colorea,
  refresh,
  fnc,
  borrar,
  salir,
  contorno,
  dibujo,
  arrastre,
  mueve,
  otros,
  deshace
};

// Two kinds of stream: one that builds large graphs (rarely cleared), one that
// colours, locks, clears and views the matrix often.
const std::vector<double> construye = {120, 130, 0.3, 25, 1, 0.3, 0.05, 30, 470, 60, 90, 50, 4};
const std::vector<double> usa = {120, 130, 30, 25, 15, 25, 0.5, 30, 440, 60, 90, 50, 30};

class Generador {
 public:
  explicit Generador(std::uint64_t seed) : rng_(seed) {
    const auto& pesos = azar(0.5) ? construye : usa;
    pasos_ = std::discrete_distribution<int>(pesos.begin(), pesos.end());
  }

  Script guion(long lecturas) {
    Script s;
    long n = 0;
    while (n < lecturas) n += paso(s);
    return s;
  }

 private:
  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
  bool azar(double p) { return std::bernoulli_distribution(p)(rng_); }

  static void lee(Script& s, int x, int y, int b, long n = 1) {
    s.add_reading(
        {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(b)},
        n);
  }

  // Mostly inside the placement region, often exactly on or next to its bounds.
  std::pair<int, int> punto_de_dibujo() {
    static const int xs[] = {0, 1, 2, 638, 639}, ys[] = {26, 27, 28, 327, 328, 329, 348};
    const int x = azar(0.1) ? xs[entre(0, 4)] : entre(0, 639);
    const int y = azar(0.1) ? ys[entre(0, 6)] : entre(20, 345);
    return {x, y};
  }

  long pulsa(Script& s, const Boton& b) {
    const int x = entre(b.xi + 1, b.xs - 1), y = entre(411, 439);
    const long n = azar(0.2) ? entre(2, 40) : 1;
    lee(s, x, y, 1, n);
    lee(s, x, y, 0);
    return n + 1;
  }

  long paso(Script& s) {
    switch (pasos_(rng_)) {
      case nodo:
        return pulsa(s, boton_nodo);
      case arista:
        return pulsa(s, boton_arista);
      case colorea:
        return pulsa(s, boton_colorea);
      case refresh:
        return pulsa(s, boton_refresh);
      case fnc: {
        const long n = pulsa(s, boton_fnc);
        s.add_key(entre(0x21, 0x7e));
        return n;
      }
      case borrar:
        return pulsa(s, boton_borrar);
      case salir:
        return pulsa(s, boton_salir);
      case contorno: {  // on a button's outline, or just off it
        const int x = azar(0.5) ? 50 + 75 * entre(0, 7) + entre(-1, 1) : entre(45, 580);
        const int y = azar(0.5) ? (azar(0.5) ? 410 : 440) + entre(-1, 1) : entre(405, 445);
        lee(s, x, y, 1);
        return 1;
      }
      case dibujo: {
        const auto [x, y] = punto_de_dibujo();
        const long n = azar(0.1) ? entre(2, 20) : 1;
        lee(s, x, y, 1, n);
        lee(s, x, y, 0);
        return n + 1;
      }
      case arrastre: {
        auto [x, y] = punto_de_dibujo();
        const int pasos = entre(2, 30);
        for (int i = 0; i < pasos; i++) {
          x = std::clamp(x + entre(-6, 6), 0, 639);
          y = std::clamp(y + entre(-6, 6), 0, 479);
          lee(s, x, y, 1);
        }
        return pasos;
      }
      case mueve: {
        const long n = entre(1, 5);
        lee(s, entre(0, 639), entre(0, 479), 0, n);
        return n;
      }
      case otros:  // right, middle, several at once
        lee(s, entre(0, 639), entre(0, 479), entre(2, 7));
        return 1;
      default:  // Backspace or Ctrl+Z, in whatever state the program is
        s.add_key(azar(0.5) ? 8 : 26);
        return 0;
    }
  }

  std::mt19937_64 rng_;
  std::discrete_distribution<int> pasos_;
};

struct Recorrido {
  long lecturas = 0;
  int max_nodos = 0, max_aristas = 0, aristas_dibujadas = 0, coloreados = 0, vistas = 0;
  int nodos_retirados = 0;  // times the node count fell short of zero: a step taken back
  std::string fallo;
};

// Runs main on the script with every promise checked, and tallies what the
// stream reached.
void corre(const Script& guion, const invariantes::PanelDeReferencia& ref, Recorrido& r) {
  std::int16_t ultimo_color = -1;  // colour of the top node at the last check
  const auto resultado = vigilancia::corre(
      guion, ref, [&](const vigilancia::Firma& antes, const vigilancia::Firma& ahora) {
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
            << " nodes taken back\n";
  // The streams reach what they are there to exercise.
  EXPECT_EQ(r.max_nodos, 30);
  EXPECT_GE(r.aristas_dibujadas, 300);
  EXPECT_GE(r.coloreados, 10);
  EXPECT_GE(r.vistas, 10);
  EXPECT_GE(r.nodos_retirados, 10);
}

}  // namespace
