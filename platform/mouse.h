// The mouse driver behind software interrupt 0x33, answering functions 0 to 3
// from the active device:
//   0 reset: AX = 0xFFFF (driver present), BX = 3 buttons; pointer hidden.
//   1 show pointer, 2 hide pointer: a visibility counter as in a real driver,
//     -1 after reset, lowered by each hide, raised by each show up to 0
//     (visible at 0).
//   3 position and buttons: CX = x, DX = y, BX = button state.
// The pointer is never drawn into the framebuffer; a device draws it when it
// presents a frame.
#pragma once

#include <cstdint>

union REGS {
  struct {
    std::uint16_t ax, bx, cx, dx;
  } x;
};

int int86(int intno, REGS* inregs, REGS* outregs);

namespace platform {

bool pointer_visible();

// Back to the state before the first reset: pointer hidden.
void reset_mouse_driver();

}  // namespace platform
