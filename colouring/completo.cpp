// Four-colouring put to the two searches: the search by saturation
// (saturacion.h) and the clause search (busqueda.h) on the clauses of the
// clause matrix, each node's "has some colour" clause guarded by a selector
// assumed true, the four colours' symmetry broken, a head start for the most
// joined nodes, and the model read back as colours.
//
// Neither search is the faster on every drawing: the search by saturation
// decides most of them in a few splits, and Mycielski-type ones in a few
// thousand, well before the clause search would (the README has the figures);
// but a small part that needs five colours, hidden among nodes that do not set
// themselves aside, it refutes again under every colouring of the others, where
// the clause search learns why once. So they take turns, each time with twice
// the budget: the drawing costs a few times what the better of the two needs on
// it, never what the worse one needs. And each turn of the search by saturation
// begins a new one from the conflicts met before, which then splits on the
// hidden part first and refutes it once, while the one begun at the turn before
// goes on: one that was about to refuse still does.
#include "colouring/completo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "colouring/busqueda.h"
#include "colouring/comprobador.h"
#include "colouring/saturacion.h"

namespace {

// A turn of the clause search has one conflict for so many splits of the
// turn before (Reparto): at first 16, about the ratio of their costs on 30
// nodes, so that the two take about as long, and after a refusal four times
// more or fewer, toward the search that gave it.
constexpr int partes_a_saturacion = 64, partes_a_clausulas = 4;
// A turn of fewer conflicts is left out: building the clause search costs
// as much as a dozen conflicts, and the first short turns decided one
// drawing of the benchmark's thousand (the part to blame's checks, leaning
// toward the search by saturation, would have turns of 1, 2 and 4). On the
// 158 adversarial refused drawings no clause turn decided, and on the
// slowest the clause search took 7 to 24 % of the time, its instructions
// running at half the speed of the search by saturation's; without the
// turns of 8 and 16 conflicts, 0 to 15 %, and 7 % fewer instructions over
// the 158, the same splits. Nor did a turn of 32 conflicts decide any: of
// the 358 adversarial drawings 21 refused ones met one, and on the 40
// slowest the clause search took a tenth of the time.
constexpr long menos_conflictos = 64;

// Variable 4i + k - 1 stands for node i having colour k (1..4); with n
// nodes, variable 4n + i is node i's selector.
constexpr int variable_de(int nodo, int color) {
  return 4 * nodo + color - 1;
}

std::uint32_t todos_los(int n) {
  return n == 32 ? ~0u : (std::uint32_t{1} << n) - 1;
}

// The four colours are interchangeable, so any colouring can be renamed to
// give the colours in order of first use along some order of the nodes: each
// node then has a colour at most one above every colour before it. The order
// starts with a clique grown greedily, each time taking the candidate joined
// to most of the remaining candidates, whose members get the colours 1, 2, ...
// as unit facts, so a node joined to four of them has no colour left at level
// 0. A clique of two, all that a triangle-free graph has, leaves colours 3 and
// 4 to swap: there the other nodes follow, most joined to those before them
// first, and a node may have colour 4 only if one before it has colour 3.
// Returns the clique.
std::uint32_t rompe_simetria(Formula& f, const Adyacencia& unidos, int n) {
  auto mas_unido = [&](std::uint32_t entre, std::uint32_t a_estos) {
    int mejor = -1, mejor_grado = -1;
    for (std::uint32_t resto = entre; resto != 0; resto &= resto - 1) {
      const int a = std::countr_zero(resto);
      const int grado = std::popcount(unidos[a] & a_estos);
      if (grado > mejor_grado) mejor = a, mejor_grado = grado;
    }
    return mejor;
  };
  const std::uint32_t todos = (std::uint32_t{1} << n) - 1;
  std::uint32_t candidatos = todos, ordenados = 0;
  int clique = 0;
  for (; candidatos != 0 && clique < 4; clique++) {
    const int mejor = mas_unido(candidatos, candidatos);
    f.agrega({positivo(variable_de(mejor, clique + 1))});
    candidatos &= unidos[mejor];
    ordenados |= std::uint32_t{1} << mejor;
  }
  if (clique != 2) return ordenados;
  const std::uint32_t los_dos = ordenados;
  std::array<Literal, max_nodos> clausula;  // colour 3 on one before, or not colour 4 here
  int previos = 0;
  while (ordenados != todos) {
    const int v = mas_unido(todos & ~ordenados, ordenados);
    clausula[previos] = negativo(variable_de(v, 4));
    f.agrega(std::span(clausula.data(), previos + 1));
    clausula[previos++] = positivo(variable_de(v, 3));
    ordenados |= std::uint32_t{1} << v;
  }
  return los_dos;
}

// The clauses of the clause matrix, in its row order: some colour and not
// all four per node, then "not both colour k" per joined pair; with room for
// `de_mas` clauses of up to n literals. With selectores, node i's "some
// colour" clause holds the selector's negation too, so that assuming the
// selector asks for it and leaving it out leaves node i free of colours.
Formula clausulas_de(int n, const Adyacencia& unidos, int de_mas, bool selectores = false) {
  int pares = 0;
  for (int i = 0; i < n; i++) pares += std::popcount(unidos[i]);
  pares /= 2;
  Formula f(selectores ? 5 * n : 4 * n, 2 * n + 4 * pares + de_mas, 9 * n + 8 * pares + de_mas * n);
  for (int i = 0; i < n; i++) {
    const Literal alguno[] = {positivo(variable_de(i, 1)), positivo(variable_de(i, 2)),
                              positivo(variable_de(i, 3)), positivo(variable_de(i, 4)),
                              negativo(4 * n + i)};
    f.agrega(std::span(alguno, selectores ? 5 : 4));
  }
  for (int i = 0; i < n; i++)
    f.agrega({negativo(variable_de(i, 1)), negativo(variable_de(i, 2)), negativo(variable_de(i, 3)),
              negativo(variable_de(i, 4))});
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++)
      if (unidos[i] >> j & 1)
        for (int k = 1; k <= 4; k++)
          f.agrega({negativo(variable_de(i, k)), negativo(variable_de(j, k))});
  return f;
}

