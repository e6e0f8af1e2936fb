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
// bit k of every row empty decides the graph without node k. It runs the
// search by saturation (saturacion.h) and, should that need too many splits,
// the clause search (busqueda.h) on the clauses of the matrix with the four
// colours' symmetry broken. `pista`, when not null, holds a colour 1 to 4
// (or 0, none) per node to try first (saturacion.h). Where none exists and `nucleo` is not null it
// writes there a set of nodes (bit i for node i) that need five colours on
// their own, often far fewer than n. In builds with assertions every
// colouring is checked against the edges and every refusal of the search by
// saturation is replayed by the clause checker (comprobador.h), on the whole
// graph and on the set written.
#pragma once

#include <cstdint>
#include <vector>

#include "colouring/adyacencia.h"
#include "colouring/saturacion.h"

bool cuatro_coloreable(int n, const Adyacencia& unidos, std::int16_t* colores,
                       std::uint32_t* nucleo = nullptr, const std::int16_t* pista = nullptr);
bool busqueda_completa(std::int8_t* vred);

// The clause search alone, as cuatro_coloreable falls back on it.
bool cuatro_coloreable_por_clausulas(int n, const Adyacencia& unidos, std::int16_t* colores);
// Whether a refusal tree of the search by saturation proves, to the clause
// checker, that the graph has no four-colouring.
bool refutacion_comprobada(int n, const Adyacencia& unidos, const std::vector<PasoArbol>& arbol);
