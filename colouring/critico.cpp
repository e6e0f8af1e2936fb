// The rule asks the complete search once for each node that it does not
// settle by counting: a node joined to fewer than four others of the set can
// always take a colour last, so leaving it out never changes whether the set
// needs five. Such nodes go at once and again after each node left out (what
// is left is the set's "4-core"), which is the rule's own result, only sooner.
#include "colouring/critico.h"

#include <bit>

#include "colouring/adyacencia.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "shell/raton.h"

namespace {

Nodos senalada = 0;  // the part the failure path found, until its nodes are drawn

Nodos nodo(int i) {
  return Nodos{1} << i;
}

bool contiene(Nodos nodos, int i) {
  return (nodos >> i & 1) != 0;
}

// Leaves out, one after another, every node joined to fewer than four others
// of the set.
Nodos nucleo(Nodos nodos, const Adyacencia& unidos) {
  for (bool quitado = true; quitado;) {
    quitado = false;
    for (Nodos resto = nodos; resto != 0; resto &= resto - 1) {
      const int i = std::countr_zero(resto);
      if (std::popcount(unidos[i] & nodos) < 4) {
        nodos &= ~nodo(i);
        quitado = true;
      }
    }
  }
  return nodos;
}

// The complete search on the subgraph of `nodos`: the others are joined to
// nothing, which leaves them free.
bool cuatro_bastan(Nodos nodos, const Adyacencia& unidos) {
  Adyacencia sub{};
  for (Nodos resto = nodos; resto != 0; resto &= resto - 1) {
    const int i = std::countr_zero(resto);
    sub[i] = unidos[i] & nodos;
  }
  return cuatro_coloreable(std::bit_width(nodos), sub, nullptr);
}

}  // namespace

Nodos parte_critica(int n, const Adyacencia& unidos) {
  Nodos parte = nucleo(nodo(n) - 1, unidos);
  for (int i = n - 1; i >= 0; i--) {
    if (!contiene(parte, i)) continue;
    const Nodos resto = nucleo(parte & ~nodo(i), unidos);
    if (resto != 0 && !cuatro_bastan(resto, unidos)) parte = resto;
  }
  return parte;
}

void senala_aristas_criticas() {
  senalada = parte_critica(nnodos, adyacencia_dibujada());
  setcolor(4);
  for (const datos1* e = ultimo1; e != nullptr; e = e->ant) {
    const std::int16_t a = nodo_cerca(e->x1, e->y1), b = nodo_cerca(e->x2, e->y2);
    if (a != ningun_nodo && b != ningun_nodo && a != b && contiene(senalada, a) &&
        contiene(senalada, b))
      line(e->x1, e->y1, e->x2, e->y2);
  }
}

void senala_nodos_criticos() {
  if (senalada == 0) return;
  hidemousepointer();
  setcolor(4);
  int i = nnodos - 1;
  for (const datos* d = ultimo; d != nullptr; d = d->ant, i--)
    if (contiene(senalada, i)) circle(d->x, d->y, 17);
  setcolor(0);
  char etiqueta[7];
  i = nnodos - 1;
  for (const datos* d = ultimo; d != nullptr; d = d->ant, i--)
    if (contiene(senalada, i)) outtextxy(d->x - 7, d->y - 5, itoa(i + 1, etiqueta, 10));
  showmousepointer();
  senalada = 0;
}
