#include "platform/observed_device.h"

#include "platform/mouse.h"

namespace platform {

std::string ObservedDevice::start_graphics() {
  graphics_starts_++;
  return inner_.start_graphics();
}

MouseReading ObservedDevice::read_mouse() {
  const MouseReading reading = inner_.read_mouse();
  readings_taken_++;
  if (!pointer_visible()) hidden_readings_.push_back(reading);
  if (reading_observer_) reading_observer_(reading);
  return reading;
}

int ObservedDevice::wait_key() {
  return inner_.wait_key();
}

void ObservedDevice::pause(int milliseconds) {
  paused_ms_ += milliseconds;
  inner_.pause(milliseconds);
}

}  // namespace platform
