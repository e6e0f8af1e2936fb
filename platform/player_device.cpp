#include "platform/player_device.h"

namespace platform {

MouseReading PlayerDevice::read_mouse() {
  if (!handed_over_) {
    try {
      const MouseReading reading = script_.read_mouse();
      readings_played_++;
      return reading;
    } catch (const ScriptEnded&) {
      handed_over_ = true;
    }
  }
  return live_.read_mouse();
}

bool PlayerDevice::key_waiting() {
  if (!handed_over_ && !script_.at_end()) return script_.key_waiting();
  return live_.key_waiting();
}

int PlayerDevice::wait_key() {
  if (!handed_over_) {
    try {
      return script_.wait_key();
    } catch (const ScriptEnded&) {
      handed_over_ = true;
    }
  }
  return live_.wait_key();
}

void PlayerDevice::pause(int milliseconds) {
  if (handed_over_) live_.pause(milliseconds);
}

}  // namespace platform
