// Starting the two devices and the program's only access to the mouse. Each
// mouse procedure fills a local iReg with the function number, calls
// int86(0x33, ...) and reads oReg. Initialize starts graphics mode, or prints
// " Graphics System Error: %s\n" and ends the program with status 1.
#pragma once

#include <cstdint>

std::int16_t initializemouse();  // driver's button count, 0 without a driver
void showmousepointer();
void hidemousepointer();
void getmouseposition(std::int16_t* x, std::int16_t* y, std::int16_t* button);
void Initialize();
