// A device without a window: pointer readings and keys come from a script
// (platform/script.h), and pauses return at once. When the program asks for a
// reading or a key that the script does not have, the device throws
// ScriptEnded, which ends the run (the headless main catches it).
//
// Readings are handed out in the order of the script's mouse steps, and each
// key wait takes the next key step: the two kinds do not wait for each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

#include "platform/device.h"
#include "platform/script.h"

namespace platform {

struct ScriptEnded : std::exception {
  const char* what() const noexcept override { return "script ended"; }
};

class ScriptedDevice : public Device {
 public:
  explicit ScriptedDevice(Script script) : script_(std::move(script)) {}

  std::string start_graphics() override { return ""; }
  MouseReading read_mouse() override;
  int wait_key() override;
  void pause(int) override {}

 private:
  Script script_;
  std::size_t next_mouse_ = 0;  // the step the next reading comes from
  std::int64_t taken_ = 0;      // readings already handed out of that step
  std::size_t next_key_ = 0;    // the step the next key wait looks at first
};

}  // namespace platform
