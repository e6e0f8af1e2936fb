#include "colouring/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "colouring/fnc.h"

// Literal cells hold 1 (positive) or 0 (negative) while they count; -1 and -2
// are absent and removed literals alike.
static bool queda(std::int8_t celda) {
  return celda >= 0;
}

static int columnas() {
  return 4 * nnodos + 1;
}

void sustituye(std::int16_t TF, std::int16_t x, FilaFNC* mFNC) {
  const int NC = nclausulas();
  for (int y = 0; y < NC; y++) {
    if (mFNC[y][0] != 1) continue;
    const std::int8_t celda = mFNC[y][x];
    if ((celda == 1 && TF == 1) || (celda == 0 && TF == 0))
      mFNC[y][0] = 0;
    else if (celda == 1 || celda == 0)
      mFNC[y][x] = -2;
  }
}

void reduce(FilaFNC* mFNC, std::int8_t* vred) {
  std::int16_t c = 0;
  const std::int16_t NC = nclausulas();
  for (int y = 0; y < NC; y++) {
    if (mFNC[y][0] != 1) continue;
    int nclaus = 0;
    for (int x = 1; x < columnas(); x++) {
      if (queda(mFNC[y][x])) {
        c = x;
        nclaus++;
      }
    }
    if (nclaus != 1) continue;
    const std::int16_t TF = mFNC[y][c] == 1 ? 1 : 0;
    sustituye(TF, c, mFNC);
    vred[c - 1] = TF;
  }
}

// One activation: a propagation pass, a count of satisfied rows, a search for
// an active row with no remaining literal, and one for the first remaining
// literal of the first active row, whose variable is set true whatever the
// literal's sign.
std::int8_t* davisputnam_por_pasadas(FilaFNC* mFNC, std::int8_t* vred) {
  reduce(mFNC, vred);
  const int NC = nclausulas();
  int celiminadas = 0;
  for (int y = 0; y < NC; y++) celiminadas += mFNC[y][0] == 0;
  if (celiminadas == NC) return vred;
  for (int y = 0; y < NC; y++) {
    if (mFNC[y][0] != 1) continue;
    int cvacia = 0;
    for (int x = 1; x < columnas(); x++) cvacia += queda(mFNC[y][x]);
    if (cvacia == 0) {
      vred[0] = -1;
      return vred;
    }
  }
  std::int16_t c = 0;
  for (int y = 0; y < NC && c == 0; y++)
    for (int x = 1; x < columnas() && c == 0; x++)
      if (mFNC[y][0] == 1 && queda(mFNC[y][x])) c = static_cast<std::int16_t>(x);
  sustituye(1, c, mFNC);
  vred = davisputnam_por_pasadas(mFNC, vred);
  // The global vector, not vred: the program's own rule. On its only path,
  // Colorea, the two are the same vector.
  if (vred[0] != -1) vreduce[c - 1] = 1;
  return vred;
}

// davisputnam gives exactly the entries, and leaves exactly the cells, of the
// reference above. Its passes cost 4n columns for every one of up to 1800
// rows, again and again. Here the matrix is read once into an index: each
// row's remaining literals as a bit set over the columns, each column's rows
// as a bit set over the rows, and which rows are active and which unit, so
// every pass touches only the rows it changes; the matrix itself is written
// as the passes would write it.
namespace {

// Bit x of a pair: column x of a row, for every column whatever the used area.
using Columnas = std::array<std::uint64_t, 2>;
static_assert(fnc_columnas <= 128);
static_assert(fnc_filas < 32 * 64);

// Bit k of `marca(desde)` stands for column desde + k; the bits of every
// column gathered into one pair.
template <int ancho, class F>
Columnas junta(F marca) {
  Columnas c{};
  for (int x = 0; x + ancho <= fnc_columnas; x += ancho) c[x / 64] |= marca(x) << (x % 64);
  // The last columns, by one more read that overlaps the one before it so as
  // not to read past the row.
  constexpr int hechas = fnc_columnas / ancho * ancho;
  constexpr int ultima = fnc_columnas - ancho;
  if constexpr (hechas != fnc_columnas)
    c[hechas / 64] |= marca(ultima) >> (hechas - ultima) << (hechas % 64);
  return c;
}

// How many bits are set, in a few steps: without the popcount instruction
// assumed, std::popcount is a call.
int cuenta(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

// The columns of a row that hold a literal (0 or more).
Columnas con_literal(const std::int8_t* fila) {
#if defined(__SSE2__)
  // Sixteen sign bits at a time.
  const Columnas negativas = junta<16>([&](int x) {
    const __m128i celdas = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fila + x));
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(celdas)));
  });
