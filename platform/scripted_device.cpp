/*
 * Plays a script through one cursor, next_, that read_mouse and wait_key move forward and
 * key_waiting only looks at; a step passed over does not come back.
 */
#include "platform/scripted_device.h"

#include <variant>

namespace platform {

MouseReading ScriptedDevice::read_mouse() {
  const auto& steps = script_.steps;
  while (!at_end() && !std::holds_alternative<MouseStep>(steps[next_])) next_++;
  if (at_end()) throw ScriptEnded();
  const MouseStep& step = std::get<MouseStep>(steps[next_]);
  if (++taken_ == step.count) {
    next_++;
    taken_ = 0;
  }
  return step.reading;
}

bool ScriptedDevice::key_waiting() {
  return !at_end() && std::holds_alternative<KeyStep>(script_.steps[next_]);
}

int ScriptedDevice::wait_key() {
  const auto& steps = script_.steps;
  while (!at_end() && !std::holds_alternative<KeyStep>(steps[next_])) next_++;
  // The wait may have left a reading step half handed out, and the next one must count from zero.
  taken_ = 0;
  if (at_end()) throw ScriptEnded();
  return std::get<KeyStep>(steps[next_++]).key;
}

}  // namespace platform
