// The complete search that takes over when the first descent (solver.h) ends
// on an empty clause, and the same exact decision for any graph of up to 30
// nodes given by its adjacency.
//
// busqueda_completa reads the current drawing (matriz_adyacencia and nnodos,
// which the descent left alone) and decides it exactly: where a
// four-colouring exists it writes a model into vred[0 .. 4n-1] (exactly one
// colour true per node) and returns true; where none exists it leaves vred[0]
// at the failure marker -1 and returns false. It leaves matriz_FNC holding the
// encoding again.
//
// cuatro_coloreable touches no global: it decides whether the graph of nodes
// 0 .. n-1 has a four-colouring, and where one exists and `colores` is not
// null writes a colour 1 to 4 per node into colores[0 .. n-1], no two joined
// nodes alike. A node joined to nothing is free, so leaving node k's row and
// bit k of every row empty decides the graph without node k.
#pragma once

#include <array>
#include <cstdint>

#include "graph/almacen.h"

// Bit j of row i is set when nodes i and j are joined, and then bit i of row j.
using Adyacencia = std::array<std::uint32_t, max_nodos>;

// The pairs of matriz_adyacencia among the first nnodos nodes.
Adyacencia adyacencia_dibujada();

bool cuatro_coloreable(int n, const Adyacencia& unidos, std::int16_t* colores);
bool busqueda_completa(std::int8_t* vred);
