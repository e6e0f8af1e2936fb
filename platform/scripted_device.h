// A device without a window: pointer readings and keys come from a script, and
// pauses advance a virtual clock and return at once. When the program asks for
// a reading or a key that the script does not have, the device throws
// ScriptEnded, which ends the run (the headless main catches it).
//
// Script text, one step a line, '#' starts a comment, blank lines ignored:
//   mouse X Y B [N]   the next N readings (default 1) give (X, Y) and button
//                     state B; X 0..639, Y 0..479, B 0..7, N >= 1
//   key [C]           one key for the next key wait; C one printable
//                     character, a space when left out
// Mouse steps and key steps form two queues of their own.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device.h"

namespace platform {

struct ScriptEnded : std::exception {
  const char* what() const noexcept override { return "script ended"; }
};

// A script line that cannot be read: its 1-based number and what is wrong.
struct ScriptError : std::runtime_error {
  ScriptError(int line_number, const std::string& problem)
      : std::runtime_error(problem), line(line_number) {}
  int line;
};

struct MouseStep {
  MouseReading reading;
  std::int64_t count = 1;
};

struct Script {
  std::deque<MouseStep> mouse;
  std::deque<int> keys;
};

// Throws ScriptError on the first line it does not understand.
Script parse_script(const std::string& text);

class ScriptedDevice : public Device {
 public:
  explicit ScriptedDevice(Script script) : script_(std::move(script)) {}

  std::string start_graphics() override;
  MouseReading read_mouse() override;
  int wait_key() override;
  void pause(int pausa_ms) override;

  // Readings handed out while the pointer was hidden: each one breaks the
  // rule that the pointer is shown whenever the program reads the mouse.
  const std::vector<MouseReading>& hidden_readings() const { return hidden_readings_; }

  // Called at every reading, before the program sees it: the program's state
  // is then what the previous command left.
  void observe_readings(std::function<void(const MouseReading&)> observer) {
    observer_ = std::move(observer);
  }
  std::int64_t readings_taken() const { return readings_taken_; }
  std::int64_t virtual_clock_ms() const { return clock_ms_; }
  int graphics_starts() const { return graphics_starts_; }

 private:
  Script script_;
  std::function<void(const MouseReading&)> observer_;
  std::vector<MouseReading> hidden_readings_;
  std::int64_t readings_taken_ = 0;
  std::int64_t clock_ms_ = 0;
  int graphics_starts_ = 0;
};

}  // namespace platform
