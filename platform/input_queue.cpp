/*
 * Keeps one queue of changes between two states: latest_, the newest taken in, and handed_, the
 * last given out. Adding works at the back, hand_out and take_key at the front.
 */
#include "platform/input_queue.h"

namespace platform {

void InputQueue::add_reading(MouseReading reading, bool move) {
  latest_ = reading;
  if (move && !changes_.empty() && changes_.back().move)
    changes_.back().reading = reading;
  else
    changes_.push_back({reading, move});
}

void InputQueue::add_key(int key) {
  changes_.push_back({latest_, false, key});
}

MouseReading InputQueue::hand_out() {
  if (changes_.empty()) {
    handed_ = latest_;
    return handed_;
  }
  const Change next = changes_.front();
  // A key stays in front until take_key, so repeated calls return the same reading.
  if (next.key < 0) changes_.pop_front();
  handed_ = next.reading;
  return handed_;
}

std::optional<int> InputQueue::take_key() {
  while (!changes_.empty()) {
    const Change change = changes_.front();
    changes_.pop_front();
    if (change.key >= 0) return change.key;
  }
  return std::nullopt;
}

bool InputQueue::press_waiting() const {
  // Starts from what the program last saw: a button already down must come up in the queue before
  // a down counts.
  bool up = (handed_.buttons & 1) == 0;
  for (const Change& change : changes_) {
    if (change.key >= 0) continue;
    const bool down = (change.reading.buttons & 1) != 0;
    if (up && down) return true;
    up = !down;
  }
  return false;
}

}  // namespace platform