#else
  // Eight sign bits at a time, gathered into one byte by a multiplication.
  const Columnas negativas = junta<8>([&](int x) {
    std::uint64_t celdas;
    std::memcpy(&celdas, fila + x, 8);
    return ((celdas & 0x8080808080808080u) >> 7) * 0x0102040810204080u >> 56;
  });
#endif
  return {~negativas[0], ~negativas[1]};
}

// Columns 1 .. ncol - 1.
Columnas usadas(int ncol) {
  auto hasta = [](int x) {
    return x <= 0 ? 0 : x >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << x) - 1;
  };
  return {hasta(ncol) & ~std::uint64_t{1}, hasta(ncol - 64)};
}

int menor(const Columnas& c) {
  const int baja = std::countr_zero(c[0]), alta = 64 + std::countr_zero(c[1]);
  return c[0] != 0 ? baja : alta;
}

template <class F>
void por_columna(const Columnas& c, F f) {
  for (int w = 0; w < 2; w++)
    for (std::uint64_t bits = c[w]; bits != 0; bits &= bits - 1) f(64 * w + std::countr_zero(bits));
}

constexpr int palabras_filas = fnc_filas / 64 + 1;
using Filas = std::array<std::uint64_t, palabras_filas>;  // bit y: row y

// The first row of `f` from `desde` on among rows 0 .. n - 1, or n.
int siguiente(const Filas& f, int desde, int n) {
  const int palabras = n / 64 + 1;
  int w = desde / 64;
  if (w >= palabras) return n;
  std::uint64_t bits = f[w] & (~std::uint64_t{0} << (desde % 64));
  while (bits == 0) {
    if (++w == palabras) return n;
    bits = f[w];
  }
  return std::min(n, 64 * w + std::countr_zero(bits));
}

void pon(Filas& f, int y, bool si) {
  const std::uint64_t bit = std::uint64_t{1} << (y % 64);
  if (si)
    f[y / 64] |= bit;
  else
    f[y / 64] &= ~bit;
}

// Room for the largest matrix, kept from one descent to the next so that a
// descent allocates nothing once the first has run.
struct Indice {
  std::array<Columnas, fnc_filas> vivas;       // per row: the columns of its remaining literals
  std::array<std::int16_t, fnc_filas> quedan;  // per row: how many
  // Per column x, the words of two sets over rows 0 .. NC - 1 side by side,
  // each `palabras` long, so that the columns of a small matrix lie close
  // together and are cleared at once: filas_de(x), the rows x remains in
  // (satisfied rows are left in, and masked by activas), then positivas(x),
  // the rows its literal is positive in. A literal keeps its sign until it
  // is removed, so a value satisfies a row or loses its literal there
  // without its cell being read.
  std::array<std::uint64_t, 2 * fnc_columnas * palabras_filas> por_columna;
  int palabras = 1;
  std::uint64_t* filas_de(int x) { return &por_columna[2 * x * palabras]; }
  std::uint64_t* positivas(int x) { return &por_columna[(2 * x + 1) * palabras]; }
  const std::uint64_t* filas_de(int x) const { return &por_columna[2 * x * palabras]; }
  const std::uint64_t* positivas(int x) const { return &por_columna[(2 * x + 1) * palabras]; }
  // Per column: bit w set where word w of filas_de has held a row, so that a
  // column's few rows are found without a look at every word.
  std::array<std::uint32_t, fnc_columnas> palabras_de;
  Filas activas;             // rows of status 1
  Filas unitarias;           // active rows with one literal left
  Filas activas_al_empezar;  // the statuses are written as the descent ends
  int satisfechas = 0;       // rows of status 0
  int vacias = 0;            // active rows with no remaining literal
  std::vector<std::int16_t> decisiones;
};

