// coloreador: the program in a real window. Salir ends it with status 0, and
// so does closing the window; graphics that cannot start end it with status 1.
// --help and --version print and exit 0; any other argument is a usage error,
// status 2.
#include <cstdio>
#include <cstring>

#include "platform/sdl_device.h"
#include "shell/proceso.h"

namespace {

constexpr const char* usage_text =
    "usage: coloreador [--help | --version]\n"
    "Opens the window: draw a graph with the mouse and colour it with four colours;\n"
    "where four do not suffice, the part that needs five is drawn in red.\n"
    "  --help     print this and exit\n"
    "  --version  print the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(usage_text, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("coloreador " COLOREADOR_VERSION);
    return 0;
  }
  if (argc > 1) {
    std::fputs(usage_text, stderr);
    return 2;
  }
  platform::SdlDevice device;
  platform::use_device(&device);
  try {
    coloreador_main();
  } catch (const platform::WindowClosed&) {
  }
  return 0;
}
