/*
 * Forwards the key and pause calls to whichever device is active at that moment, and turns
 * integers into text on its own.
 */
#include "platform/runtime.h"

#include <algorithm>

#include "platform/device.h"

int kbhit() {
  return platform::active_device().key_waiting() ? 1 : 0;
}

int getch() {
  return platform::active_device().wait_key();
}

void delay(unsigned milliseconds) {
  platform::active_device().pause(static_cast<int>(milliseconds));
}

char* itoa(int value, char* buffer, int radix) {
  if (radix < 2 || radix > 36) {
    buffer[0] = '\0';
    return buffer;
  }
  // Only decimal is signed; other radixes show the bits, as the classic runtime does.
  const bool negative = value < 0 && radix == 10;
  // Negating as unsigned also holds for the lowest int, whose magnitude no int can hold.
  unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  char* p = buffer;
  // Digits come out lowest first: -42 is stored as 24- until the reverse. Zero still gets one
  // digit.
  do {
    const unsigned digit = magnitude % static_cast<unsigned>(radix);
    *p++ = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
    magnitude /= static_cast<unsigned>(radix);
  } while (magnitude != 0);
  if (negative) *p++ = '-';
  *p = '\0';
  std::reverse(buffer, p);
  return buffer;
}