// Scratch, not state: each descent rebuilds every field it reads. It is kept
// between calls only so that a descent allocates nothing once warm.
Indice& indice() {
  static Indice ix;
  return ix;
}

// The fields of rows 0 .. NC - 1 as a matrix holds nothing: no row active.
void vacia(Indice& ix, int NC) {
  const int palabras = NC / 64 + 1;
  ix.palabras = palabras;
  std::fill(ix.filas_de(1), ix.filas_de(columnas()), 0);
  std::fill_n(ix.palabras_de.begin(), columnas(), 0);
  std::fill_n(ix.activas.begin(), palabras, 0);
  std::fill_n(ix.unitarias.begin(), palabras, 0);
  ix.satisfechas = 0;
  ix.vacias = 0;
}

// Row y of m, whose literals are in the columns `vivas`.
void anota_fila(Indice& ix, int y, const Columnas& vivas, const std::int8_t* fila) {
  ix.vivas[y] = vivas;
  const std::uint64_t bit = std::uint64_t{1} << (y % 64);
  int literales = 0;
  por_columna(vivas, [&](int x) {
    ix.filas_de(x)[y / 64] |= bit;
    ix.palabras_de[x] |= std::uint32_t{1} << (y / 64);
    if (fila[x] == 1) ix.positivas(x)[y / 64] |= bit;
    literales++;
  });
  ix.quedan[y] = static_cast<std::int16_t>(literales);
  const bool activa = fila[0] == 1;
  pon(ix.activas, y, activa);
  if (fila[0] == 0) ix.satisfechas++;
  if (activa && literales == 0) ix.vacias++;
  pon(ix.unitarias, y, activa && literales == 1);
}

// The index of any matrix, read from its cells.
void lee_matriz(Indice& ix, const FilaFNC* m, int NC) {
  vacia(ix, NC);
  const Columnas area = usadas(columnas());
  for (int y = 0; y < NC; y++) {
    const Columnas c = con_literal(m[y]);
    anota_fila(ix, y, {c[0] & area[0], c[1] & area[1]}, m[y]);
  }
}

// Column x alone.
Columnas columna(int x) {
  const std::uint64_t bit = std::uint64_t{1} << (x % 64);
  const std::uint64_t alta = x >= 64;
  return {bit & (alta - 1), bit & -alta};
}

Columnas operator|(const Columnas& a, const Columnas& b) {
  return {a[0] | b[0], a[1] | b[1]};
}

