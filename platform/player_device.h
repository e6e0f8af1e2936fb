// A device that plays a script before handing over to another: the script's
// readings and keys go first, in their order (platform/scripted_device.h),
// with every pause skipped and nothing asked of the live device but to start
// graphics and, every few thousand calls, to take its events in, so that a
// long script can still be ended by closing the window or by a signal; once
// the script has nothing more for the call being made, that call and every
// later one go to the live device.
#pragma once

#include <cstdint>

#include "platform/device.h"
#include "platform/script.h"
#include "platform/scripted_device.h"

namespace platform {

class PlayerDevice : public Device {
 public:
  PlayerDevice(Script script, Device& live) : script_(std::move(script)), live_(live) {}

  std::string start_graphics() override { return live_.start_graphics(); }
  MouseReading read_mouse() override;
  bool key_waiting() override;
  int wait_key() override;
  void pause(int milliseconds) override;

  // Whether a reading or a key has come from the live device yet.
  bool handed_over() const { return handed_over_; }
  // The readings handed out of the script so far.
  std::int64_t readings_played() const { return readings_played_; }
  // How many calls on the script go between two looks at the live device's events.
  static constexpr int calls_between_looks = 4096;

 private:
  void look_at_live_events();

  ScriptedDevice script_;
  Device& live_;
  bool handed_over_ = false;
  std::int64_t readings_played_ = 0;
  int calls_since_look_ = 0;
};

}  // namespace platform
