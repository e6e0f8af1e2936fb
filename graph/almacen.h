// The graph store and with it all of the program's global state: the node
// stack and the edge stack built by the drawing modes, the node count, and the
// matrices and vector that the colouring engine fills.
//
// Everything starts zeroed, both stacks empty. elimina puts the store back in
// that starting state (the tests' way back too). The stacks are singly linked
// lists, newest on top; nodes are labelled 1.. in placement order and the top
// record carries label nnodos, node index nnodos - 1. pop and pop1 only draw.
//
// Of our own: the store remembers in which order the two stacks grew and
// whether Colorea has locked the drawing; it counts its changes, so a watcher can tell cheaply
// whether the drawing may have changed. Our own code reads the store as one value (graph/dibujo.h).
#pragma once

#include <cstdint>
#include <vector>

constexpr int max_nodos = 30;
// Room for every graph the editor allows: 30 nodes, all 435 pairs joined.
constexpr int max_pares = max_nodos * (max_nodos - 1) / 2;
constexpr int fnc_filas = 2 * max_nodos + 4 * max_pares;  // 1800 clause rows
constexpr int fnc_columnas = 4 * max_nodos + 1;           // status + 4 per node
constexpr int vreduce_entradas = 300;

struct datos {
  std::int16_t x;  // centre of the node's circle
  std::int16_t y;
  std::int16_t color;  // -1 not yet coloured, else the colour painted
  datos* ant;          // the record pushed before this one
};

struct datos1 {
  std::int16_t x1;  // first click of the edge, as clicked
  std::int16_t y1;
  std::int16_t x2;  // second click
  std::int16_t y2;
  datos1* ant;  // the record pushed before this one
};

extern std::int8_t matriz_adyacencia[max_nodos][max_nodos];  // [i][j], i < j: 1 joined
extern std::int8_t nnodos;                                   // records in the node stack
extern std::int8_t vreduce[vreduce_entradas];                // entry v - 1: variable v
extern std::int16_t noincid;                                 // joined pairs of the last build
extern std::int8_t matriz_FNC[fnc_filas][fnc_columnas];      // clause matrix
extern datos* ultimo;                                        // top of the node stack
extern datos* recorre;                                       // shared node-walk cursor
extern datos* elemento;                                      // record push is filling
extern datos1* ultimo1;                                      // top of the edge stack
extern datos1* recorre1;                                     // shared edge-walk cursor
extern datos1* elemento1;                                    // record push1 is filling

extern std::uint64_t cambios_almacen;  // pushes, take-backs and resets so far

void push(std::int16_t x, std::int16_t y, std::int16_t color);
void push1(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void elimina();
// One entry a record, oldest first: whether it went on the node stack.
const std::vector<bool>& historial_almacen();
// Colorea locks the drawing until Borrar; elimina unlocks it.
void fija_bloqueo(bool bloqueado);
bool bloqueo_almacen();
void pop();
void pop1();
