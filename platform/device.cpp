/*
 * Holds the one pointer to the host: use_device sets it without taking ownership, active_device
 * gives it back as a reference.
 */
#include "platform/device.h"

#include <cassert>

namespace platform {

namespace {
Device* installed_device = nullptr;
}

void use_device(Device* device) {
  installed_device = device;
}

Device& active_device() {
  assert(installed_device != nullptr && "use_device must come before the program runs");
  return *installed_device;
}

}  // namespace platform
