// coloreador-replay SCRIPT [--png FILE] [--dump FILE]
// Runs the program on a scripted device and writes the frame as it stands when
// the program ends or the script runs out. Exit 0 on a run, 2 on bad usage or
// a script it cannot read, 1 when the frame cannot be written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/frame_file.h"
#include "platform/scripted_device.h"
#include "shell/proceso.h"

namespace {

struct Options {
  std::string script, png, dump;
};

int usage() {
  std::cerr << "usage: coloreador-replay SCRIPT [--png FILE] [--dump FILE]\n";
  return 2;
}

bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    if ((arg == "--png" || arg == "--dump") && i + 1 < argc) {
      (arg == "--png" ? options.png : options.dump) = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && options.script.empty()) {
      options.script = arg;
    } else {
      return false;
    }
  }
  return !options.script.empty();
}

bool read_file(const std::string& path, std::string& text) {
  // A directory opens and then reads as an empty file would.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  text = buffer.str();
  return !file.bad();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse_options(argc, argv, options)) return usage();
  std::string text;
  if (!read_file(options.script, text)) {
    std::cerr << options.script << ": cannot read the script\n";
    return 2;
  }
  platform::Script script;
  try {
    script = platform::parse_script(text);
  } catch (const platform::ScriptError& error) {
    std::cerr << options.script << ":" << error.line << ": " << error.what() << "\n";
    return 2;
  }
  platform::ScriptedDevice device(std::move(script));
  platform::use_device(&device);
  try {
    coloreador_main();
  } catch (const platform::ScriptEnded&) {
  }
  const auto& frame = platform::framebuffer();
  for (const auto& [path, write] : {std::pair{options.png, &platform::write_png},
                                    std::pair{options.dump, &platform::write_dump}}) {
    if (path.empty()) continue;
    if (const std::string problem = write(frame, path); !problem.empty()) {
      std::cerr << path << ": " << problem << "\n";
      return 1;
    }
  }
  return 0;
}
