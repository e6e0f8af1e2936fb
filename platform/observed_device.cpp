/*
 * Forwards calls to the inner device and notes them on the way. Readings and keys are noted after
 * the inner call returns, so one that throws is not counted; pauses and graphics starts are
 * counted before it.
 */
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
  const int key = inner_.wait_key();
  if (key_observer_) key_observer_(key);
  return key;
}

void ObservedDevice::pause(int milliseconds) {
  paused_ms_ += milliseconds;
  if (pause_observer_) pause_observer_(milliseconds);
  inner_.pause(milliseconds);
}

}  // namespace platform
