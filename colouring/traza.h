// The reasoning behind Colorea, step by step, for the step view and the
// trace a run writes out. It touches no global and leaves the engine alone:
// each search is run again here, on a drawing value, by traced copies that
// follow the engine's rules and record every step.
//
// Level 1 is what Colorea runs: the first descent on the clause matrix (a
// pass of unit propagation over the rows in order, then the first remaining
// literal of the first active row set true, never undone); where it meets an
// empty clause, the search on the graph, from antes_sin_el_ultimo nodes on
// first on the drawing less its newest node, that node's pairs left out,
// and where that takes four colours then on the whole drawing afresh (each
// connected part in turn, the
// fewest colours open first, then the most neighbours still to colour, four
// to each count of the node's conflicts (three where it was left without a
// colour or coloured last before, one where the conflict rested on it), the
// lowest index; of the colours not used yet in the
// part only the lowest; a node left with one colour takes it; a node with
// more colours open than neighbours still to colour is set aside and takes
// its lowest open colour at the end, the last set aside first; in turns of
// primer_tramo splits, then crece_tramo times as many each time, as
// Colorea's: at each turn the search begun at the turn before goes on to
// the turn's splits, shown again from the top from the conflicts it began
// with, then a new one begins from the conflicts that one had met by the
// end of its first turn); then Colorea's own outcome, and the part to
// blame of a refusal.
// Level 3 is a clause search with learning on the same clauses: the
// descent's decision rule, a clause learnt at every conflict (the first cut
// through one literal of the conflict's level), a jump back to the level
// where it asserts.
//
// Variables and clauses are numbered as texto_cnf writes them: variable
// 4i + k for node index i and colour k, clause c the c-th line (the matrix's
// rows, in order), and clauses learnt numbered on from the last row. Every
// variable set is undone only by a retroceso, which names them all.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "colouring/adyacencia.h"
#include "graph/dibujo.h"

enum class Nivel : std::uint8_t { descenso, busqueda, clausulas };

enum class Clase : std::uint8_t {
  propaga,        // a clause unit under the values so far sets `variable`
  decide,         // the level's rule sets `variable`
  conflicto,      // `clausula` is false under the values so far; `nodo` has no colour left
  retrocede,      // the values set after decision `mantiene` + 1 go, that decision's too
  atasco,         // the first descent stops on the empty clause `clausula`
  aparta,         // `nodo` is set aside until the end
  aprende,        // the clause `clausula` is learnt: `datos` holds its literals
  coloreo,        // Colorea paints the colours in `datos`
  rechazo,        // no four-colouring exists
  culpa,          // the part to blame, `nodos`
  sin_el_ultimo,  // the search is first on the drawing less its newest node, `nodo`
};

struct PasoTraza {
  Nivel nivel;
  Clase clase;
  bool valor = false;                    // propaga, decide: the value given
  bool apartado = false;                 // decide: a node set aside takes its colour at the end
  bool reinicio = false;                 // retrocede: the search starts again from the top
  bool entero = false;                   // retrocede: ... on the whole drawing, from no conflicts
  std::int8_t nodo = -1;                 // node index the step is about, or -1
  std::int8_t color = 0;                 // its colour 1 to 4, or 0
  std::int16_t variable = 0;             // 1 .. 4n, or 0
  std::int32_t clausula = 0;             // 1-based, or 0
  std::int32_t mantiene = 0;             // retrocede: decisions kept
  std::uint32_t nodos = 0;               // retrocede: nodes no longer set aside; culpa: the part
  std::uint32_t desde = 0, cuantos = 0;  // its list in Traza::datos
  // The first descent's propagate and decide: the open clauses the value
  // satisfies, and those it takes a literal from.
  std::int16_t satisfechas = 0, acortadas = 0;
  // The steps of each kind up to this one: decisions, propagations, conflicts, backtracks.
  std::int32_t decisiones = 0, propagaciones = 0, conflictos = 0, retrocesos = 0;
};

struct Traza {
  int n = 0;            // nodes
  int filas = 0;        // clauses of the matrix; learnt ones follow
  Adyacencia unidos{};  // the pairs the engine reads
  std::vector<std::vector<std::int16_t>>
      clausulas;  // every clause, learnt ones too, as literals ±v
  std::vector<PasoTraza> pasos;
  // retrocede: the variables undone; aprende: the literals; coloreo: the colours.
  std::vector<std::int16_t> datos;
  // Whether the colouring or refusal at the end is where the traced steps
  // lead; when not, the end is Colorea's: the traced search reached another
  // colouring, or gave up (agotada) after max_partes_trazadas splits.
  bool seguida = true;
  bool agotada = false;
};

// The splits the traced search on the graph may take before it gives up: a
// trace past them would be too long to step through.
constexpr int max_partes_trazadas = 20000;

// The trace of d at level 1 (Nivel::descenso: what Colorea runs) or level 3
// (Nivel::clausulas).
Traza traza_de(const Dibujo& d, Nivel nivel);

// One JSON object a line, a line per step.
std::string traza_json(const Traza& t);

// What the step view shows after step `paso` (0 before the first).
struct EstadoTraza {
  Nivel nivel = Nivel::descenso;
  std::array<std::int8_t, 4 * max_nodos> valor;  // per variable - 1: -1 none, 0, 1
  std::uint32_t apartados = 0;                   // nodes set aside
  std::array<std::int8_t, max_nodos> pintado{};  // Colorea's colours once shown, else 0
  std::uint32_t parte = 0;                       // the part to blame, once shown
  EstadoTraza() { valor.fill(-1); }
  bool operator==(const EstadoTraza&) const = default;
};

// Kept by the view so that any step's state comes from the nearest of a few
// states kept along the way, not from the first step.
class Recorrido {
 public:
  explicit Recorrido(const Traza& t);
  EstadoTraza estado(int paso) const;
  static void aplica(const Traza& t, const PasoTraza& p, EstadoTraza& e);

 private:
  static constexpr int cada = 64;
  const Traza& t;
  std::vector<EstadoTraza> marcas;  // marcas[k]: the state after step k * cada
};
