#include "platform/mouse.h"

#include "platform/device.h"

namespace platform {

namespace {
// As in a real driver: -1 after reset (hidden), visible at 0, and a show
// never raises it past 0, so extra shows cannot bank visibility.
int visibility_count = -1;
}  // namespace

bool pointer_visible() {
  return visibility_count >= 0;
}

void reset_mouse_driver() {
  visibility_count = -1;
}

}  // namespace platform

int int86(int intno, REGS* inregs, REGS* outregs) {
  using namespace platform;
  if (intno != 0x33) return 0;
  switch (inregs->x.ax) {
    case 0:
      visibility_count = -1;
      outregs->x.ax = 0xFFFF;
      outregs->x.bx = 3;
      break;
    case 1:
      if (visibility_count < 0) visibility_count++;
      break;
    case 2:
      visibility_count--;
      break;
    case 3: {
      const MouseReading reading = active_device().read_mouse();
      outregs->x.bx = static_cast<std::uint16_t>(reading.buttons);
      outregs->x.cx = static_cast<std::uint16_t>(reading.x);
      outregs->x.dx = static_cast<std::uint16_t>(reading.y);
      break;
    }
    default:
      break;
  }
  return outregs->x.ax;
}
