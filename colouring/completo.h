// The complete search that takes over when the first descent (solver.h) ends
// on an empty clause, and the same exact decision for any graph of up to 30
// nodes given by its adjacency.
//
// busqueda_completa reads the current drawing (matriz_adyacencia and nnodos,
// which the descent left alone) and decides it exactly: where a
// four-colouring exists it writes a model into vred[0 .. 4n-1] (exactly one
// colour true per node) and returns true; where none exists it leaves vred[0]
// at the failure marker -1 and returns false. No other global changes.
//
// cuatro_coloreable touches no global: it decides whether the graph of nodes
// 0 .. n-1 has a four-colouring, and where one exists and `colores` is not
// null writes a colour 1 to 4 per node into colores[0 .. n-1], no two joined
// nodes alike. A node joined to nothing is free, so leaving node k's row and
// bit k of every row empty decides the graph without node k.
//
// It gives the search by saturation (saturacion.h) and the clause search
// (busqueda.h), on the clauses of the matrix with the four colours' symmetry
// broken, turns of budgets twice the last until one of them decides: 64,
// 128, 256, 512 and 1,024 splits, 64 conflicts, 2,048 splits, 128 more
// conflicts, and so on (Reparto, below, may change the share and the first
// turn; a turn of fewer than 64 conflicts is left out). Each turn of the
// search by saturation begins a new one, from nothing but the conflicts the
// one before it met, so that it splits first where they lay; but first the
// one begun at the turn before goes on where it stopped until it too has
// made the turn's splits, and any begun earlier is dropped. The clause search
// goes on where it stopped. So drawings do reach the clause search within
// Colorea, by design: any that the searches by saturation leave undecided
// after their turns of 1,024 splits, and the clause search decides some of
// them first.
//
// `pista`, when not null, holds a colour 1 to 4 (or 0, none) per node for
// the search by saturation to try first (saturacion.h). Where no colouring
// exists and `nucleo` is not null it writes there a set of nodes (bit i for
// node i) that need five colours on their own: the nodes the refusal rested
// on, often far fewer than n. In builds with assertions every colouring is
// checked against the edges; every refusal of the search by saturation is
// replayed by the clause checker (comprobador.h), on the whole graph and on
// the set written; every refusal of the clause search is checked by the
// clause checker as it is found, and the set written is refused again by a
// clause search of its own pairs alone.
//
// busqueda_completa first decides the drawing less its newest node, then,
// where that takes four colours, the whole drawing afresh: a refusal of the
// first rests on older nodes only, so the part to blame, which must first
// ask whether the drawing needs five colours without its newest node, has
// its answer either way. It keeps its last refusal, for the part to blame
// (critico.h) to start from.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "colouring/adyacencia.h"
#include "colouring/saturacion.h"

// The first turn of the search by saturation, in splits; every turn after
// has twice the one before, and so every search begun goes on to twice its
// splits, then makes way, as the step view's traced search does too
// (traza.h). Most drawings are decided within the first. A drawing that
// needs five colours is refused, once the conflicts met point at its
// reason, within some hundreds of splits, but often early in a turn, and
// not always sooner by a search begun later: on the 167 adversarial
// drawings, searches that started again at each turn and threw the one
// before away made a drawing's refusal in 1,565 splits where the first
// search alone needed 199 and the second 138 (its turn was 128). Going on
// with every search begun: the worst drawing, the solve and the part
// together, 3,117 -> 1,847 splits. But on the 230 adversarial refused
// drawings found against that, the searches begun before the turn before
// went on in vain: going on with that one alone, the solve 121,594 ->
// 104,058 splits and the worst drawing 3,295 -> 2,655, the 116
// four-colourable ones 68,289 -> 60,735 (the worst 1,949 -> 1,990); with
// the two begun before it, the worst 3,039; throwing each away at the
// next turn, 2,560, but the worst drawing with a small part hidden in a
// 4-core twice as slow (336 -> 659).
// With four times the last the slowest refusals of the 158 adversarial
// drawings threw away 1,344 splits to find one in 285 of a turn of 4,096;
// three times and Luby's sequence did worse than twice, and a first turn
// of 32, 48 or 96 about as well as 64.
constexpr int primer_tramo = 64;
constexpr int crece_tramo = 2;

