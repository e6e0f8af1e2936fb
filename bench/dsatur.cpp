/*
 * Decides by backtracking over bit masks whether four colours are enough. The outer loop gathers
 * one connected part at a time, spreading from its lowest node, and hands it to the search as the
 * set of uncoloured nodes. The search colours one node, marks that colour on its uncoloured
 * neighbours and calls itself, undoing its own marks when the branch fails.
 */
#include "bench/dsatur.h"

#include <bit>

namespace {

constexpr int colores = 4;

struct Busqueda {
  const std::uint32_t* vecinos;
  int* color;
  std::uint32_t sin_color;  // nodes not yet coloured
  unsigned vistos[32];      // colours among each node's coloured neighbours

  int siguiente() const {
    int mejor = -1, mejor_sat = -1, mejor_grado = -1;
    for (std::uint32_t resto = sin_color; resto != 0; resto &= resto - 1) {
      const int v = std::countr_zero(resto);
      const int sat = std::popcount(vistos[v]);
      const int grado = std::popcount(vecinos[v] & sin_color);
      if (sat > mejor_sat || (sat == mejor_sat && grado > mejor_grado)) {
        mejor = v, mejor_sat = sat, mejor_grado = grado;
      }
    }
    return mejor;
  }

  bool colorea(int usados) {
    if (sin_color == 0) return true;
    const int v = siguiente();
    const std::uint32_t bit_v = 1u << v;
    sin_color &= ~bit_v;
    // With colours 0 and 1 in use tope is 3, so 2 is tried as the one new colour and 3 is not.
    const int tope = usados < colores ? usados + 1 : colores;
    for (int c = 0; c < tope; c++) {
      if (vistos[v] >> c & 1) continue;
      color[v] = c;
      std::uint32_t cambiados = 0;
      for (std::uint32_t u = vecinos[v] & sin_color; u != 0; u &= u - 1) {
        const int w = std::countr_zero(u);
        // Only bits set here are noted, since one set earlier by another neighbour must survive
        // the undo below.
        if (!(vistos[w] >> c & 1)) vistos[w] |= 1u << c, cambiados |= 1u << w;
      }
      if (colorea(c + 1 > usados ? c + 1 : usados)) return true;
      for (; cambiados != 0; cambiados &= cambiados - 1)
        vistos[std::countr_zero(cambiados)] &= ~(1u << c);
    }
    sin_color |= bit_v;
    return false;
  }
};

}  // namespace

bool dsatur_cuatro(int n, const std::uint32_t* vecinos, int* color) {
  Busqueda b{vecinos, color, 0, {}};
  // Shifting a 32-bit value by 32 is undefined, hence the separate mask for n == 32.
  for (std::uint32_t resto = n == 32 ? ~0u : (1u << n) - 1; resto != 0;) {
    std::uint32_t parte = 0;
    for (std::uint32_t nuevos = resto & -resto; nuevos != 0;) {
      parte |= nuevos;
      std::uint32_t alcance = 0;
      for (std::uint32_t u = nuevos; u != 0; u &= u - 1) alcance |= vecinos[std::countr_zero(u)];
      nuevos = alcance & ~parte;
    }
    // vistos needs no reset between parts, as no edge joins a finished part to this one.
    b.sin_color = parte;
    if (!b.colorea(0)) return false;
    resto &= ~parte;
  }
  return true;
}
