// Taken literally, the rule asks the complete search once per node. Most of
// those questions have cheaper answers, always the same as the search's:
// - A node joined to fewer than four others of a set can always take a colour
//   last, so leaving it out never changes whether the set needs five. Such
//   nodes go at once, and again after each node left out: what is left is
//   the set's 4-core.
// - Five mutually joined nodes need five colours, and so does any set that
//   holds the nodes the complete search's last refusal rested on; the first
//   such refusal is the one Colorea itself met (rechazo_conocido), whose
//   share of work between the two searches the others start from. Colorea
//   decides the drawing less its newest node first: where that needs five
//   colours, its refusal rests on older nodes only; where it takes four,
//   its colouring answers every set of first nodes without the newest (but
//   guides no search: that is left to the colourings the part's own
//   checks find).
// - A colouring found for an earlier, larger set often stretches to a later
//   one, its few missing nodes taking colours their joined nodes leave free;
//   where one node is left, its joined nodes holding all four colours,
//   swapping two colours on the nodes its joined nodes of one of them reach
//   through those two colours often frees one (por_kempe); where neither
//   does, the complete search tries its colours first.
// - The nodes after the first ones that need five colours all go at once
//   (parte_critica).
// - A colouring of a set that needs five colours but for one node i shows
//   i to be in every smaller set that does; giving i a colour one of its
//   joined nodes had, and that node another, often shows the same of that
//   node, and so on (rota). Such nodes are kept without a search, and most
//   of the part is known so long before the rule reaches it. A colouring
//   that leaves two or more nodes without a colour is first brought, where
//   it can be, to one (acerca): the halving's colourings of the first nodes
//   leave the last two so, and its first refusal, by far the hardest, then
//   knows them.
// - Each search starts from the conflicts the ones before it met, Colorea's
//   own included (Reparto), halved at each hand-over, so that most of the
//   part's sets are refused where the last were, its first turn the one
//   the last refusal was found in (a first turn of 64 splits again threw
//   away, on the adversarial drawings, two turns a refusal); and the nodes
//   kept so far and those known to stay, which are, but for any the 4-core
//   drops later, in the part, count a neighbour more. Splitting on those
//   alone first took some of the adversarial drawings' sets ten thousand
//   splits (every colouring of a dozen such nodes refuted again); so
//   nudged, some hundreds.
// - A check that a short search (16 splits) leaves open leaves its node out
//   on trust. Every later set lies within the one it was left out of, so a
//   later refusal shows it right, and the part's own at the end does at the
//   latest; a colouring of the part as it then stands shows the last one so
//   left out wrong, and the rule goes back to keep it. On the adversarial
//   drawings the part's sets that hold it and a few nodes more were each
//   refused in over a thousand splits; the part itself, at the end, is
//   refused in about a hundred.
// bench/critico_bench.cpp measures what they save.
#include "colouring/critico.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <vector>

#include "colouring/adyacencia.h"

