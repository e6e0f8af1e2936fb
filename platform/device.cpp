#include "platform/device.h"

#include <cassert>

namespace platform {

namespace {
Device* device_activo = nullptr;
}

void use_device(Device* device) {
  device_activo = device;
}

Device& active_device() {
  assert(device_activo != nullptr && "use_device must come before the program runs");
  return *device_activo;
}

}  // namespace platform
