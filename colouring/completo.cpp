// Four-colouring put to the clause search (busqueda.h): the clauses of the
// clause matrix, the four colours' symmetry broken, a head start for the
// most joined nodes, and the model read back as colours.
#include "colouring/completo.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <vector>

#include "colouring/busqueda.h"
#include "colouring/comprobador.h"
#include "colouring/saturacion.h"

namespace {

// Splits the search by saturation may make before the clause search takes
// over. The hardest drawings the adversarial search has found need about
// 4400, and the clause search was slower than this one on every one of
// them: it is there for a drawing that makes this one thrash.
constexpr int max_partes = 20000;

// Variable 4i + k - 1 stands for node i having colour k (1..4).
constexpr int variable_de(int nodo, int color) {
  return 4 * nodo + color - 1;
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
void rompe_simetria(Formula& f, const Adyacencia& unidos, int n) {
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
  if (clique != 2) return;
  std::array<Literal, max_nodos> clausula;  // colour 3 on one before, or not colour 4 here
  int previos = 0;
  while (ordenados != todos) {
    const int v = mas_unido(todos & ~ordenados, ordenados);
    clausula[previos] = negativo(variable_de(v, 4));
    f.agrega(std::span(clausula.data(), previos + 1));
    clausula[previos++] = positivo(variable_de(v, 3));
    ordenados |= std::uint32_t{1} << v;
  }
}

// The clauses of the clause matrix, in its row order: some colour and not
// all four per node, then "not both colour k" per joined pair; with room for
// `de_mas` clauses of up to n literals.
Formula clausulas_de(int n, const Adyacencia& unidos, int de_mas) {
  int pares = 0;
  for (int i = 0; i < n; i++) pares += std::popcount(unidos[i]);
  pares /= 2;
  Formula f(4 * n, 2 * n + 4 * pares + de_mas, 8 * n + 8 * pares + de_mas * n);
  for (Literal (*signo)(int) : {positivo, negativo})
    for (int i = 0; i < n; i++)
      f.agrega({signo(variable_de(i, 1)), signo(variable_de(i, 2)), signo(variable_de(i, 3)),
                signo(variable_de(i, 4))});
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++)
      if (unidos[i] >> j & 1)
        for (int k = 1; k <= 4; k++)
          f.agrega({negativo(variable_de(i, k)), negativo(variable_de(j, k))});
  return f;
}

}  // namespace

bool cuatro_coloreable_por_clausulas(int n, const Adyacencia& unidos, std::int16_t* colores) {
  Formula f = clausulas_de(n, unidos, n + 4);
  rompe_simetria(f, unidos, n);
  // Until conflicts say otherwise, the most joined nodes are decided first, as
  // one colours a map by hand; a small start, soon outweighed by the bumps.
  std::vector<double> adelanto(4 * n);
  for (int v = 0; v < 4 * n; v++) adelanto[v] = 0.01 * std::popcount(unidos[v / 4]);
  std::vector<bool> modelo;
  if (!busca_modelo(f, &modelo, {adelanto, {}})) return false;
  // Every node has a true colour: its at-least-one clause holds.
  for (int i = 0; colores != nullptr && i < n; i++) {
    int color = 4;
    while (!modelo[variable_de(i, color)]) color--;
    colores[i] = static_cast<std::int16_t>(color);
  }
  return true;
}

#ifndef NDEBUG
namespace {

// The pairs among `nodos` alone.
Adyacencia entre(const Adyacencia& unidos, std::uint32_t nodos) {
  Adyacencia sub{};
  for (int i = 0; i < max_nodos; i++)
    if (nodos >> i & 1) sub[i] = unidos[i] & nodos;
  return sub;
}

bool colores_validos(int n, const Adyacencia& unidos, const std::int16_t* colores) {
  for (int i = 0; i < n; i++) {
    if (colores[i] < 1 || colores[i] > 4) return false;
    for (int j = 0; j < n; j++)
      if ((unidos[i] >> j & 1) && colores[i] == colores[j]) return false;
  }
  return true;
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

bool cuatro_coloreable(int n, const Adyacencia& unidos, std::int16_t* colores,
                       std::uint32_t* nucleo, const std::int16_t* pista) {
  assert(n >= 0 && n <= max_nodos);
  std::int16_t propios[max_nodos];
  std::uint32_t su_nucleo = n == 32 ? ~0u : (std::uint32_t{1} << n) - 1;
  std::vector<PasoArbol> arbol;
#ifdef NDEBUG
  std::vector<PasoArbol>* const anota = nullptr;
#else
  std::vector<PasoArbol>* const anota = &arbol;
#endif
  bool coloreable = false;
  switch (colorea_por_saturacion(n, unidos, max_partes, pista, propios, anota, &su_nucleo)) {
    case Veredicto::coloreable:
      coloreable = true;
      break;
    case Veredicto::no_coloreable:
      assert(refutacion_comprobada(n, unidos, arbol) && "a refusal must be proved");
      assert(refutacion_comprobada(n, entre(unidos, su_nucleo), arbol) && "and so its core");
      break;
    case Veredicto::sin_decidir:
      coloreable = cuatro_coloreable_por_clausulas(n, unidos, propios);
      break;
  }
  assert(!coloreable || colores_validos(n, unidos, propios));
  if (coloreable && colores != nullptr) std::copy(propios, propios + n, colores);
  if (!coloreable && nucleo != nullptr) *nucleo = su_nucleo;
  return coloreable;
}

bool busqueda_completa(std::int8_t* vred) {
  std::int16_t colores[max_nodos];
  if (!cuatro_coloreable(nnodos, adyacencia_dibujada(), colores)) {
    vred[0] = -1;
    return false;
  }
  for (int i = 0; i < nnodos; i++)
    for (int k = 1; k <= 4; k++) vred[variable_de(i, k)] = k == colores[i] ? 1 : 0;
  return true;
}