// The index of the matrix LlenaMatrizFNC has just written, from what it says
// it wrote: every row active, node i's two rows on its four columns (the
// first row's literals positive), and each pair's rows on one colour of both
// nodes.
void lee_llenado(Indice& ix, const ParFNC* pares, int NC) {
  vacia(ix, NC);
  std::fill_n(ix.activas.begin(), NC / 64, ~std::uint64_t{0});
  ix.activas[NC / 64] = (std::uint64_t{1} << (NC % 64)) - 1;
  const int n = nnodos;
  // Column x's two sets start at por_columna[x * paso].
  std::uint64_t* const por_columna = ix.por_columna.data();
  const int palabras = ix.palabras, paso = 2 * palabras;
  std::uint32_t* const palabras_de = ix.palabras_de.data();
  auto en = [&](int x, int y) {
    por_columna[x * paso + y / 64] |= std::uint64_t{1} << (y % 64);
    palabras_de[x] |= std::uint32_t{1} << (y / 64);
  };
  for (int i = 0; i < n; i++) {
    const int c = 4 * i + 1;
    const Columnas cuatro = columna(c) | columna(c + 1) | columna(c + 2) | columna(c + 3);
    for (const int y : {i, n + i}) {
      ix.vivas[y] = cuatro;
      ix.quedan[y] = 4;
      for (int x = c; x < c + 4; x++) en(x, y);
    }
    for (int x = c; x < c + 4; x++)
      por_columna[x * paso + palabras + i / 64] |= std::uint64_t{1} << (i % 64);
  }
  for (int z = 2 * n, p = 0; z < NC; z += 4, p++) {
    const int primera = 4 * pares[p].y, segunda = 4 * pares[p].x;
    for (int c = 1; c <= 4; c++) {
      const int y = z + c - 1, a = primera + c, b = segunda + c;
      ix.vivas[y] = columna(a) | columna(b);
      en(a, y);
      en(b, y);
      // A cell of the diagonal gives a row of one literal.
      ix.quedan[y] = static_cast<std::int16_t>(2 - (a == b));
      if (a == b) pon(ix.unitarias, y, true);
    }
  }
}

#ifndef NDEBUG
bool mismo_indice(const Indice& a, const Indice& b, int NC) {
  const int palabras = NC / 64 + 1;
  auto filas_iguales = [&](const std::uint64_t* f, const std::uint64_t* g) {
    return std::equal(f, f + palabras, g);
  };
  for (int y = 0; y < NC; y++)
    if (a.vivas[y] != b.vivas[y] || a.quedan[y] != b.quedan[y]) return false;
  for (int x = 1; x < columnas(); x++)
    if (!filas_iguales(a.filas_de(x), b.filas_de(x)) ||
        !filas_iguales(a.positivas(x), b.positivas(x)) || a.palabras_de[x] != b.palabras_de[x])
      return false;
  return filas_iguales(a.activas.data(), b.activas.data()) &&
         filas_iguales(a.unitarias.data(), b.unitarias.data()) && a.satisfechas == b.satisfechas &&
         a.vacias == b.vacias;
}
#endif

class Descenso {
 public:
  // Over matrix mFNC, whose index ix holds.
  Descenso(FilaFNC* mFNC, std::int8_t* vred, Indice& ix)
      : m(mFNC), vred(vred), NC(nclausulas()), ix(ix) {
    ix.activas_al_empezar = ix.activas;
  }
  std::int8_t* resuelve();

 private:
  FilaFNC* m;         // the clause matrix, written in place
  std::int8_t* vred;  // the assignment vector
  int NC;             // rows 0 .. NC - 1
  Indice& ix;
  int primera_activa = 0;  // no row before it is active

  void sustituye_indexado(std::int16_t TF, std::int16_t x);
  void reduce_indexado();
  std::int16_t primera_literal();
  void escribe_estados();
};

// The active rows of x, 64 at a time: those the value satisfies, then those
// it removes the literal from, each in a loop of its own. The matrix is
// written through int8_t, which may stand for anything, so what the loops
// read is held in locals. A satisfied row's status is written once the
// descent ends (escribe_estados), all rows in one go: a loop over a few
// satisfied rows at a time costs a wrong guess of where it ends each time.
void Descenso::sustituye_indexado(std::int16_t TF, std::int16_t x) {
  FilaFNC* const mFNC = m;
  Indice& indice = ix;
  const std::uint64_t bit_columna = std::uint64_t{1} << (x % 64);
  std::uint64_t* const filas = indice.filas_de(x);
  const std::uint64_t* const positivas = indice.positivas(x);
  int satisfechas = 0;
  for (std::uint32_t palabras = indice.palabras_de[x]; palabras != 0; palabras &= palabras - 1) {
    const int w = std::countr_zero(palabras);
    const std::uint64_t tocadas = filas[w] & indice.activas[w];
    const std::uint64_t cumplen = tocadas & (TF == 1 ? positivas[w] : ~positivas[w]);
#ifndef NDEBUG
    for (std::uint64_t bits = cumplen; bits != 0; bits &= bits - 1)
      assert(mFNC[64 * w + std::countr_zero(bits)][x] == TF);
#endif
    satisfechas += cuenta(cumplen);
    indice.activas[w] &= ~cumplen;
    std::uint64_t unitarias = indice.unitarias[w] & ~cumplen;
    const std::uint64_t quitadas = tocadas & ~cumplen;
    filas[w] &= ~quitadas;
    for (std::uint64_t bits = quitadas; bits != 0; bits &= bits - 1) {
      const int y = 64 * w + std::countr_zero(bits);
      assert(mFNC[y][x] == 1 - TF);
      mFNC[y][x] = -2;
      indice.vivas[y][x / 64] &= ~bit_columna;
      const int quedan = --indice.quedan[y];
      indice.vacias += quedan == 0;
      const std::uint64_t bit_fila = bits & -bits;
      unitarias = quedan == 1 ? unitarias | bit_fila : unitarias & ~bit_fila;
    }
    indice.unitarias[w] = unitarias;
  }
  indice.satisfechas += satisfechas;
}

