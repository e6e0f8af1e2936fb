// The real window: a resizable window, titled "Coloreador" unless told
// otherwise, that shows the 640 x 480 frame scaled by a whole number, and the
// host's mouse and keyboard standing in for the mouse driver and the keyboard.
//
// What a caller may rely on:
// - start_graphics opens the window once, at the largest whole scale that fits
//   the usable desktop with room for the window manager's frame
//   (platform/frame_view.h), where the window manager places it, with the
//   desktop entry's class (COLOREADOR_APP_ID) and the program's icon; later
//   calls return "" at once. It uses the video driver the environment names
//   (SDL_VIDEODRIVER, else X for DISPLAY, else Wayland for WAYLAND_DISPLAY) and
//   no other, and refuses, with the reason, when there is no display to show a
//   window on: a display that cannot be opened is named; SDL's invisible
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
// - Idle costs nothing: a reading with nothing new waits for the next event,
//   or until a changed frame falls due, or, while a button is held (its
//   command repeats at every reading), 10 ms at most; a key wait likewise. A
//   wait ends at the first event, so no reading comes late.
// - A pause returns early when a press is waiting (the button released and
//   pressed again): the pause is there so that a held button does not act
//   again at once, and fast clicks must not pile up behind it.
// - The frame is shown at most every 16 ms, only when its pixels or the
//   pointer's visibility changed (or the window was uncovered), and always
//   before a pause or a key wait. The pointer is the host's own cursor, shown
//   or hidden as platform::pointer_visible() says when a frame is shown; it is
//   never drawn into the frame.
// - A key is any but a lone modifier (Shift, Ctrl, Alt...): the character
//   typed, the key's code for Enter, Esc, Backspace, Delete and the like, a
//   letter's control code with Ctrl (Ctrl+Z is 26; Ctrl+Shift+Z is handed
//   over as Ctrl+Y, 25), 0 for keys with no character (arrows, function keys). wait_key takes the
//   first queued key, or waits.
// - Closing the window throws WindowClosed out of whichever call is running,
//   for the main to end the program as Salir does. Once the window is open,
//   SIGTERM, SIGINT and SIGHUP throw EndingSignal the same way (a thread of
//   the device waits for them), for the main to end by end_by_signal.
//   take_events takes what is pending in (and may throw so) for a caller
//   that hands out readings of its own meanwhile, as a script is played.
//
// Benchmark knobs, read from the environment when the device is made:
//   COLOREADOR_NO_WAIT=1        readings never wait: the busy loop, to compare
//                               idle CPU against
//   COLOREADOR_REPORT_FRAMES=1  whenever a frame with new pixels is shown (the
//                               first included), writes "frame: N" to stderr,
//                               N the wall clock in nanoseconds since the epoch
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "platform/device.h"

namespace platform {

struct WindowClosed : std::exception {
  const char* what() const noexcept override { return "window closed"; }
};

// SIGTERM, SIGINT or SIGHUP came while the window was open.
struct EndingSignal : std::exception {
  explicit EndingSignal(int signal_number) : number(signal_number) {}
  const char* what() const noexcept override { return "ending signal"; }
  int number;
};

// Ends the process as that signal, left to itself, would have: the status a
// parent sees is death by that signal.
[[noreturn]] void end_by_signal(int number);

// A box on the desktop with `text` and an OK button, for a program started
// where no terminal shows what it writes; waits for the OK. Nothing happens
// where there is no display.
void show_message(const std::string& title, const std::string& text);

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
  void take_events() override;

  // The window's title, outside the frame; "Coloreador" until set.
  void set_title(const std::string& title);
  // From any thread: a reading waiting for an event returns now, with the
  // pointer as it is, so the program looks at what changed around it.
  void wake();

 private:
  struct Window;  // keeps SDL's types out of this header
  std::unique_ptr<Window> window_;
};

}  // namespace platform
