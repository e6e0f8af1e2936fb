// coloreador-replay SCRIPT [--png FILE] [--dump FILE] [--save FILE] [--cnf FILE] [--col FILE]
//                   | --help | --version
// Runs the program on a scripted device (SCRIPT `-` is standard input) and
// writes what the run leaves when the program ends or the script runs out:
// the frame, the drawing as a compact script, its clause matrix or its joined
// pairs. Each file is written atomically. Exit 0 on a run, 2 on bad usage or a
// script it cannot read, 1 when an output cannot be written.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "colouring/exporta.h"
#include "graph/archivo_dibujo.h"
#include "graph/dibujo.h"
#include "platform/atomic_file.h"
#include "platform/frame_file.h"
#include "platform/script_file.h"
#include "platform/scripted_device.h"
#include "platform/usage.h"
#include "shell/proceso.h"

namespace {

constexpr platform::Tool tool{
    "coloreador-replay",
    "usage: coloreador-replay SCRIPT [--png FILE] [--dump FILE] [--save FILE] [--cnf FILE] "
    "[--col FILE]\n",
    "Runs the program on the readings and keys of SCRIPT (- reads standard input)\n"
    "and writes what the run leaves (FILE - is standard output), all of it or,\n"
    "when one cannot be written, none:\n"
    "  --png FILE   the last frame as a 640 x 480 PNG\n"
    "  --dump FILE  the last frame as 480 lines of 640 hex digits (palette indices)\n"
    "  --save FILE  the drawing as a compact script that draws it from the start\n"
    "  --cnf FILE   the clause matrix of four-colouring, in DIMACS CNF\n"
    "  --col FILE   the joined pairs, as a DIMACS graph (p edge)\n"
    "  --help       print this and exit\n"
    "  --version    print the version and exit\n"
    "Each option once, with a file name. A script holds at most 64 MiB, lines of\n"
    "at most 16384 bytes, N at most 1000000000 a line and 10000000000 readings\n"
    "in all.\n"};

enum Output { png, dump, save, cnf, col, outputs };

// What the output holds, once the run has ended.
platform::Fill contents_of(int output) {
  const auto& frame = platform::framebuffer();
  switch (output) {
    case png:
      return platform::png_of(frame);
    case dump:
      return platform::fill_with(platform::dump_text(frame));
    case save:
      return platform::fill_with(texto_dibujo_con_pares(dibujo_del_almacen()));
    case cnf:
      return platform::fill_with(texto_cnf(dibujo_del_almacen()));
    default:
      return platform::fill_with(texto_col(dibujo_del_almacen()));
  }
}

// Every output is made ready before any takes its place, so that one that
// cannot be written leaves all of them as they were.
int write_outputs(const std::string (&paths)[outputs]) {
  platform::AtomicWrite writes[outputs];
  for (int o = png; o < outputs; o++) {
    if (paths[o].empty()) continue;
    if (const std::string problem = writes[o].prepare(paths[o], contents_of(o)); !problem.empty()) {
      std::cerr << paths[o] << ": " << problem << "\n";
      return 1;
    }
  }
  int status = 0;
  for (int o = png; o < outputs; o++) {
    if (paths[o].empty()) continue;
    if (const std::string problem = writes[o].commit(); !problem.empty()) {
      std::cerr << paths[o] << ": " << problem << "\n";
      status = 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script_path, output_paths[outputs];
  const std::string usage_problem =
      platform::read_command_line(argc, argv,
                                  {{"--png", &output_paths[png]},
                                   {"--dump", &output_paths[dump]},
                                   {"--save", &output_paths[save]},
                                   {"--cnf", &output_paths[cnf]},
                                   {"--col", &output_paths[col]}},
                                  {"SCRIPT", &script_path, true, true});
  if (const int status = platform::answer_command_line(argc, argv, usage_problem, tool);
      status >= 0)
    return status;
  platform::Script script;
  if (const std::string problem = platform::read_script_file(script_path, script);
      !problem.empty()) {
    std::cerr << problem << "\n";
    return 2;
  }
  platform::ScriptedDevice device(std::move(script));
  platform::use_device(&device);
  try {
    coloreador_main();
  } catch (const platform::ScriptEnded&) {
  }
  return write_outputs(output_paths);
}
