/*
 * Reaches the mouse through interrupt 0x33 and brings up graphics mode. The mouse functions keep
 * no state between calls, and a failed graphics start ends the process instead of returning to the
 * caller.
 */
#include "shell_base/raton.h"

#include <cstdio>
#include <cstdlib>

#include "platform/mouse.h"
#include "platform/screen.h"

std::int16_t initializemouse() {
  REGS iReg{}, oReg{};
  iReg.x.ax = 0;
  int86(0x33, &iReg, &oReg);
  // A driver answers with 0xFFFF in ax, and only then is bx taken as the button count.
  return oReg.x.ax == 0xFFFF ? static_cast<std::int16_t>(oReg.x.bx) : 0;
}

void showmousepointer() {
  REGS iReg{}, oReg{};
  iReg.x.ax = 1;
  int86(0x33, &iReg, &oReg);
}

void hidemousepointer() {
  REGS iReg{}, oReg{};
  iReg.x.ax = 2;
  int86(0x33, &iReg, &oReg);
}

void getmouseposition(std::int16_t* x, std::int16_t* y, std::int16_t* button) {
  REGS iReg{}, oReg{};
  iReg.x.ax = 3;
  int86(0x33, &iReg, &oReg);
  *x = static_cast<std::int16_t>(oReg.x.cx);
  *y = static_cast<std::int16_t>(oReg.x.dx);
  *button = static_cast<std::int16_t>(oReg.x.bx);
}

void Initialize() {
  std::int16_t GraphDriver = 0;
  std::int16_t GraphMode = 0;
  // Driver 0 asks BGI to detect the hardware and choose the mode itself.
  initgraph(&GraphDriver, &GraphMode, "");
  const std::int16_t ErrorCode = graphresult();
  if (ErrorCode != 0) {
    std::printf(" Graphics System Error: %s\n", grapherrormsg(ErrorCode));
    std::exit(1);
  }
}
