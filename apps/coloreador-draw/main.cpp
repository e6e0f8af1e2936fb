// coloreador-draw GRAPH [-o SCRIPT]
// Reads a graph of at most 30 nodes (DIMACS or a list of pairs; GRAPH `-` is
// standard input) and writes a drawing script that draws it with the mouse,
// laid out to be read, so that `coloreador SCRIPT` opens it and
// `coloreador-replay SCRIPT` pictures it. The script goes to standard output,
// or atomically to SCRIPT. Exit 0 when written, 2 on bad usage or a graph it
// cannot read (nothing is written then), 1 when the script cannot be written.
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

constexpr const char* usage_line = "usage: coloreador-draw GRAPH [-o SCRIPT]\n";
constexpr const char* help_text =
    "Writes a script that draws the graph with the mouse, laid out to be read:\n"
    "open it with `coloreador SCRIPT`, picture it with `coloreador-replay SCRIPT`.\n"
    "  GRAPH      at most 30 nodes, numbered from 1: DIMACS (c comments, a\n"
    "             'p edge N M' line, 'e I J' lines) or pairs 'I J', one a line,\n"
    "             # comments; - reads standard input\n"
    "  -o SCRIPT  write the script there (atomically) instead of standard output\n"
    "  --help     print this and exit\n";

struct Options {
  std::string graph, output;
};

bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc && options.output.empty())
      options.output = argv[++i];
    else if ((arg == "-" || arg.empty() || arg[0] != '-') && options.graph.empty())
      options.graph = arg;
    else
      return false;
  }
  return !options.graph.empty();
}

std::string drawing_script(const GrafoLeido& graph, const std::string& name) {
  const Disposicion layout = dispon(graph.nodos, graph.pares);
  const std::string heading = std::string(encabezado_dibujo) + "\nDrawn by coloreador-draw from " +
                              name + ": " + std::to_string(graph.nodos) + " nodes, " +
                              std::to_string(graph.pares.size()) + " pairs";
  return platform::write_script(guion_dibujo(layout.centros, layout.clics, false), heading);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  const bool understood = parse_options(argc, argv, options);
  if (const int status = platform::help_or_usage(argc, argv, understood, usage_line, help_text);
      status >= 0)
    return status;
  std::string text;
  if (const std::string problem = platform::read_text(options.graph, text); !problem.empty()) {
    std::cerr << problem << "\n";
    return 2;
  }
  const std::string name = platform::input_name(options.graph);
  GrafoLeido graph;
  try {
    graph = lee_grafo(text);
  } catch (const ErrorDeGrafo& e) {
    std::cerr << name << ":" << e.linea << ": " << e.what() << "\n";
    return 2;
  }
  const std::string output = options.output.empty() ? "-" : options.output;
  if (const std::string problem =
          platform::write_file_atomically(output, drawing_script(graph, name));
      !problem.empty()) {
    std::cerr << (output == "-" ? "<stdout>" : output) << ": " << problem << "\n";
    return 1;
  }
  return 0;
}
