// The few runtime services the program uses besides graphics and the mouse:
// whether a key is waiting, a blocking key read without echo, a pause, and
// integer-to-text conversion. kbhit, getch and delay go to the active device
// (platform/device.h).
#pragma once

int kbhit();  // nonzero when a key is waiting: getch then returns it at once
int getch();
void delay(unsigned milliseconds);

// Writes `value` in `radix` (2..36) into `buffer`, with a leading '-' for a
// negative value in radix 10, and returns `buffer`. A buffer of 7 holds any
// 16-bit value in decimal.
char* itoa(int value, char* buffer, int radix);
