#include "platform/runtime.h"

#include <algorithm>

#include "platform/device.h"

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
  const bool negativo = value < 0 && radix == 10;
  unsigned magnitud = negativo ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  char* p = buffer;
  do {
    const unsigned digito = magnitud % static_cast<unsigned>(radix);
    *p++ = static_cast<char>(digito < 10 ? '0' + digito : 'a' + digito - 10);
    magnitud /= static_cast<unsigned>(radix);
  } while (magnitud != 0);
  if (negativo) *p++ = '-';
  *p = '\0';
  std::reverse(buffer, p);
  return buffer;
}
