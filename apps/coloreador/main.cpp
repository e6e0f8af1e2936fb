// coloreador: the program in a real window. Salir ends it with status 0, and
// so does closing the window; graphics that cannot start end it with status 1.
#include "platform/sdl_device.h"
#include "shell/proceso.h"

int main() {
  platform::SdlDevice device;
  platform::use_device(&device);
  try {
    coloreador_main();
  } catch (const platform::WindowClosed&) {
  }
  return 0;
}
