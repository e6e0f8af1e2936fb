// The host behind the platform layer: where the frame is shown and where
// pointer readings, keys and pauses come from. The program's code never sees a
// device; the mouse driver, initgraph, getch and delay talk to the active one.
//
// Two hosts: SdlDevice (a real window, platform/sdl_device.h) and
// ScriptedDevice (readings and keys from a script, pauses that take no time);
// a device can stand in front of another to watch what passes
// (platform/observed_device.h).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct MouseReading {
  std::int16_t x = 0;        // 0..639
  std::int16_t y = 0;        // 0..479
  std::int16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  bool operator==(const MouseReading&) const = default;
};

class Device {
 public:
  virtual ~Device() = default;

  // Opens the display, or starts it afresh when it is open. Returns an empty
  // string on success, else why it could not.
  virtual std::string start_graphics() = 0;

  // One reading of the pointer. The pointer's visibility at that moment is
  // platform::pointer_visible() (platform/mouse.h).
  virtual MouseReading read_mouse() = 0;

  // Whether a key came in before the next reading; wait_key then returns it.
  virtual bool key_waiting() = 0;

  // Blocks until one key is pressed; returns it (0..255). Readings that came
  // in before that key are dropped.
  virtual int wait_key() = 0;

  // Returns once that many milliseconds have passed, without reading the mouse.
  virtual void pause(int milliseconds) = 0;

  // Takes in what the host has for the program without handing anything out,
  // so that a caller busy elsewhere still hears it: a window's closing and an
  // ending signal throw from here as from any other call. Input is kept for
  // the calls above.
  virtual void take_events() {}
};

// The device every platform service talks to; must be set before main runs.
void use_device(Device* device);
Device& active_device();

}  // namespace platform
