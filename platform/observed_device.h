// A device in front of another, passing every call through and keeping what
// passed: the readings taken while the pointer was hidden (each breaks the rule
// that the pointer is shown whenever the program reads the mouse), how many
// readings, how long the program asked to pause, how often graphics started.
// Observers can look at each reading and each key on its way to the program,
// when the program's state is still what the previous command left, and at
// each pause before it starts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/device.h"

namespace platform {

class ObservedDevice : public Device {
 public:
  explicit ObservedDevice(Device& inner) : inner_(inner) {}

  std::string start_graphics() override;
  MouseReading read_mouse() override;
  bool key_waiting() override { return inner_.key_waiting(); }
  int wait_key() override;
  void pause(int milliseconds) override;
  void take_events() override { inner_.take_events(); }

  void observe_readings(std::function<void(const MouseReading&)> observer) {
    reading_observer_ = std::move(observer);
  }
  void observe_keys(std::function<void(int)> observer) { key_observer_ = std::move(observer); }
  void observe_pauses(std::function<void(int)> observer) { pause_observer_ = std::move(observer); }

  const std::vector<MouseReading>& hidden_readings() const { return hidden_readings_; }
  std::int64_t readings_taken() const { return readings_taken_; }
  std::int64_t paused_ms() const { return paused_ms_; }
  int graphics_starts() const { return graphics_starts_; }

 private:
  Device& inner_;
  std::function<void(const MouseReading&)> reading_observer_;
  std::function<void(int)> key_observer_;
  std::function<void(int)> pause_observer_;
  std::vector<MouseReading> hidden_readings_;
  std::int64_t readings_taken_ = 0;
  std::int64_t paused_ms_ = 0;
  int graphics_starts_ = 0;
};

}  // namespace platform
