// The real window: a resizable window titled "Coloreador" that shows the
// 640 x 480 frame scaled by a whole number, and the host's mouse and keyboard
// standing in for the mouse driver and the keyboard.
//
// What a caller may rely on:
// - start_graphics opens the window once, at the largest whole scale that fits
//   the usable desktop; later calls return "" at once. It refuses, with the
//   reason, when there is no display to show a window on; SDL's invisible
//   "offscreen" and "dummy" drivers count as no display.
// - Pointer positions are frame pixels, 0..639 and 0..479, whatever the window
//   size: the frame sits centred in the window at the largest whole scale that
//   fits, and a point off the frame reads as the nearest frame pixel.
// - No press is lost. Button changes and keys are queued in the order they
//   came, with the pointer where it was at each; only moves in a row are
//   folded into one. Each read_mouse hands out the next queued state, or the
//   current one when nothing is queued or a key comes first; key_waiting says
//   whether a key comes first. Changes during a pause are queued too; a press
//   made while waiting for a key is not (it was aimed at the clause view).
// - Idle costs almost nothing: a reading with nothing new waits for an event,
//   up to 10 ms, or less when a changed frame falls due sooner. The wait ends
//   at the first event, so no reading comes late.
// - The frame is shown at most every 16 ms, only when its pixels or the
//   pointer's visibility changed (or the window was uncovered), and always
//   before a pause or a key wait. The pointer is the host's own cursor, shown
//   or hidden as platform::pointer_visible() says when a frame is shown; it is
//   never drawn into the frame.
// - A key is any but a lone modifier (Shift, Ctrl, Alt...): the character
//   typed, the key's code for Enter, Esc, Backspace and the like, a letter's
//   control code with Ctrl (Ctrl+Z is 26), 0 for keys with no character
//   (arrows, function keys). wait_key takes the first queued key, or waits.
// - Closing the window throws WindowClosed out of whichever call is running,
//   for the main to end the program as Salir does.
//
// Benchmark knobs, read from the environment when the device is made:
//   COLOREADOR_NO_WAIT=1      readings never wait: the busy loop, to compare
//                             idle CPU against
//   COLOREADOR_REPORT_START=1 when the first frame is shown, writes
//                             "first frame: N" to stderr, N the wall clock in
//                             nanoseconds since the epoch
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "platform/device.h"

namespace platform {

struct WindowClosed : std::exception {
  const char* what() const noexcept override { return "window closed"; }
};

class SdlDevice : public Device {
 public:
  SdlDevice();
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  std::string start_graphics() override;
  MouseReading read_mouse() override;
  bool key_waiting() override;
  int wait_key() override;
  void pause(int milliseconds) override;

 private:
  struct Window;  // keeps SDL's types out of this header
  std::unique_ptr<Window> window_;
};

}  // namespace platform
