// The web page's canvas: the 640 x 480 frame drawn into the page's <canvas>
// at the largest whole scale that fits the room the page leaves it, and the
// browser's pointer and keyboard standing in for the mouse driver and the
// keyboard. The one file that sees the browser; the program's loops run as
// they are, the device yielding to the browser whenever it waits (Asyncify).
//
// What a caller may rely on:
// - start_graphics finds the canvas (the element with id "pantalla"), sizes
//   it and listens to it; later calls return "" at once.
// - Pointer positions are frame pixels, 0..639 and 0..479: a point off the
//   frame reads as the nearest frame pixel. The buttons are the browser's own
//   bits (left 1, right 2, middle 4); a touch is the left button. A press
//   inside the canvas keeps its pointer until it is let go, wherever it goes.
// - As in the window (platform/sdl_device.h): no press is lost, moves in a row
//   fold into one, a reading with nothing new waits for the next event or,
//   while a button is held, 10 ms at most; a pause ends early when a press is
//   waiting; a press made while waiting for a key is dropped.
// - A key is any but a lone modifier: the character typed (the first byte of
//   its UTF-8), the key's code for Enter, Esc, Backspace, Tab and Delete, a
//   letter's control code with Ctrl (Ctrl+Z is 26), 0 for other named keys.
//   The browser keeps its function keys and Ctrl+R.
// - The frame is put on the canvas whenever the device is about to wait and
//   its pixels or the pointer's visibility changed; the browser shows it when
//   the device yields. The page's own 640 x 480 copy (Module.coloreadorFrame, a
//   canvas) always holds the frame last put, for a picture at scale 1.
//
// For benchmarks: the first frame put is marked on the page's performance
// timeline as "coloreador-first-frame"; while Module.coloreadorRuns is an
// array, each wait adds to it how long, in ms, the program ran after the last
// wake before it called the device again: the command that the input which
// woke it started.
//
// The page talks to the program through the functions below, called from
// JavaScript while the program waits.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/device.h"

namespace platform {

// Thrown out of whichever device call is waiting once the page has asked for
// the program to start again (restart_program): the main catches it.
struct ProgramRestarted : std::exception {
  const char* what() const noexcept override { return "program restarted"; }
};

class CanvasDevice : public Device {
 public:
  // `before` runs whenever the device is about to wait for the page: the
  // program has done all it can until new input comes. Until the device goes.
  void before_waiting(std::function<void()> before);
  ~CanvasDevice() override;

  std::string start_graphics() override;
  MouseReading read_mouse() override;
  bool key_waiting() override;
  int wait_key() override;
  void pause(int milliseconds) override;
};

// Makes the device's next wait, or the one going on, throw ProgramRestarted.
void restart_program();

// Hands `text` to the page's Module.coloreadorKeep, which keeps it in the
// browser ("" for nothing to keep).
void keep_in_page(const std::string& text);

}  // namespace platform