// The clause search on a graph, kept between turns. Where it refuses, the
// failed selectors name nodes whose "some colour" clauses it needed; with
// the clique whose colours it was given, they need five colours on their
// own: any colouring of them, renamed to give the clique its colours and
// colour 3 before 4, with every other node left without a colour, would
// satisfy every clause and the selectors of those nodes.
class PorClausulas {
 public:
  PorClausulas(int n, const Adyacencia& unidos)
      : n(n),
        f(clausulas_de(n, unidos, n + 4, true)),
        clique(rompe_simetria(f, unidos, n)),
        adelanto(5 * n),
        selectores(n),
        busqueda(f, opciones(unidos), selectores) {}

  Veredicto avanza(long conflictos) {
    switch (busqueda.avanza(conflictos)) {
      case Resultado::modelo:
        return Veredicto::coloreable;
      case Resultado::sin_modelo:
        return Veredicto::no_coloreable;
      case Resultado::sin_decidir:
        break;
    }
    return Veredicto::sin_decidir;
  }
  // After coloreable. Every node has a true colour: its selector holds, and
  // so its "some colour" clause.
  void colores(std::int16_t* colores) const {
    for (int i = 0; i < n; i++) {
      int color = 4;
      while (!busqueda.es_verdadera(variable_de(i, color))) color--;
      colores[i] = static_cast<std::int16_t>(color);
    }
  }
  // After no_coloreable.
  std::uint32_t nucleo() const {
    std::uint32_t nodos = clique;
    for (Literal s : busqueda.supuestos_fallidos())
      nodos |= std::uint32_t{1} << (variable(s) - 4 * n);
    return nodos;
  }

 private:
  int n;
  Formula f;
  std::uint32_t clique;
  std::vector<double> adelanto;
  std::vector<Literal> selectores;
  BusquedaPorTramos busqueda;

  // Until conflicts say otherwise, the most joined nodes are decided first,
  // as one colours a map by hand; a small start, soon outweighed by the
  // bumps. Every selector is assumed.
  OpcionesBusqueda opciones(const Adyacencia& unidos) {
    for (int v = 0; v < 4 * n; v++) adelanto[v] = 0.01 * std::popcount(unidos[v / 4]);
    for (int i = 0; i < n; i++) selectores[i] = positivo(4 * n + i);
    return {adelanto, {}};
  }
};

// The last refusal busqueda_completa gave, for the part to blame.
struct UltimoRechazo {
  int n = -1;
  Adyacencia unidos{};
  Rechazo rechazo;
};
UltimoRechazo ultimo_rechazo;

