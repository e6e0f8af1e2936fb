#include "colouring/adyacencia.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graph/almacen.h"

void limpia() {
  for (int y = 0; y < max_nodos; y++)
    for (int x = 0; x < max_nodos; x++) matriz_adyacencia[y][x] = 0;
}

int esta_cerca(int x1, int y1, int x2, int y2) {
  return x1 + 40 > x2 && x1 - 40 < x2 && y1 + 40 > y2 && y1 - 40 < y2 ? 1 : 0;
}

// Walks the node stack from the newest record, so the most recently placed
// of several near nodes wins.
std::int16_t nodo_cerca(int x, int y) {
  std::int16_t no_nodo = nnodos - 1;
  std::int16_t nodo = ningun_nodo;
  for (recorre = ultimo; recorre != nullptr && nodo == ningun_nodo; recorre = recorre->ant) {
    if (esta_cerca(recorre->x, recorre->y, x, y) == 1) nodo = no_nodo;
    no_nodo--;
  }
  return nodo;
}

void encuentra_adyacencia(int x1, int y1, int x2, int y2) {
  const std::int16_t nodo1 = nodo_cerca(x1, y1);
  const std::int16_t nodo2 = nodo_cerca(x2, y2);
  if (nodo1 == ningun_nodo || nodo2 == ningun_nodo || nodo1 == nodo2) return;
  assert(nodo1 < max_nodos && nodo2 < max_nodos && "the editor refuses a 31st node");
  if (nodo1 < nodo2)
    matriz_adyacencia[nodo1][nodo2] = 1;
  else
    matriz_adyacencia[nodo2][nodo1] = 1;
}

namespace {

// As nodo_cerca over the centres x[i], y[i] of nodes desde .. hasta - 1: from
// the newest node down, the first near one. Near is within 39 pixels on both
// axes, one test of both without a branch.
std::int16_t mas_reciente_cerca(const int* x, const int* y, int desde, int hasta, int px, int py) {
  for (int i = hasta - 1; i >= desde; i--) {
    const bool en_x = static_cast<unsigned>(x[i] - px + 39) < 79;
    const bool en_y = static_cast<unsigned>(y[i] - py + 39) < 79;
    if (en_x & en_y) return static_cast<std::int16_t>(i);
  }
  return ningun_nodo;
}

// The node centres by index, read from the node stack once.
struct Centros {
  std::array<int, max_nodos> x, y;
  std::array<datos*, max_nodos> registro;
  int primero = nnodos;  // the lowest index the stack holds

  Centros() {
    assert(nnodos <= max_nodos);
    for (datos* d = ultimo; d != nullptr; d = d->ant) {
      assert(primero > 0 && "the node stack holds nnodos records");
      if (primero == 0) break;
      primero--;
      x[primero] = d->x;
      y[primero] = d->y;
      registro[primero] = d;
    }
  }

  std::int16_t cerca(int px, int py) const {
    return mas_reciente_cerca(x.data(), y.data(), primero, nnodos, px, py);
  }
};

}  // namespace

void encuentra_adyacencias() {
  if (ultimo1 == nullptr) return;
  const Centros centros;
  std::int16_t nodo2 = ningun_nodo;
  for (recorre1 = ultimo1; recorre1 != nullptr; recorre1 = recorre1->ant) {
    const std::int16_t nodo1 = centros.cerca(recorre1->x1, recorre1->y1);
    nodo2 = centros.cerca(recorre1->x2, recorre1->y2);
    if (nodo1 == ningun_nodo || nodo2 == ningun_nodo || nodo1 == nodo2) continue;
    matriz_adyacencia[std::min(nodo1, nodo2)][std::max(nodo1, nodo2)] = 1;
  }
  // nodo_cerca's walk ends one record past the node it found.
  recorre = nodo2 > 0 ? centros.registro[nodo2 - 1] : nullptr;
}

// The cells are gathered into bits without a branch, and only the joined
// ones visited: which cells are joined is anybody's guess.
Adyacencia adyacencia_dibujada() {
  Adyacencia unidos{};
  for (int i = 0; i < nnodos; i++)
    for (std::uint32_t mas_alla = fila_de_adyacencia(i) & ~((std::uint32_t{2} << i) - 1);
         mas_alla != 0; mas_alla &= mas_alla - 1) {
      const int j = std::countr_zero(mas_alla);
      unidos[i] |= std::uint32_t{1} << j;
      unidos[j] |= std::uint32_t{1} << i;
    }
  return unidos;
}

std::uint32_t fila_de_adyacencia(int y) {
  const std::uint32_t primeros = nnodos >= 32 ? ~0u : (std::uint32_t{1} << nnodos) - 1;
#if defined(__SSE2__)
  // Two reads of sixteen cells that overlap, so as not to read past the row.
  static_assert(max_nodos >= 16 && max_nodos <= 32);
  const __m128i unos = _mm_set1_epi8(1);
  auto marcas = [&](int desde) {
    const auto celdas =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(&matriz_adyacencia[y][desde]));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(celdas, unos))) << desde;
  };
  return (marcas(0) | marcas(max_nodos - 16)) & primeros;
#else
  std::uint32_t fila = 0;
  for (int x = 0; x < max_nodos; x++)
    fila |= static_cast<std::uint32_t>(matriz_adyacencia[y][x] == 1) << x;
  return fila & primeros;
#endif
}

namespace {

struct CentrosDe {
  std::array<int, max_nodos> x, y;
  int n;
  explicit CentrosDe(const Dibujo& d) : n(static_cast<int>(d.nodos.size())) {
    assert(n <= max_nodos);
    for (int i = 0; i < n; i++) {
      x[i] = d.nodos[i].centro.x;
      y[i] = d.nodos[i].centro.y;
    }
  }
  std::int16_t cerca(Punto p) const {
    return mas_reciente_cerca(x.data(), y.data(), 0, n, p.x, p.y);
  }
};

}  // namespace

std::int16_t nodo_cerca_en(const Dibujo& d, Punto p) {
  return CentrosDe(d).cerca(p);
}

Adyacencia adyacencia_de(const Dibujo& d) {
  const CentrosDe centros(d);
  Adyacencia unidos{};
  for (const AristaDibujada& a : d.aristas) {
    const std::int16_t i = centros.cerca(a.desde), j = centros.cerca(a.hasta);
    if (i == ningun_nodo || j == ningun_nodo || i == j) continue;
    unidos[i] |= std::uint32_t{1} << j;
    unidos[j] |= std::uint32_t{1} << i;
  }
  return unidos;
}
