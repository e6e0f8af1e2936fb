// Where the 640 x 480 frame sits in a window, and how large the window starts:
// whole scales only, so every frame pixel is a square of screen pixels.
#pragma once

namespace platform {

// In the surface's own pixels: each frame pixel is scale x scale, and the
// frame's top left corner is at (left, top), centred.
struct FrameView {
  int scale = 1;
  int left = 0;
  int top = 0;
};

// The largest whole scale at which the frame fits a surface of that size (1 at
// the least), centred in it.
FrameView fit_frame(int width, int height);

// Room the window manager's frame may take around the window: title bar and
// borders, in screen pixels.
constexpr int frame_room_width = 16;
constexpr int frame_room_height = 48;

// The scale a window starts at on a usable desktop of that size: the largest
// whose window fits with frame_room_* to spare, so that no part of it, the
// window manager's frame included, falls off the desktop; 1 at the least.
int starting_scale(int usable_width, int usable_height);

}  // namespace platform