// The pairs among `nodos` alone.
Adyacencia entre(const Adyacencia& unidos, std::uint32_t nodos) {
  Adyacencia sub{};
  for (int i = 0; i < max_nodos; i++)
    if (nodos >> i & 1) sub[i] = unidos[i] & nodos;
  return sub;
}

}  // namespace

bool cuatro_coloreable_por_clausulas(int n, const Adyacencia& unidos, std::int16_t* colores,
                                     std::uint32_t* nucleo) {
  PorClausulas busqueda(n, unidos);
  if (busqueda.avanza(std::numeric_limits<long>::max()) == Veredicto::no_coloreable) {
    if (nucleo != nullptr) *nucleo = busqueda.nucleo();
    return false;
  }
  if (colores != nullptr) busqueda.colores(colores);
  return true;
}

#ifndef NDEBUG
namespace {

bool colores_validos(int n, const Adyacencia& unidos, const std::int16_t* colores) {
  for (int i = 0; i < n; i++) {
    if (colores[i] < 1 || colores[i] > 4) return false;
    for (int j = 0; j < n; j++)
      if ((unidos[i] >> j & 1) && colores[i] == colores[j]) return false;
  }
  return true;
}

// The clause search alone, with neither selectors nor turns, on the pairs
// among `nodos`: whether it refuses them.
bool rechazados_por_si_solos(int n, const Adyacencia& unidos, std::uint32_t nodos) {
  const Adyacencia sub = entre(unidos, nodos);
  Formula f = clausulas_de(n, sub, n + 4);
  rompe_simetria(f, sub, n);
  return !busca_modelo(f, nullptr);
}

}  // namespace
#endif

// Splits on the at-least-one clauses (clause i for node i), with the
// renamings of colours.
bool refutacion_comprobada(int n, const Adyacencia& unidos, const std::vector<PasoArbol>& arbol) {
  std::vector<PasoRefutacion> pasos;
  for (const PasoArbol& p : arbol) {
    switch (p.tipo) {
      case PasoArbol::Tipo::parte:
        pasos.push_back({PasoRefutacion::Tipo::parte, p.nodo});
        break;
      case PasoArbol::Tipo::prueba:
        pasos.push_back({PasoRefutacion::Tipo::prueba, positivo(variable_de(p.nodo, p.color))});
        break;
      case PasoArbol::Tipo::fin:
        pasos.push_back({PasoRefutacion::Tipo::fin, 0});
        break;
    }
  }
  std::vector<Renombre> cambios;
  for (int a = 1; a <= 4; a++)
    for (int b = a + 1; b <= 4; b++) {
      Renombre r(4 * n);
      for (int i = 0; i < n; i++)
        for (int k = 1; k <= 4; k++)
          r[variable_de(i, k)] = variable_de(i, k == a ? b : k == b ? a : k);
      cambios.push_back(r);
    }
  return Comprobador(clausulas_de(n, unidos, 0)).refuta(pasos, cambios);
}

