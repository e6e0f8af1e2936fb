/*
 * Answers from the script until that throws ScriptEnded, then sets handed_over_ for good and makes
 * the same call on the live device.
 */
#include "platform/player_device.h"

namespace platform {

void PlayerDevice::look_at_live_events() {
  // The first 4095 calls return here; the 4096th takes the events in and the count starts again.
  if (++calls_since_look_ < calls_between_looks) return;
  calls_since_look_ = 0;
  live_.take_events();
}

MouseReading PlayerDevice::read_mouse() {
  if (!handed_over_) {
    look_at_live_events();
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
  // At the script's end the question goes to the live device, but asking alone does not set
  // handed_over_.
  if (!handed_over_ && !script_.at_end()) {
    look_at_live_events();
    return script_.key_waiting();
  }
  return live_.key_waiting();
}

int PlayerDevice::wait_key() {
  if (!handed_over_) {
    look_at_live_events();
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
