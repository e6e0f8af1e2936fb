// libFuzzer target: the graph reader with the layout, as coloreador-draw runs
// them. lee_grafo on any text either refuses it with ErrorDeGrafo, naming a
// line of the text (0 for the text as a whole) in one short line of printable
// text, or gives at most 30 nodes and pairs in range; that graph, laid out and
// written as a drawing script, played on the program, gives exactly its nodes
// and every one of its pairs, no other. Anything else is a fault.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "colouring/adyacencia.h"
#include "graph/dibujo.h"
#include "graph/guion_dibujo.h"
#include "layout/disposicion.h"
#include "layout/lee_grafo.h"
#include "tests/support/harness.h"

namespace {

[[noreturn]] void falla(const std::string& que) {
  std::fprintf(stderr, "graph reader: %s\n", que.c_str());
  std::abort();
}

void mensaje_valido(const ErrorDeGrafo& e, const std::string& texto) {
  const long lineas = std::count(texto.begin(), texto.end(), '\n') + 1;
  if (e.linea < 0 || e.linea > lineas)
    falla("error on line " + std::to_string(e.linea) + " of " + std::to_string(lineas));
  const std::string m = e.what();
  if (m.empty() || m.size() > 256 ||
      !std::all_of(m.begin(), m.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; }))
    falla("error message is not one short line of text: " + m.substr(0, 400));
}

void en_rango(const GrafoLeido& g) {
  if (g.nodos < 0 || g.nodos > max_nodos) falla(std::to_string(g.nodos) + " nodes");
  for (const auto& [a, b] : g.pares)
    if (a < 0 || a >= b || b >= g.nodos)
      falla("pair " + std::to_string(a) + "-" + std::to_string(b) + " out of range");
  if (!std::is_sorted(g.pares.begin(), g.pares.end()) ||
      std::adjacent_find(g.pares.begin(), g.pares.end()) != g.pares.end())
    falla("the pairs are not distinct and in rising order");
}

// What the drawing script gives when the program plays it.
void dibuja_sus_pares(const GrafoLeido& g) {
  const Disposicion d = dispon(g.nodos, g.pares);
  harness::ejecuta(guion_dibujo(d.centros, d.clics, false));
  const Dibujo dibujo = dibujo_del_almacen();
  if (static_cast<int>(dibujo.nodos.size()) != g.nodos)
    falla("drawn with " + std::to_string(dibujo.nodos.size()) + " nodes of " +
          std::to_string(g.nodos));
  const Adyacencia a = adyacencia_de(dibujo);
  for (int i = 0; i < g.nodos; i++)
    for (int j = i + 1; j < g.nodos; j++) {
      const bool unidos = (a[i] >> j & 1) != 0;
      if (unidos != std::binary_search(g.pares.begin(), g.pares.end(), std::pair{i, j}))
        falla("nodes " + std::to_string(i + 1) + " and " + std::to_string(j + 1) +
              (unidos ? " joined, not a pair" : " a pair, not joined"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string texto(reinterpret_cast<const char*>(data), size);
  GrafoLeido g;
  try {
    g = lee_grafo(texto);
  } catch (const ErrorDeGrafo& e) {
    mensaje_valido(e, texto);
    return 0;
  }
  en_rango(g);
  dibuja_sus_pares(g);
  harness::reinicia();
  return 0;
}
