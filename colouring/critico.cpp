// Taken literally, the rule asks the complete search once per node. Most of
// those questions have cheaper answers, always the same as the search's:
// - A node joined to fewer than four others of a set can always take a colour
//   last, so leaving it out never changes whether the set needs five. Such
//   nodes go at once, and again after each node left out: what is left is
//   the set's 4-core.
// - Five mutually joined nodes need five colours, and so does any set that
//   holds the nodes the complete search's last refusal rested on; the first
//   such refusal is the one Colorea itself met (rechazo_conocido), whose
//   share of work between the two searches the others start from.
// - A colouring found for an earlier, larger set often stretches to a later
//   one, its few missing nodes taking colours their joined nodes leave free;
//   where it does not, the complete search tries its colours first.
// - The nodes after the first ones that need five colours all go at once
//   (parte_critica).
// - The nodes kept so far are, but for any the 4-core drops later, in the
//   part, so a set's refusal rests on them: where Colorea's own refusal took
//   the search by saturation more than its first turn, it splits on them
//   first. On the Mycielski-type drawings, where every refusal rests on all
//   the nodes left, that makes each refusal several times cheaper; on
//   drawings refused within the first turn the usual order is the cheaper.
// bench/critico_bench.cpp measures what they save.
#include "colouring/critico.h"

#include <array>
#include <bit>
#include <vector>

#include "colouring/adyacencia.h"

namespace {

Nodos nodo(int i) {
  return Nodos{1} << i;
}

// Leaves out, one after another, every node joined to fewer than four others
// of the set.
Nodos cuatro_nucleo(Nodos nodos, const Adyacencia& unidos) {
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

// Whether `faltan` mutually joined nodes lie among `candidatos` (those joined
// to every node already chosen).
bool hay_cinco_unidos(Nodos candidatos, const Adyacencia& unidos, int faltan = 5) {
  if (faltan == 0) return true;
  for (; std::popcount(candidatos) >= faltan; candidatos &= candidatos - 1) {
    const int i = std::countr_zero(candidatos);
    if (hay_cinco_unidos(candidatos & unidos[i] & ~(nodo(i + 1) - 1), unidos, faltan - 1))
      return true;
  }
  return false;
}

// A colouring the complete search found, of the nodes of `nodos`.
struct Coloreo {
  Nodos nodos = 0;
  std::array<std::int16_t, max_nodos> color{};
};

// Whether `c` colours `nodos` once each node it has no colour for takes, in
// turn, a colour none of its joined nodes has: a proof that four suffice.
bool extiende(Coloreo c, Nodos nodos, const Adyacencia& unidos) {
  for (Nodos faltan = nodos & ~c.nodos; faltan != 0; faltan &= faltan - 1) {
    const int i = std::countr_zero(faltan);
    unsigned usados = 0;
    for (Nodos v = unidos[i] & nodos & c.nodos; v != 0; v &= v - 1)
      usados |= 1u << c.color[std::countr_zero(v)];
    if ((usados & 0b11110) == 0b11110) return false;
    c.color[i] = static_cast<std::int16_t>(std::countr_one(usados >> 1) + 1);
    c.nodos |= nodo(i);
  }
  return true;
}

// The complete search on the subgraph of `nodos`, renumbered from 0,
// splitting on `primeros` first; where four colours suffice their colouring
// is written to `c`, where they do not the nodes that need five on their own
// to `refutados`.
bool cuatro_bastan(Nodos nodos, const Adyacencia& unidos, const Coloreo* cerca, Coloreo& c,
                   Nodos& refutados, Reparto& reparto, Nodos primeros) {
  int indice[max_nodos];
  int m = 0;
  for (Nodos resto = nodos; resto != 0; resto &= resto - 1) indice[m++] = std::countr_zero(resto);
  Adyacencia sub{};
  for (int a = 0; a < m; a++)
    for (int b = 0; b < m; b++)
      if (contiene(unidos[indice[a]], indice[b])) sub[a] |= nodo(b);
  std::int16_t color[max_nodos], pista[max_nodos] = {};
  for (int a = 0; cerca != nullptr && a < m; a++)
    if (contiene(cerca->nodos, indice[a])) pista[a] = cerca->color[indice[a]];
  std::uint32_t nucleo = 0, sus_primeros = 0;
  for (int a = 0; a < m; a++)
    if (contiene(primeros, indice[a])) sus_primeros |= nodo(a);
  if (!cuatro_coloreable(m, sub, color, &nucleo, cerca == nullptr ? nullptr : pista, &reparto,
                         sus_primeros)) {
    refutados = 0;
    for (int a = 0; a < m; a++)
      if (nucleo >> a & 1) refutados |= nodo(indice[a]);
    return false;
  }
  c.nodos = nodos;
  for (int a = 0; a < m; a++) c.color[indice[a]] = color[a];
  return true;
}

}  // namespace

// Whether a set needs five colours is settled, cheapest first, by the nodes
// of an earlier refusal in it, by five mutually joined nodes in it, by a
// colouring found for an earlier set that stretches to it, or else by the
// complete search.
//
// Every node after the first ones that need five colours, 0 .. h with h the
// least such, is left out by the rule at once, since the rest still holds
// those; and h stays, since without it only nodes before h are left. So the
// rule starts at h - 1, on the first ones; h is found by halving.
Nodos parte_critica(int n, const Adyacencia& unidos) {
  std::vector<Coloreo> hallados;
  // A set known to need five colours, and how the searches shared the work
  // of the refusals so far.
  const Rechazo conocido = rechazo_conocido(n, unidos);
  Nodos refutados = conocido.nucleo;
  Reparto reparto = conocido.reparto;
  auto necesita_cinco = [&](Nodos nodos, Nodos primeros = 0) {
    nodos = cuatro_nucleo(nodos, unidos);
    if (nodos == 0) return false;
    if ((refutados & ~nodos) == 0) return true;
    if (hay_cinco_unidos(nodos, unidos)) return true;
    for (const Coloreo& c : hallados)
      if (extiende(c, nodos, unidos)) return false;
    Coloreo c;
    if (!cuatro_bastan(nodos, unidos, hallados.empty() ? nullptr : &hallados.back(), c, refutados,
                       reparto, primeros))
      return true;
    hallados.push_back(c);
    return false;
  };
  // Nodes 0 .. bastan take four colours, nodes 0 .. no_bastan need five.
  int bastan = 3, no_bastan = n - 1;
  while (no_bastan - bastan > 1) {
    const int h = (bastan + no_bastan) / 2;
    (necesita_cinco(nodo(h + 1) - 1) ? no_bastan : bastan) = h;
  }
  // Those after i that are left were kept, when the rest needed four colours
  // without them.
  Nodos parte = cuatro_nucleo(nodo(no_bastan + 1) - 1, unidos);
  const bool dificil = conocido.reparto.ultimo_tramo > primer_tramo;
  for (int i = no_bastan - 1; i >= 0; i--)
    if (contiene(parte, i) &&
        necesita_cinco(parte & ~nodo(i), dificil ? parte & ~(nodo(i + 1) - 1) : 0))
      parte = cuatro_nucleo(parte & ~nodo(i), unidos);
  return parte;
}
