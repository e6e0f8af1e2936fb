// coloreador-draw GRAPH [-o SCRIPT] | --help | --version
// Reads a graph of at most 30 nodes (DIMACS or a list of pairs; GRAPH `-` is
// standard input) and writes a drawing script that draws it with the mouse,
// laid out to be read, so that `coloreador SCRIPT` opens it and
// `coloreador-replay SCRIPT` pictures it. The script goes to standard output,
// or atomically to SCRIPT. Exit 0 when written, 2 on bad usage or a graph it
// cannot read or with no graph in it (nothing is written then), 1 when the script cannot be
// written.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "graph/guion_dibujo.h"
#include "layout/disposicion.h"
#include "layout/lee_grafo.h"
#include "platform/atomic_file.h"
#include "platform/script.h"
#include "platform/text_file.h"
#include "platform/usage.h"

namespace {

constexpr platform::Tool tool{
    "coloreador-draw", "usage: coloreador-draw GRAPH [-o SCRIPT]\n",
    "Writes a script that draws the graph with the mouse, laid out to be read:\n"
    "open it with `coloreador SCRIPT`, picture it with `coloreador-replay SCRIPT`.\n"
    "  GRAPH      at most 30 nodes, numbered from 1: DIMACS (c comments, a\n"
    "             'p edge N M' line, 'e I J' lines) or pairs 'I J', one a line,\n"
    "             # comments; - reads standard input; at most 16 MiB, and one\n"
    "             with no graph in it (comments only) is refused\n"
    "  -o SCRIPT  write the script there (atomically) instead of standard output\n"
    "  --help     print this and exit\n"
    "  --version  print the version and exit\n"};

std::string drawing_script(const GrafoLeido& graph, const std::string& name) {
  const Disposicion layout = dispon(graph.nodos, graph.pares);
  const std::string heading = std::string(encabezado_dibujo) + "\nDrawn by coloreador-draw from " +
                              name + ": " + std::to_string(graph.nodos) + " nodes, " +
                              std::to_string(graph.pares.size()) + " pairs";
  return platform::write_script(guion_dibujo(layout.centros, layout.clics, false), heading);
}

}  // namespace

int main(int argc, char** argv) {
  std::string graph_path, output_path;
  const std::string usage_problem = platform::read_command_line(argc, argv, {{"-o", &output_path}},
                                                                {"GRAPH", &graph_path, true, true});
  if (const int status = platform::answer_command_line(argc, argv, usage_problem, tool);
      status >= 0)
    return status;
  std::string text;
  if (const std::string problem = platform::read_text(graph_path, text, max_bytes_grafo);
      !problem.empty()) {
    std::cerr << problem << "\n";
    return 2;
  }
  const std::string name = platform::input_name(graph_path);
  GrafoLeido graph;
  try {
    graph = lee_grafo(text);
  } catch (const ErrorDeGrafo& e) {
    std::cerr << name << (e.linea > 0 ? ":" + std::to_string(e.linea) : "") << ": " << e.what()
              << "\n";
    return 2;
  }
  const std::string output = output_path.empty() ? "-" : output_path;
  if (const std::string problem =
          platform::write_file_atomically(output, drawing_script(graph, name));
      !problem.empty()) {
    std::cerr << (output == "-" ? "<stdout>" : output) << ": " << problem << "\n";
    return 1;
  }
  return 0;
}
