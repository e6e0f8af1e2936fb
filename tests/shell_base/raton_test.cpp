// Starting the devices and reaching the mouse through the driver.
#include "shell_base/raton.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/mouse.h"
#include "platform/observed_device.h"
#include "platform/screen.h"
#include "platform/scripted_device.h"

namespace {

// The pointer is shown before the reset, so finding it hidden afterwards proves that
// initializemouse hides it.
TEST(Raton, ResetReportsThreeButtonsAndHidesThePointer) {
  platform::ScriptedDevice device(platform::parse_script(""));
  platform::use_device(&device);
  showmousepointer();
  EXPECT_EQ(initializemouse(), 3);
  EXPECT_FALSE(platform::pointer_visible());
}

// A real driver counts: two hides need two shows, and a show never banks
// visibility for a later hide.
TEST(Raton, VisibilityIsACounterCappedAtVisible) {
  platform::ScriptedDevice device(platform::parse_script(""));
  platform::use_device(&device);
  initializemouse();
  showmousepointer();
  EXPECT_TRUE(platform::pointer_visible());
  showmousepointer();
  hidemousepointer();
  EXPECT_FALSE(platform::pointer_visible()) << "the extra show was not banked";
  // The pointer is already one level below visible, and this hide makes it two. The next show
  // leaves one hide still owed, and the one after that brings the pointer back.
  hidemousepointer();
  showmousepointer();
  EXPECT_FALSE(platform::pointer_visible());
  showmousepointer();
  EXPECT_TRUE(platform::pointer_visible());
}

TEST(Raton, GetmousepositionPassesEveryButtonStateThroughUnchanged) {
  platform::ScriptedDevice script(
      platform::parse_script("mouse 639 479 3\nmouse 0 0 2\nmouse 5 6 7\nmouse 1 2 1\n"));
  platform::ObservedDevice device(script);
  platform::use_device(&device);
  initializemouse();
  showmousepointer();
  struct Esperado {
    std::int16_t x, y, b;
  };
  for (const Esperado e :
       {Esperado{639, 479, 3}, Esperado{0, 0, 2}, Esperado{5, 6, 7}, Esperado{1, 2, 1}}) {
    // No scripted reading contains -1, so an output that getmouseposition failed to write would
    // show up in the comparisons.
    std::int16_t x = -1, y = -1, b = -1;
    getmouseposition(&x, &y, &b);
    EXPECT_EQ(x, e.x);
    EXPECT_EQ(y, e.y);
    EXPECT_EQ(b, e.b);
  }
  // Every reading was taken after showmousepointer, so the observer has nothing to keep.
  EXPECT_TRUE(device.hidden_readings().empty());
}

// The script's last number repeats the reading, giving two in all. The first is taken right after
// the reset, with the pointer hidden, and is kept; the second is taken with it shown and is not.
// The third call finds the script used up.
TEST(Raton, ObservedDeviceKeepsReadingsTakenWhileThePointerIsHidden) {
  platform::ScriptedDevice script(platform::parse_script("mouse 1 2 0 2\n"));
  platform::ObservedDevice device(script);
  platform::use_device(&device);
  initializemouse();
  std::int16_t x, y, b;
  getmouseposition(&x, &y, &b);
  showmousepointer();
  getmouseposition(&x, &y, &b);
  ASSERT_EQ(device.hidden_readings().size(), 1u);
  EXPECT_THROW(getmouseposition(&x, &y, &b), platform::ScriptEnded);
}

// Reports that graphics cannot start by returning a text, which Initialize must include in its
// error line. The other overrides return at once.
struct SinPantalla : platform::Device {
  std::string start_graphics() override { return "no display"; }
  platform::MouseReading read_mouse() override { return {}; }
  bool key_waiting() override { return false; }
  int wait_key() override { return 0; }
  void pause(int) override {}
};

// The line goes to standard output; the child sends it to standard error,
// where the death test can read it.
TEST(Raton, InitializeWithoutGraphicsPrintsTheErrorLineAndExitsWithOne) {
  SinPantalla device;
  platform::use_device(&device);
  // The statement runs in a child process, so redirecting its output leaves the test runner's own
  // alone. The anchored pattern also demands that this one line be all the child prints.
  EXPECT_EXIT(
      {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        Initialize();
      },
      ::testing::ExitedWithCode(1), "^ Graphics System Error: [^\n]*no display[^\n]*\n$");
}

}  // namespace
