// The benchmark's graphs: families generated from fixed seeds, and the
// adversarial families kept as text files in bench/ (one graph a line, as
// describe() writes it: "30 nodes: 0-1 4-2 ...", edges in drawing order, each
// from its first click to its second; '#' starts a comment line).
#pragma once

#include <random>
#include <string>
#include <vector>

#include "tests/support/grafos.h"

struct Familia {
  std::string nombre;
  std::vector<Grafo> grafos;
};

// The generated families, then the adversarial ones read from bench/.
std::vector<Familia> corpus();

// The two files the adversarial search keeps its worst graphs in.
std::string archivo_adversario(bool coloreable);
std::vector<Grafo> lee_grafos(const std::string& archivo);
void agrega_grafo(const std::string& archivo, const Grafo& g, const std::string& comentario);

// Starting points for the adversarial search: n nodes and about as many
// pairs as make half of such random graphs four-colourable.
Grafo umbral_aleatorio(int n, std::mt19937& rng);
// The Mycielskian of the Groetzsch graph, less a few edges, grown without
// triangles to n nodes (n >= 23).
Grafo tipo_mycielski(int n, std::mt19937& rng);
