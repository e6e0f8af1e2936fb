#include "platform/scripted_device.h"

#include <variant>

namespace platform {

MouseReading ScriptedDevice::read_mouse() {
  const auto& steps = script_.steps;
  while (next_mouse_ < steps.size() && !std::holds_alternative<MouseStep>(steps[next_mouse_]))
    next_mouse_++;
  if (next_mouse_ == steps.size()) throw ScriptEnded();
  const MouseStep& step = std::get<MouseStep>(steps[next_mouse_]);
  if (++taken_ == step.count) {
    next_mouse_++;
    taken_ = 0;
  }
  return step.reading;
}

int ScriptedDevice::wait_key() {
  const auto& steps = script_.steps;
  while (next_key_ < steps.size() && !std::holds_alternative<KeyStep>(steps[next_key_]))
    next_key_++;
  if (next_key_ == steps.size()) throw ScriptEnded();
  return std::get<KeyStep>(steps[next_key_++]).key;
}

}  // namespace platform
