// The window's starting scale on desktops of the sizes people have, the
// frame's room included, and where the frame sits in a window of any size.
#include "platform/frame_view.h"

#include <gtest/gtest.h>

namespace {

TEST(StartingScale, LeavesRoomForTheWindowManagersFrame) {
  struct Case {
    int width, height, scale;
  };
  const Case cases[] = {
      {640, 480, 1},    // too small for the frame as well: 1 all the same
      {1280, 960, 1},   // 480 twice over with no panel: the title bar would fall off
      {1296, 1008, 2},  // the room the frame takes, exactly
      {1296, 1007, 1},  // a pixel short of the height's room
      {1295, 1008, 1},  // a pixel short of the width's room
      {1920, 1053, 2},  // a 1080 screen under a panel
      {2560, 1440, 2},  // 480 three times over
      {2560, 1488, 3},  // three times, with the room
      {3840, 2160, 4},  // a 4K screen
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::starting_scale(c.width, c.height), c.scale) << c.width << " x " << c.height;
}

TEST(FitFrame, CentresTheLargestWholeScale) {
  struct Case {
    int width, height;
    platform::FrameView view;
  };
  const Case cases[] = {
      {640, 480, {1, 0, 0}},
      {1000, 700, {1, 180, 110}},
      {1920, 1080, {2, 320, 60}},
      {600, 400, {1, -20, -40}},  // smaller than the frame: cut evenly on both sides
  };
  for (const Case& c : cases) {
    const platform::FrameView view = platform::fit_frame(c.width, c.height);
    EXPECT_EQ(view.scale, c.view.scale) << c.width << " x " << c.height;
    EXPECT_EQ(view.left, c.view.left) << c.width << " x " << c.height;
    EXPECT_EQ(view.top, c.view.top) << c.width << " x " << c.height;
  }
}

}  // namespace