void Descenso::escribe_estados() {
  for (int w = 0; w <= NC / 64; w++)
    for (std::uint64_t bits = ix.activas_al_empezar[w] & ~ix.activas[w]; bits != 0;
         bits &= bits - 1)
      m[64 * w + std::countr_zero(bits)][0] = 0;
}

// Rows that turn unit behind the pass wait for the next one, as in a pass
// over the rows in order.
void Descenso::reduce_indexado() {
  for (int y = siguiente(ix.unitarias, 0, NC); y < NC; y = siguiente(ix.unitarias, y + 1, NC)) {
    const auto c = static_cast<std::int16_t>(menor(ix.vivas[y]));
    const std::int16_t TF = m[y][c] == 1 ? 1 : 0;
    sustituye_indexado(TF, c);
    vred[c - 1] = static_cast<std::int8_t>(TF);
  }
}

std::int16_t Descenso::primera_literal() {
  primera_activa = siguiente(ix.activas, primera_activa, NC);
  return static_cast<std::int16_t>(menor(ix.vivas[primera_activa]));
}

// Each round is one activation; the decisions are recorded only once the
// innermost activation has succeeded, as the activations return.
std::int8_t* Descenso::resuelve() {
  std::vector<std::int16_t>& decisiones = ix.decisiones;
  decisiones.clear();
  for (;;) {
    reduce_indexado();
    if (ix.satisfechas == NC) break;
    if (ix.vacias > 0) {
      escribe_estados();
      vred[0] = -1;
      return vred;
    }
    const std::int16_t c = primera_literal();
    sustituye_indexado(1, c);
    decisiones.push_back(c);
  }
  escribe_estados();
  // The global vector, not vred, as in the reference.
  while (!decisiones.empty() && vred[0] != -1) {
    vreduce[decisiones.back() - 1] = 1;
    decisiones.pop_back();
  }
  return vred;
}

}  // namespace

std::int8_t* davisputnam(FilaFNC* mFNC, std::int8_t* vred) {
  assert(nnodos >= 0 && nnodos <= max_nodos && nclausulas() <= fnc_filas);
  Indice& ix = indice();
  lee_matriz(ix, mFNC, nclausulas());
  return Descenso(mFNC, vred, ix).resuelve();
}

std::int8_t* llena_y_desciende() {
  static std::array<ParFNC, fnc_filas / 4> pares;
  llena_clausulas(matriz_FNC, pares.data());
  for (int x = 0; x < 4 * nnodos; x++) vreduce[x] = 1;
  Indice& ix = indice();
  lee_llenado(ix, pares.data(), nclausulas());
#ifndef NDEBUG
  static Indice leido;
  lee_matriz(leido, matriz_FNC, nclausulas());
  assert(mismo_indice(ix, leido, nclausulas()));
#endif
  return Descenso(matriz_FNC, vreduce, ix).resuelve();
}
