// What a live device (the window, the page's canvas) has taken in from the
// user and not yet handed to the program: readings and keys in the order they
// came, each key with the pointer as it was, so that no press is lost.
//
// Moves in a row fold into one; a button change never folds. hand_out gives
// the next queued reading; with a key first, the pointer as it was at the key
// (the key stays queued); with nothing queued, the latest state. take_key
// drops the readings queued before the first key (they were aimed at what
// waits for it).
#pragma once

#include <deque>
#include <optional>

#include "platform/device.h"

namespace platform {

class InputQueue {
 public:
  void add_reading(MouseReading reading, bool move);
  void add_key(int key);

  bool empty() const { return changes_.empty(); }
  bool key_first() const { return !changes_.empty() && changes_.front().key >= 0; }
  // The pointer as of the last change taken in.
  const MouseReading& latest() const { return latest_; }

  MouseReading hand_out();
  std::optional<int> take_key();
  // A press not yet handed out: the left button down again after being up.
  bool press_waiting() const;
  void clear() { changes_.clear(); }

 private:
  struct Change {
    MouseReading reading;
    bool move = false;  // a move may be folded into the next; a button change never is
    int key = -1;       // a key pressed, with the pointer as it was; -1 for a reading
  };

  std::deque<Change> changes_;  // oldest first
  MouseReading latest_;
  MouseReading handed_;  // the reading hand_out returned last
};

}  // namespace platform