// How cuatro_coloreable shares its turns: a turn of the clause search has
// one conflict for so many splits of the search by saturation's turn before
// it, 16 when even. A caller asking about one drawing's parts again and again
// may keep one and hand it in each time: after each refusal it leans four
// times toward the search that gave it (64 or 4), and the other still has
// its turns.
struct Reparto {
  int partes_por_conflicto = 16;
  // Where the search by saturation met its conflicts, per node, halved at
  // each hand-over: the next search starts from them (saturacion.h). A
  // caller that numbers the nodes otherwise for each call renumbers these.
  Choques choques{};
  // The first turn of the search by saturation: the turn its last refusal
  // was found in, or the one before where a search begun before found it
  // (it had made that many splits and needed a few more). The part to
  // blame's sets hold the part and are refused about as hard as the last;
  // starting at 64 again, each threw away the turns the refusal before had
  // already gone through. So too after a node left out on trust proved
  // wrong (starting at 64 again then, the part of the 158 adversarial
  // drawings took 94,714 splits, not 87,491).
  int tramo = primer_tramo;
};

// Every refused drawing has its part to blame asked for, and the rule's
// first question is whether the drawing less its newest node needs five
// colours. Asked after Colorea's own refusal, it took a second refusal
// almost as hard as the first wherever it did (the refusal of the whole
// rests on the newest node too); asked first, a refusal of it is Colorea's,
// and a colouring of it answers the rule and every smaller first nodes'
// set at once. The whole drawing is then searched afresh, not from the
// first one's conflicts, so that a drawing that takes four colours gets the
// colouring it got alone. On the 173 adversarial refused drawings, the
// solve and the part together: 145,957 -> 122,920 splits, the worst drawing
// 3,334 -> 1,686; the 80 four-colourable ones pay the second search, 7,794
// -> 9,698 (worst 265 -> 408). The two taking turns instead cost the
// refused ones more splits (131,187 or 142,033 against 123,214, the
// colouring a hint to the part in all three) for a few fewer on the
// four-colourable (9,688 or 8,835). busqueda_completa and the step view's
// traced search do so from this many nodes on: fewer less one cannot need
// five colours.
constexpr int antes_sin_el_ultimo = 6;

bool cuatro_coloreable(int n, const Adyacencia& unidos, std::int16_t* colores,
                       std::uint32_t* nucleo = nullptr, const std::int16_t* pista = nullptr,
                       Reparto* reparto = nullptr);
bool busqueda_completa(std::int8_t* vred);

// As cuatro_coloreable, but the search by saturation alone and for at most
// max_partes splits: sin_decidir where it needs more. For a caller that may
// put a hard question off, another's answer perhaps answering it later.
Veredicto tantea_cuatro_colores(int n, const Adyacencia& unidos, int max_partes,
                                std::int16_t* colores, std::uint32_t* nucleo = nullptr,
                                const std::int16_t* pista = nullptr, Reparto* reparto = nullptr);

// Where busqueda_completa last refused a drawing whose pairs are exactly
// these, the nodes that refusal rested on (they need five colours on their
// own), the share it left and, where the drawing less its newest node takes
// four colours, a colouring of it; else all n nodes, the even share and no
// colouring.
struct Rechazo {
  std::uint32_t nucleo = 0;
  Reparto reparto;
  bool sin_el_ultimo = false;  // whether colores holds a colouring of nodes 0 .. n-2
  std::array<std::int16_t, max_nodos> colores{};
};
Rechazo rechazo_conocido(int n, const Adyacencia& unidos);

// The clause search alone, with no budget, as cuatro_coloreable takes turns
// with it; `nucleo` as for cuatro_coloreable.
bool cuatro_coloreable_por_clausulas(int n, const Adyacencia& unidos, std::int16_t* colores,
                                     std::uint32_t* nucleo = nullptr);
// Whether a refusal tree of the search by saturation proves, to the clause
// checker, that the graph has no four-colouring.
bool refutacion_comprobada(int n, const Adyacencia& unidos, const std::vector<PasoArbol>& arbol);
