// coloreador-replay SCRIPT [--png FILE] [--dump FILE] [--save FILE] [--cnf FILE] [--col FILE]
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

constexpr const char* usage_line =
    "usage: coloreador-replay SCRIPT [--png FILE] [--dump FILE] [--save FILE] [--cnf FILE] "
    "[--col FILE]\n";
constexpr const char* help_text =
    "Runs the program on the readings and keys of SCRIPT (- reads standard input)\n"
    "and writes what the run leaves (FILE - is standard output):\n"
    "  --png FILE   the last frame as a 640 x 480 PNG\n"
    "  --dump FILE  the last frame as 480 lines of 640 hex digits (palette indices)\n"
    "  --save FILE  the drawing as a compact script that draws it from the start\n"
    "  --cnf FILE   the clause matrix of four-colouring, in DIMACS CNF\n"
    "  --col FILE   the joined pairs, as a DIMACS graph (p edge)\n"
    "  --help       print this and exit\n";

enum Output { png, dump, save, cnf, col };
constexpr const char* output_options[] = {"--png", "--dump", "--save", "--cnf", "--col"};

struct Options {
  std::string script;
  std::string outputs[5];  // by Output; empty when not asked for
};

bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    bool taken = false;
    for (int o = png; o <= col; o++)
      if (arg == output_options[o] && i + 1 < argc) {
        options.outputs[o] = argv[++i];
        taken = true;
      }
    if (taken) continue;
    if ((arg == "-" || arg.empty() || arg[0] != '-') && options.script.empty())
      options.script = arg;
    else
      return false;
  }
  return !options.script.empty();
}

// What the output holds, once the run has ended.
std::string write_output(int output, const std::string& path) {
  const auto& frame = platform::framebuffer();
  switch (output) {
    case png:
      return platform::write_png(frame, path);
    case dump:
      return platform::write_dump(frame, path);
    case save:
      return platform::write_file_atomically(path, texto_dibujo_con_pares(dibujo_del_almacen()));
    case cnf:
      return platform::write_file_atomically(path, texto_cnf(dibujo_del_almacen()));
    default:
      return platform::write_file_atomically(path, texto_col(dibujo_del_almacen()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  const bool understood = parse_options(argc, argv, options);
  if (const int status = platform::help_or_usage(argc, argv, understood, usage_line, help_text);
      status >= 0)
    return status;
  platform::Script script;
  if (const std::string problem = platform::read_script_file(options.script, script);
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
  for (int o = png; o <= col; o++) {
    if (options.outputs[o].empty()) continue;
    if (const std::string problem = write_output(o, options.outputs[o]); !problem.empty()) {
      std::cerr << options.outputs[o] << ": " << problem << "\n";
      return 1;
    }
  }
  return 0;
}
