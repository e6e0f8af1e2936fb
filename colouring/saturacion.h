// A search for a four-colouring on the adjacency itself, for graphs of up to
// 30 nodes: the next node is the one with the fewest colours left, a colour
// not used yet is tried only as the lowest such, and every colouring of a
// node takes that colour from its neighbours at once, colouring any node left
// with one. It knows nothing of clauses.
//
// What it does is exactly unit propagation and case splits on the four-
// colouring clauses (one colour per node, joined nodes differ), so every
// refusal comes with its reason as a tree of case splits that a checker of
// clauses can replay (comprobador.h): at each split a node and the colours
// tried, each of them refuted below; a colour not tried is either taken by a
// neighbour or a renaming of one tried.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "colouring/adyacencia.h"

enum class Veredicto : std::uint8_t { coloreable, no_coloreable, sin_decidir };

// One step of a refusal's tree, in the order of the search: a split on a
// node (partes), each colour tried there (prueba), and the split's end (fin).
struct PasoArbol {
  enum class Tipo : std::uint8_t { parte, prueba, fin };
  Tipo tipo;
  std::int8_t nodo;   // parte, prueba
  std::int8_t color;  // prueba: 1 to 4
};

// Decides the graph of nodes 0 .. n-1 unless it needs more than max_partes
// splits (then sin_decidir). `pista`, when not null, holds a colour 1 to 4
// (or 0, none) per node that the search tries first, as far as the colours'
// renaming allows, and that a node forced or set aside takes where it can: a
// colouring near it is found soon, the hint itself where it colours the
// graph. When coloreable, colores[0 .. n-1] holds a colour 1 to 4 per node,
// joined nodes different. When no_coloreable, and
// they are not null, `arbol` holds the tree of the refusal and `nucleo` the
// nodes it rests on (bit i for node i): the same tree refutes the graph of
// those nodes alone, so they need five colours already. A split whose node
// a refusal below it does not rest on is dropped from the tree, the colours
// it had left untried: the refusal holds whatever that node's colour.
Veredicto colorea_por_saturacion(int n, const Adyacencia& unidos, int max_partes,
                                 const std::int16_t* pista, std::int16_t* colores,
                                 std::vector<PasoArbol>* arbol, std::uint32_t* nucleo = nullptr);

// Per node, the conflicts a search was in: three for the node left without
// a colour and the one coloured last, one for every other node the conflict
// rests on. Among the nodes with as few colours open, the search splits
// first on the one with the most neighbours still to colour, four to each
// count: after some refusals, where they lay.
using Choques = std::array<std::int32_t, max_nodos>;

// The same search kept between calls: each avanza may make max_partes more
// splits and goes on where the last one stopped. Once decided it answers the
// same again. (cuatro_coloreable begins a new one at each turn, handing on
// the conflicts, and goes on with the one begun at the turn before.)
// `unidos`, `pista` and `arbol` must outlive it; the tree grows across calls.
// Given `choques`, another search's counts, it starts from them: a caller
// asking about sets of one drawing's nodes again and again has each search
// split first where the last ones' refusals lay, and one that knows which
// nodes a refusal likely rests on may count them in conflicts ahead. The
// verdict is the same; the colouring found and the tree may differ.
class SaturacionPorTramos {
 public:
  SaturacionPorTramos(int n, const Adyacencia& unidos, const std::int16_t* pista,
                      std::vector<PasoArbol>* arbol, const Choques* choques = nullptr);
  ~SaturacionPorTramos();
  SaturacionPorTramos(const SaturacionPorTramos&) = delete;
  SaturacionPorTramos& operator=(const SaturacionPorTramos&) = delete;

  Veredicto avanza(int max_partes, std::int16_t* colores, std::uint32_t* nucleo = nullptr);
  // The conflicts so far, those it was given to start from included.
  const Choques& choques() const;

  class Motor;

 private:
  std::unique_ptr<Motor> motor;
};
