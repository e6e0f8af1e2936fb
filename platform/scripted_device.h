// A device without a window: pointer readings and keys come from a script
// (platform/script.h), and pauses return at once. When the program asks for a
// reading or a key that the script does not have, the device throws
// ScriptEnded, which ends the run (the headless main catches it).
//
// The steps are taken in the order written, as the window hands out what the
// user did: a key is waiting when it is the next step; a key wait takes the
// next key, passing over the readings written before it; a reading passes
// over keys before it that nobody looked for.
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
  bool key_waiting() override;
  int wait_key() override;
  void pause(int) override {}

  // Every step has been taken.
  bool at_end() const { return next_ == script_.steps.size(); }

 private:
  Script script_;
  std::size_t next_ = 0;    // the next step
  std::int64_t taken_ = 0;  // readings already handed out of it
};

}  // namespace platform
