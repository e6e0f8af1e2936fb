#include "colouring/solver.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <vector>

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
// rows, again and again. Here the matrix is read once into an index of where
// each variable occurs, how many literals each row has left and which active
// rows are unit, so every pass touches only the rows it changes; the matrix
// itself is written as the passes would write it.
namespace {

class Descenso {
 public:
  Descenso(FilaFNC* mFNC, std::int8_t* vred);
  std::int8_t* resuelve();

 private:
  FilaFNC* m;                    // the clause matrix, written in place
  std::int8_t* vred;             // the assignment vector
  int NC;                        // rows 0 .. NC - 1
  std::vector<int> inicio_fila;  // row y's literal columns: columnas_fila[inicio_fila[y] ..]
  std::vector<std::int16_t> columnas_fila;  // rising, as the row had them at the start
  std::vector<int> inicio_var;              // column x's rows: filas_var[inicio_var[x] ..]
  std::vector<std::int16_t> filas_var;      // rows holding a literal of x at the start
  std::vector<std::int16_t> quedan;         // per row: remaining literals
  std::vector<std::int8_t> activa;          // per row: its status is 1 (a copy close at hand)
  std::vector<std::uint64_t> unitarias;     // bit y: row y is active with one literal left
  int satisfechas = 0;                      // rows of status 0
  int vacias = 0;                           // active rows with no remaining literal
  int primera_activa = 0;                   // no row before it is active

  void marca_unitaria(int y, bool si);
  int siguiente_unitaria(int desde) const;
  void sustituye_indexado(std::int16_t TF, std::int16_t x);
  void reduce_indexado();
  std::int16_t primera_literal();
};

Descenso::Descenso(FilaFNC* mFNC, std::int8_t* vred)
    : m(mFNC),
      vred(vred),
      NC(nclausulas()),
      inicio_fila(NC + 1),
      quedan(NC),
      activa(NC),
      unitarias(NC / 64 + 1, 0) {
  const int ncol = columnas();
  std::vector<int> por_var(ncol, 0);
  columnas_fila.reserve(4 * NC);
  for (int y = 0; y < NC; y++) {
    inicio_fila[y] = static_cast<int>(columnas_fila.size());
    por_literal(m[y], ncol, [&](int x) {
      columnas_fila.push_back(static_cast<std::int16_t>(x));
      por_var[x]++;
    });
    quedan[y] = static_cast<std::int16_t>(columnas_fila.size() - inicio_fila[y]);
    activa[y] = m[y][0] == 1;
    if (m[y][0] == 0) satisfechas++;
    if (activa[y] && quedan[y] == 0) vacias++;
    marca_unitaria(y, activa[y] && quedan[y] == 1);
  }
  inicio_fila[NC] = static_cast<int>(columnas_fila.size());
  inicio_var.assign(ncol + 1, 0);
  for (int x = 1; x < ncol; x++) inicio_var[x + 1] = inicio_var[x] + por_var[x];
  filas_var.resize(columnas_fila.size());
  std::vector<int> lleno(inicio_var.begin(), inicio_var.end());
  for (int y = 0; y < NC; y++)
    for (int k = inicio_fila[y]; k < inicio_fila[y + 1]; k++)
      filas_var[lleno[columnas_fila[k]]++] = static_cast<std::int16_t>(y);
}

void Descenso::marca_unitaria(int y, bool si) {
  const std::uint64_t bit = std::uint64_t{1} << (y % 64);
  if (si)
    unitarias[y / 64] |= bit;
  else
    unitarias[y / 64] &= ~bit;
}

// The first unit row from `desde` on, or NC.
int Descenso::siguiente_unitaria(int desde) const {
  int w = desde / 64;
  if (w >= static_cast<int>(unitarias.size())) return NC;
  std::uint64_t bits = unitarias[w] & (~std::uint64_t{0} << (desde % 64));
  while (bits == 0) {
    if (++w == static_cast<int>(unitarias.size())) return NC;
    bits = unitarias[w];
  }
  return std::min(NC, 64 * w + std::countr_zero(bits));
}

void Descenso::sustituye_indexado(std::int16_t TF, std::int16_t x) {
  for (int k = inicio_var[x]; k < inicio_var[x + 1]; k++) {
    const int y = filas_var[k];
    if (!activa[y] || !queda(m[y][x])) continue;
    if (m[y][x] == TF) {
      m[y][0] = 0;
      activa[y] = 0;
      satisfechas++;
      marca_unitaria(y, false);
    } else {
      m[y][x] = -2;
      if (--quedan[y] == 0) vacias++;
      marca_unitaria(y, quedan[y] == 1);
    }
  }
}

// Rows that turn unit behind the pass wait for the next one, as in a pass
// over the rows in order.
void Descenso::reduce_indexado() {
  for (int y = siguiente_unitaria(0); y < NC; y = siguiente_unitaria(y + 1)) {
    std::int16_t c = 0;
    for (int k = inicio_fila[y]; k < inicio_fila[y + 1]; k++)
      if (queda(m[y][columnas_fila[k]])) c = columnas_fila[k];
    const std::int16_t TF = m[y][c] == 1 ? 1 : 0;
    sustituye_indexado(TF, c);
    vred[c - 1] = static_cast<std::int8_t>(TF);
  }
}

std::int16_t Descenso::primera_literal() {
  while (!activa[primera_activa]) primera_activa++;
  const int y = primera_activa;
  for (int k = inicio_fila[y]; k < inicio_fila[y + 1]; k++)
    if (queda(m[y][columnas_fila[k]])) return columnas_fila[k];
  return 0;
}

// Each round is one activation; the decisions are recorded only once the
// innermost activation has succeeded, as the activations return.
std::int8_t* Descenso::resuelve() {
  std::vector<std::int16_t> decisiones;
  for (;;) {
    reduce_indexado();
    if (satisfechas == NC) break;
    if (vacias > 0) {
      vred[0] = -1;
      return vred;
    }
    const std::int16_t c = primera_literal();
    sustituye_indexado(1, c);
    decisiones.push_back(c);
  }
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
  return Descenso(mFNC, vred).resuelve();
}