namespace {

#ifdef NDEBUG
constexpr bool con_arboles = false;
#else
constexpr bool con_arboles = true;
#endif

// A search by saturation begun at some turn, with the tree of its refusal
// in builds with assertions.
struct EnCurso {
  std::vector<PasoArbol> arbol;
  SaturacionPorTramos busqueda;
  EnCurso(int n, const Adyacencia& unidos, const std::int16_t* pista, const Choques* desde)
      : busqueda(n, unidos, pista, con_arboles ? &arbol : nullptr, desde) {}
};

// The turns of cuatro_coloreable; with `max_partes` above 0, the search by
// saturation alone for that many splits instead.
Veredicto por_turnos(int n, const Adyacencia& unidos, std::int16_t* colores, std::uint32_t* nucleo,
                     const std::int16_t* pista, Reparto* reparto, int max_partes) {
  assert(n >= 0 && n <= max_nodos);
  std::int16_t propios[max_nodos];
  std::uint32_t su_nucleo = todos_los(n);
  Reparto parejo;
  if (reparto == nullptr) reparto = &parejo;
  std::vector<std::unique_ptr<EnCurso>> en_curso;
  std::optional<PorClausulas> por_clausulas;
  Veredicto v = Veredicto::sin_decidir;
  const int primero = max_partes > 0 ? max_partes : reparto->tramo;
  for (int partes = primero, antes = 0;;
       antes = partes, partes = static_cast<int>(std::min(long{crece_tramo} * partes, 1L << 30))) {
    // The search begun at the turn before goes on until it too has made
    // `partes` splits, and any begun earlier is dropped; then a new one,
    // from the conflicts the one before had met when the turn began.
    const Choques desde = en_curso.empty() ? reparto->choques : en_curso.back()->busqueda.choques();
    auto turno = [&](EnCurso& e, int mas, int tramo) {
      v = e.busqueda.avanza(mas, propios, &su_nucleo);
      if (v != Veredicto::no_coloreable) return;
      assert(refutacion_comprobada(n, unidos, e.arbol) && "a refusal must be proved");
      assert(refutacion_comprobada(n, entre(unidos, su_nucleo), e.arbol) && "and so its core");
      reparto->tramo = tramo;
      if (por_clausulas) reparto->partes_por_conflicto = partes_a_saturacion;
    };
    if (en_curso.size() > 1) en_curso.erase(en_curso.begin());
    if (!en_curso.empty()) turno(*en_curso.back(), partes - antes, antes);
    if (v == Veredicto::sin_decidir) {
      en_curso.push_back(std::make_unique<EnCurso>(n, unidos, pista, &desde));
      turno(*en_curso.back(), partes, partes);
    }
    if (v != Veredicto::sin_decidir || max_partes > 0) break;
    const long conflictos = partes / reparto->partes_por_conflicto;
    if (conflictos < menos_conflictos) continue;
    if (!por_clausulas) por_clausulas.emplace(n, unidos);
    v = por_clausulas->avanza(conflictos);
    if (v == Veredicto::coloreable) por_clausulas->colores(propios);
    if (v == Veredicto::no_coloreable) {
      su_nucleo = por_clausulas->nucleo();
      assert(rechazados_por_si_solos(n, unidos, su_nucleo) && "a core must need five colours");
      reparto->partes_por_conflicto = partes_a_clausulas;
    }
    if (v != Veredicto::sin_decidir) break;
  }
  const Choques& ultimos = en_curso.back()->busqueda.choques();
  for (int i = 0; i < n; i++) reparto->choques[i] = ultimos[i] / 2;
  assert(v != Veredicto::coloreable || colores_validos(n, unidos, propios));
  if (v == Veredicto::coloreable && colores != nullptr) std::copy(propios, propios + n, colores);
  if (v == Veredicto::no_coloreable && nucleo != nullptr) *nucleo = su_nucleo;
  return v;
}

}  // namespace

bool cuatro_coloreable(int n, const Adyacencia& unidos, std::int16_t* colores,
                       std::uint32_t* nucleo, const std::int16_t* pista, Reparto* reparto) {
  return por_turnos(n, unidos, colores, nucleo, pista, reparto, 0) == Veredicto::coloreable;
}

Veredicto tantea_cuatro_colores(int n, const Adyacencia& unidos, int max_partes,
                                std::int16_t* colores, std::uint32_t* nucleo,
                                const std::int16_t* pista, Reparto* reparto) {
  assert(max_partes > 0);
  return por_turnos(n, unidos, colores, nucleo, pista, reparto, max_partes);
}

bool busqueda_completa(std::int8_t* vred) {
  std::int16_t colores[max_nodos];
  const Adyacencia unidos = adyacencia_dibujada();
  Rechazo r;
  auto rechaza = [&] {
    ultimo_rechazo = {nnodos, unidos, r};
    vred[0] = -1;
    return false;
  };
  if (nnodos >= antes_sin_el_ultimo) {
    const int primeros = nnodos - 1;
    const Adyacencia sin_el_ultimo = entre(unidos, todos_los(primeros));
    Reparto suyo;
    if (!cuatro_coloreable(primeros, sin_el_ultimo, r.colores.data(), &r.nucleo, nullptr, &suyo)) {
      r.reparto = suyo;
      return rechaza();
    }
    r.sin_el_ultimo = true;
  }
  if (!cuatro_coloreable(nnodos, unidos, colores, &r.nucleo, nullptr, &r.reparto)) return rechaza();
  for (int i = 0; i < nnodos; i++)
    for (int k = 1; k <= 4; k++) vred[variable_de(i, k)] = k == colores[i] ? 1 : 0;
  return true;
}

Rechazo rechazo_conocido(int n, const Adyacencia& unidos) {
  const UltimoRechazo& u = ultimo_rechazo;
  if (u.n != n || !std::equal(unidos.begin(), unidos.begin() + n, u.unidos.begin()))
    return {todos_los(n), {}};
  return u.rechazo;
}
