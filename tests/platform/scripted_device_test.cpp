// The scripted device hands out the steps in the order written, as the window
// hands out what the user did.
#include "platform/scripted_device.h"

#include <gtest/gtest.h>

namespace {

using platform::MouseReading;

TEST(ScriptedDevice, AKeyIsWaitingOnlyWhenItIsTheNextStep) {
  // The run of two readings comes before the keys, so no key is waiting until both are taken.
  // Asking does not use up a key; only wait_key() does.
  platform::ScriptedDevice d(platform::parse_script("mouse 1 1 0 2\nkey a\nkey b\nmouse 2 2 0\n"));
  EXPECT_FALSE(d.key_waiting());
  EXPECT_EQ(d.read_mouse(), (MouseReading{1, 1, 0}));
  EXPECT_FALSE(d.key_waiting()) << "one more reading of the run comes first";
  d.read_mouse();
  EXPECT_TRUE(d.key_waiting());
  EXPECT_EQ(d.wait_key(), 'a');
  EXPECT_TRUE(d.key_waiting());
  EXPECT_EQ(d.wait_key(), 'b');
  EXPECT_FALSE(d.key_waiting());
  EXPECT_EQ(d.read_mouse(), (MouseReading{2, 2, 0}));
  EXPECT_TRUE(d.at_end());
  EXPECT_THROW(d.read_mouse(), platform::ScriptEnded);
}

TEST(ScriptedDevice, AKeyWaitPassesOverTheReadingsBeforeTheKey) {
  platform::ScriptedDevice d(
      platform::parse_script("mouse 1 1 1 5\nmouse 2 2 0\nkey \\x1b\nmouse 3 3 0\n"));
  d.read_mouse();
  // Four readings of the first run and the one at (2, 2) are still unread here, and the wait skips
  // all five to reach the key.
  EXPECT_EQ(d.wait_key(), 0x1b);
  EXPECT_EQ(d.read_mouse(), (MouseReading{3, 3, 0}));
  EXPECT_THROW(d.wait_key(), platform::ScriptEnded);
}

TEST(ScriptedDevice, AReadingPassesOverKeysNobodyLookedFor) {
  platform::ScriptedDevice d(platform::parse_script("key a\nmouse 4 4 0\nkey b\n"));
  // The 'a' is dropped for good when the reading after it is taken, so the next wait gives 'b'.
  EXPECT_EQ(d.read_mouse(), (MouseReading{4, 4, 0}));
  EXPECT_EQ(d.wait_key(), 'b');
  EXPECT_THROW(d.wait_key(), platform::ScriptEnded);
}

}  // namespace
