// What the live devices queue between the program's readings: no press lost,
// moves folded, keys with the pointer as it was.
#include "platform/input_queue.h"

#include <gtest/gtest.h>

namespace {

using platform::InputQueue;
using platform::MouseReading;

// Fills an InputQueue as a live device would and empties it as the program would, checking the
// order in which things come out. Readings and keys share one order: hand_out gives the next
// reading but stops at a key, and take_key goes on to the key. A reading is x, y and the buttons,
// 1 for left and 2 for right, and the flag of add_reading marks a mere move, which a later move
// may replace.
TEST(InputQueue, MovesInARowFoldButAButtonChangeNever) {
  InputQueue q;
  q.add_reading({1, 1, 0}, true);
  q.add_reading({2, 2, 0}, true);
  q.add_reading({2, 2, 1}, false);
  // This move does not fold into the press before it, which keeps its place at 2, 2. The next
  // move, to 4, 4, replaces this one, so six readings come out as four.
  q.add_reading({3, 3, 1}, true);
  q.add_reading({4, 4, 1}, true);
  q.add_reading({4, 4, 0}, false);
  for (const MouseReading want :
       {MouseReading{2, 2, 0}, MouseReading{2, 2, 1}, MouseReading{4, 4, 1}, MouseReading{4, 4, 0}})
    EXPECT_EQ(q.hand_out(), want);
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(q.hand_out(), (MouseReading{4, 4, 0})) << "with nothing queued, the latest state";
}

TEST(InputQueue, AKeyKeepsThePointerAsItWasAndStaysForTheKeyWait) {
  InputQueue q;
  q.add_reading({5, 5, 0}, true);
  q.add_key('a');
  // The key stands between the two moves, so this one may not fold into 5, 5.
  q.add_reading({9, 9, 0}, true);
  EXPECT_FALSE(q.key_first());
  EXPECT_EQ(q.hand_out(), (MouseReading{5, 5, 0}));
  ASSERT_TRUE(q.key_first());
  EXPECT_EQ(q.hand_out(), (MouseReading{5, 5, 0})) << "the reading at the key";
  EXPECT_TRUE(q.key_first()) << "a reading does not take the key";
  EXPECT_EQ(q.take_key(), 'a');
  EXPECT_EQ(q.hand_out(), (MouseReading{9, 9, 0}));
  EXPECT_EQ(q.latest(), (MouseReading{9, 9, 0}));
}

TEST(InputQueue, AKeyWaitDropsTheReadingsBeforeTheKey) {
  InputQueue q;
  q.add_reading({1, 1, 1}, false);
  q.add_reading({1, 1, 0}, false);
  q.add_key('x');
  q.add_reading({2, 2, 1}, false);
  // Taking the key drops the press and release queued before it; the reading after it stays for
  // the next hand_out.
  EXPECT_EQ(q.take_key(), 'x');
  EXPECT_EQ(q.hand_out(), (MouseReading{2, 2, 1}));
  EXPECT_EQ(q.take_key(), std::nullopt);
}

// A press waits when the left button goes down after being up, counted from
// the reading handed out last.
TEST(InputQueue, APressWaitsOnlyWhenTheLeftButtonGoesDownAgain) {
  struct Case {
    const char* what;
    MouseReading handed;
    std::vector<MouseReading> queued;
    bool waiting;
  };
  const std::vector<Case> cases = {
      {"nothing queued", {0, 0, 0}, {}, false},
      {"down after up", {0, 0, 0}, {{0, 0, 1}}, true},
      {"still held", {0, 0, 1}, {{0, 0, 1}}, false},
      {"released, not yet pressed again", {0, 0, 1}, {{0, 0, 0}}, false},
      {"released and pressed again", {0, 0, 1}, {{0, 0, 0}, {0, 0, 1}}, true},
      {"the right button alone", {0, 0, 0}, {{0, 0, 2}}, false},
  };
  for (const Case& c : cases) {
    InputQueue q;
    q.add_reading(c.handed, false);
    // Makes c.handed the last reading handed out, the state from which the next press is counted.
    q.hand_out();
    for (const MouseReading& r : c.queued) q.add_reading(r, false);
    q.add_key('k');  // keys do not count
    EXPECT_EQ(q.press_waiting(), c.waiting) << c.what;
  }
}

}  // namespace