namespace {

// The splits a check of the rule's may take before its node is left out on
// trust: most sets that take four colours are coloured in a dozen, from the
// colouring of the set before; the refusals of the sets that hold the part
// and a few nodes more take hundreds. On the 140 adversarial drawings 16 did
// best then: the part 69,769 splits, the worst drawing 1,951 with Colorea's
// own (12: 74,398; 20: 72,090; 32: 88,514 and 3,197; 8: 118,151). On the
// 230 of a later engine it did best against the worst again, 3,295 splits
// with the part's 126,142 (24: 3,453 and 109,236; 28: 3,438; 32: 3,866, and
// 2,529 on the 218 before an hour of adversarial search against it; 40:
// 3,347; 48: 3,529): the others split less in all, more at the worst.
constexpr int partes_de_tanteo = 16;

// How far ahead the nodes kept so far stand in a check's order of splits,
// in the conflicts it counts (four to a neighbour yet to be coloured). Two
// neighbours did better on the 206 adversarial refused drawings of its
// day (the worst 2,083 splits with Colorea's own, against 2,269 with 24
// splits before trust), but an hour of adversarial search against that
// found drawings it took up to 3,583 on (one neighbour: 2,999).
constexpr int ventaja_de_los_primeros = 4;

// The latest colourings found that a check tries to repair (por_kempe)
// before it searches. The hard sets that take four colours, the part as it
// stands less a node or two, are missed by the greedy extension of an
// earlier colouring by one node whose neighbours hold all four colours; one
// swap of two colours frees one. On the 152 adversarial drawings the last 4
// did best: the part 98,949 -> 75,428 splits, the worst drawing 3,448 ->
// 2,137 with Colorea's own (the last one: 77,880; all: 76,214).
constexpr int a_reparar = 4;

Nodos nodo(int i) {
  return Nodos{1} << i;
}

// Whether x holds fewer than four nodes: three taken off leave none.
bool menos_de_cuatro(Nodos x) {
  x &= x - 1;
  x &= x - 1;
  x &= x - 1;
  return x == 0;
}

// Leaves out, one after another, every node joined to fewer than four others
// of the set.
Nodos cuatro_nucleo(Nodos nodos, const Adyacencia& unidos) {
  for (bool quitado = true; quitado;) {
    quitado = false;
    for (Nodos resto = nodos; resto != 0; resto &= resto - 1) {
      const int i = std::countr_zero(resto);
      if (menos_de_cuatro(unidos[i] & nodos)) {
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
  for (; cuantos_nodos(candidatos) >= faltan; candidatos &= candidatos - 1) {
    const int i = std::countr_zero(candidatos);
    if (hay_cinco_unidos(candidatos & unidos[i] & ~(nodo(i + 1) - 1), unidos, faltan - 1))
      return true;
  }
  return false;
}

// A colouring of the nodes of `nodos`.
struct Coloreo {
  Nodos nodos = 0;
  std::array<std::int16_t, max_nodos> color{};
};

// Gives w the lowest colour that none of its joined nodes of `nodos` has in
// c; false where all four are taken.
bool toma_color(Coloreo& c, int w, Nodos nodos, const Adyacencia& unidos) {
  unsigned usados = 0;
  for (Nodos v = unidos[w] & nodos & c.nodos; v != 0; v &= v - 1)
    usados |= 1u << c.color[std::countr_zero(v)];
  if ((usados & 0b11110) == 0b11110) return false;
  c.color[w] = static_cast<std::int16_t>(std::countr_one(usados >> 1) + 1);
  c.nodos |= nodo(w);
  return true;
}

// Whether `c` colours `nodos` once each node it has no colour for takes, in
// turn, a colour none of its joined nodes has: a proof that four suffice,
// the colouring then written to `extendido`. The nodes of c outside `nodos`
// are left out.
bool extiende(Coloreo c, Nodos nodos, const Adyacencia& unidos, Coloreo& extendido) {
  c.nodos &= nodos;
  for (Nodos faltan = nodos & ~c.nodos; faltan != 0; faltan &= faltan - 1)
    if (!toma_color(c, std::countr_zero(faltan), nodos, unidos)) return false;
  extendido = c;
  return true;
}

// Colours, pass after pass, each node of `nodos` that c leaves without a
// colour and that has one left that its joined nodes do not; returns those
// that have none.
Nodos completa(Coloreo& c, Nodos nodos, const Adyacencia& unidos) {
  c.nodos &= nodos;
  Nodos faltan = nodos & ~c.nodos;
  for (Nodos antes = 0; faltan != antes;) {
    antes = faltan;
    for (Nodos f = antes; f != 0; f &= f - 1)
      if (toma_color(c, std::countr_zero(f), nodos, unidos)) faltan &= ~(f & -f);
  }
  return faltan;
}

#ifndef NDEBUG
// Whether c gives every node of q a colour 1 to 4, joined nodes apart.
bool colorea(const Coloreo& c, Nodos q, const Adyacencia& unidos) {
  if ((c.nodos & q) != q) return false;
  for (Nodos v = q; v != 0; v &= v - 1) {
    const int i = std::countr_zero(v);
    if (c.color[i] < 1 || c.color[i] > 4) return false;
    for (Nodos u = unidos[i] & q; u != 0; u &= u - 1)
      if (c.color[std::countr_zero(u)] == c.color[i]) return false;
  }
  return true;
}
#endif

// Where c colours every node of q but w: two colours a and b swapped on
// the nodes reached from w's neighbours of colour a through nodes of
// colours a and b, so that w may take a, where none of its neighbours of
// colour b is among them. True with c so changed, a colouring of q.
bool por_kempe(Coloreo& c, int w, Nodos q, const Adyacencia& unidos) {
  std::array<Nodos, 5> de_color{};
  for (Nodos v = q & c.nodos; v != 0; v &= v - 1)
    de_color[c.color[std::countr_zero(v)]] |= nodo(std::countr_zero(v));
  for (int a = 1; a <= 4; a++)
    for (int b = 1; b <= 4; b++) {
      if (a == b) continue;
      Nodos cadena = 0;
      for (Nodos nuevos = unidos[w] & de_color[a]; nuevos != 0;) {
        cadena |= nuevos;
        Nodos alcance = 0;
        for (Nodos u = nuevos; u != 0; u &= u - 1) alcance |= unidos[std::countr_zero(u)];
        nuevos = alcance & (de_color[a] | de_color[b]) & ~cadena;
      }
      if ((cadena & unidos[w] & de_color[b]) != 0) continue;
      for (Nodos u = cadena; u != 0; u &= u - 1) {
        std::int16_t& k = c.color[std::countr_zero(u)];
        k = static_cast<std::int16_t>(k == a ? b : a);
      }
      c.color[w] = static_cast<std::int16_t>(a);
      c.nodos |= nodo(w);
      return true;
    }
  return false;
}

// c with w of colour k, and w's joined nodes of q that had k without a
// colour.
Coloreo con_color(Coloreo c, int w, int k, Nodos q, const Adyacencia& unidos) {
  for (Nodos v = unidos[w] & q & c.nodos; v != 0; v &= v - 1)
    if (c.color[std::countr_zero(v)] == k) c.nodos &= ~nodo(std::countr_zero(v));
  c.color[w] = static_cast<std::int16_t>(k);
  c.nodos |= nodo(w);
  return c;
}

// Completes c on q (completa); then, while that leaves more than one node
// without a colour, gives one of them a colour (con_color) and completes
// again, keeping the move where fewer are left without one. Returns those
// left.
Nodos acerca(Coloreo& c, Nodos q, const Adyacencia& unidos) {
  Nodos sin_color = completa(c, q, unidos);
  for (bool mejor = true; mejor && cuantos_nodos(sin_color) > 1;) {
    mejor = false;
    for (Nodos h = sin_color; h != 0 && !mejor; h &= h - 1)
      for (int k = 1; k <= 4 && !mejor; k++) {
        Coloreo otro = con_color(c, std::countr_zero(h), k, q, unidos);
        const Nodos quedan = completa(otro, q, unidos);
        if (cuantos_nodos(quedan) < cuantos_nodos(sin_color)) {
          c = otro;
          sin_color = quedan;
          mejor = true;
        }
      }
  }
  return sin_color;
}

// `q` needs five colours; c colours some of its nodes, and the others but
// those of `fuera` take colours as they can (acerca, where none is left
// out). Where that leaves one node i of q without a colour, i is in every
// set of q's nodes that needs five. Where i takes colour k instead, its
// joined nodes of colour k lose theirs; if all of them but one, u, then
// find another colour, q less u takes four colours, so u too is in every
// such set; and so on from u. Those found are added to `imprescindibles`:
// every later set of the rule is one of those sets, so it keeps them.
// False where it colours all of q after all: then q did not need five.
bool rota(Nodos q, Coloreo c, Nodos fuera, const Adyacencia& unidos, Nodos& imprescindibles) {
  const Nodos sin_color =
      fuera == 0 ? acerca(c, q, unidos) : completa(c, q & ~fuera, unidos) | fuera;
  if (sin_color == 0) return false;
  if (cuantos_nodos(sin_color) != 1) return true;
  const int i = std::countr_zero(sin_color);
  imprescindibles |= nodo(i);
  struct Giro {
    Coloreo c;
    int sin_color;
  };
  std::vector<Giro> pendientes{{c, i}};
  while (!pendientes.empty()) {
    const Giro g = pendientes.back();
    pendientes.pop_back();
    std::array<Nodos, 5> de_color{};
    for (Nodos v = unidos[g.sin_color] & q & g.c.nodos; v != 0; v &= v - 1)
      de_color[g.c.color[std::countr_zero(v)]] |= nodo(std::countr_zero(v));
    for (int k = 1; k <= 4; k++) {
      if (de_color[k] == 0) return false;  // g.sin_color may take k
      for (Nodos unos = de_color[k] & ~imprescindibles; unos != 0; unos &= unos - 1) {
        const int u = std::countr_zero(unos);
        Giro otro{con_color(g.c, g.sin_color, k, q, unidos), u};
        if (!extiende(otro.c, q & ~nodo(u), unidos, otro.c)) continue;
        imprescindibles |= nodo(u);
        pendientes.push_back(otro);
      }
    }
  }
  return true;
}

// The complete search on the subgraph of `nodos`, renumbered from 0, or with
// `tanteo` above 0 the search by saturation for so many splits alone, with
// each of `primeros` put ahead in the order of splits (past where the
// conflicts of the searches before put it); where four colours suffice
// their colouring is written to `c`, where they do not the nodes that need
// five on their own to `refutados`.
Veredicto cuatro_bastan(Nodos nodos, const Adyacencia& unidos, const Coloreo* cerca, Coloreo& c,
                        Nodos& refutados, Reparto& reparto, Nodos primeros, int tanteo) {
  int indice[max_nodos], nuevo[max_nodos];
  int m = 0;
  for (Nodos resto = nodos; resto != 0; resto &= resto - 1, m++) {
    indice[m] = std::countr_zero(resto);
    nuevo[indice[m]] = m;
  }
  Adyacencia sub{};
  for (int a = 0; a < m; a++)
    for (Nodos b = unidos[indice[a]] & nodos; b != 0; b &= b - 1)
      sub[a] |= nodo(nuevo[std::countr_zero(b)]);
  std::int16_t color[max_nodos], pista[max_nodos] = {};
  for (int a = 0; cerca != nullptr && a < m; a++)
    if (contiene(cerca->nodos, indice[a])) pista[a] = cerca->color[indice[a]];
  std::uint32_t nucleo = 0;
  Reparto suyo{reparto.partes_por_conflicto, {}, reparto.tramo};
  for (int a = 0; a < m; a++)
    suyo.choques[a] =
        reparto.choques[indice[a]] + (contiene(primeros, indice[a]) ? ventaja_de_los_primeros : 0);
  const std::int16_t* const su_pista = cerca == nullptr ? nullptr : pista;
  Veredicto v;
  if (tanteo > 0)
    v = tantea_cuatro_colores(m, sub, tanteo, color, &nucleo, su_pista, &suyo);
  else
    v = cuatro_coloreable(m, sub, color, &nucleo, su_pista, &suyo) ? Veredicto::coloreable
                                                                   : Veredicto::no_coloreable;
  reparto.partes_por_conflicto = suyo.partes_por_conflicto;
  reparto.tramo = suyo.tramo;
  for (int a = 0; a < m; a++) reparto.choques[indice[a]] = suyo.choques[a];
  if (v == Veredicto::no_coloreable) {
    refutados = 0;
    for (int a = 0; a < m; a++)
      if (nucleo >> a & 1) refutados |= nodo(indice[a]);
  }
  if (v == Veredicto::coloreable) {
    c.nodos = nodos;
    for (int a = 0; a < m; a++) c.color[indice[a]] = color[a];
  }
  return v;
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
  // Colorea's colouring of the drawing less its newest node answers sets
  // within it, but is no hint for the others: found with no conflicts to
  // start from, it led the part's searches elsewhere than those its own
  // checks find (on the adversarial drawings found against that, the part
  // took twice the splits).
  std::vector<Coloreo> sin_el_ultimo;
  if (conocido.sin_el_ultimo) {
    Coloreo& c = sin_el_ultimo.emplace_back();
    c.nodos = nodo(n - 1) - 1;
    std::copy_n(conocido.colores.begin(), n - 1, c.color.begin());
  }
  // Where a set takes four colours, a colouring of its 4-core.
  Coloreo ultimo;
  // Where the drawing has no five mutually joined nodes, no set of it has.
  const bool con_cinco_unidos = hay_cinco_unidos(nodo(n) - 1, unidos);
  // Whether the set needs five colours; with `tanteo` above 0 it may be
  // left open (sin_decidir) where a short search does not tell.
  auto decide = [&](Nodos nodos, Nodos primeros, int tanteo) {
    nodos = cuatro_nucleo(nodos, unidos);
    ultimo = Coloreo{};
    if (nodos == 0) return Veredicto::coloreable;
    if ((refutados & ~nodos) == 0 || (con_cinco_unidos && hay_cinco_unidos(nodos, unidos)))
      return Veredicto::no_coloreable;
    for (const std::vector<Coloreo>* de : {&sin_el_ultimo, &hallados})
      for (const Coloreo& c : *de)
        if (extiende(c, nodos, unidos, ultimo)) return Veredicto::coloreable;
    for (auto c = hallados.rbegin(); c != hallados.rend() && c - hallados.rbegin() < a_reparar;
         ++c) {
      ultimo = *c;
      const Nodos faltan = completa(ultimo, nodos, unidos);
      if (cuantos_nodos(faltan) == 1 &&
          por_kempe(ultimo, std::countr_zero(faltan), nodos, unidos)) {
        assert(colorea(ultimo, nodos, unidos) && "a repaired colouring must hold");
        return Veredicto::coloreable;
      }
    }
    ultimo = Coloreo{};
    const Veredicto v = cuatro_bastan(nodos, unidos, hallados.empty() ? nullptr : &hallados.back(),
                                      ultimo, refutados, reparto, primeros, tanteo);
    if (v == Veredicto::coloreable) hallados.push_back(ultimo);
    return v;
  };
  auto necesita_cinco = [&](Nodos nodos, Nodos primeros) {
    return decide(nodos, primeros, 0) == Veredicto::no_coloreable;
  };
  // Nodes 0 .. bastan take four colours, nodes 0 .. no_bastan need five.
  Nodos imprescindibles = 0;
  int bastan = 3, no_bastan = n - 1;
  while (no_bastan - bastan > 1) {
    const int h = (bastan + no_bastan) / 2;
    if (necesita_cinco(nodo(h + 1) - 1, imprescindibles)) {
      no_bastan = h;
    } else {
      bastan = h;
      [[maybe_unused]] const bool rotada =
          rota(cuatro_nucleo(nodo(no_bastan + 1) - 1, unidos), ultimo, 0, unidos, imprescindibles);
      assert(rotada && "a set refused takes no colouring");
    }
  }
  // Those after i that are left were kept, when the rest needed four colours
  // without them. Those known to be in every set that needs five are kept
  // without asking. A node whose check a short search leaves open is left
  // out on trust: each later set lies within the one it was left out of, so
  // the first later refusal, or the part's own at the end, proves it right.
  // A colouring of the part as it stands (the rest of a check's colouring
  // finding colours) proves the last node so left out wrong: the part is
  // what was left without it, nodes kept since taking nothing from it. The
  // rule goes back there and keeps that node.
  Nodos parte = cuatro_nucleo(nodo(no_bastan + 1) - 1, unidos);
  struct Vuelta {
    Nodos parte, imprescindibles;
    int i;
  };
  // The rule where it left each node out on trust since the last refusal.
  std::vector<Vuelta> a_prueba;
  // Checks may be left open so many times, after which all are made in
  // full: trust that keeps going back can cost no more than that.
  int tanteos = 2 * n;
  auto vuelve = [&] {
    const Vuelta v = a_prueba.back();
    a_prueba.pop_back();
    parte = v.parte;
    imprescindibles = v.imprescindibles;
    return v.i;
  };
  // The part as it stands is checked with every node of it ahead, as the
  // nodes kept are in each check: on the 200 adversarial refused drawings
  // the part 95,911 -> 93,644 splits, the worst drawing, with Colorea's
  // own, 2,700 -> 2,649.
  for (int i = no_bastan - 1; i >= 0 || !a_prueba.empty(); i--) {
    if (i < 0) {
      // Where the checks before left off. Afresh, from no conflicts and the
      // first turn, or with the conflicts of Colorea's own refusal added,
      // each split less on the families of its day (on the 239 adversarial
      // refused drawings the part 139,554 -> 115,781 or 102,372 splits), but
      // an hour of adversarial search against each found drawings they
      // took 3,646 and 3,897 splits on with Colorea's own (graphs 246 and
      // 252), where this takes at most 3,022.
      if (necesita_cinco(parte, parte)) break;
      i = vuelve();
      continue;
    }
    if (!contiene(parte, i) || contiene(imprescindibles, i)) continue;
    const Veredicto v = decide(parte & ~nodo(i), (parte & ~(nodo(i + 1) - 1)) | imprescindibles,
                               tanteos > 0 ? partes_de_tanteo : 0);
    if (v == Veredicto::no_coloreable) a_prueba.clear();
    if (v == Veredicto::sin_decidir) {
      a_prueba.push_back({parte, imprescindibles, i});
      tanteos--;
    }
    if (v != Veredicto::coloreable) {
      parte = cuatro_nucleo(parte & ~nodo(i), unidos);
    } else if (!rota(parte, ultimo, nodo(i), unidos, imprescindibles)) {
      assert(!a_prueba.empty() && "a set refused takes no colouring");
      i = vuelve();
    }
  }
  return parte;
}
