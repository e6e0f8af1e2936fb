/*
 * Does the whole-number arithmetic of scale and margins.
 */
#include "platform/frame_view.h"

#include <algorithm>

#include "platform/screen.h"

namespace platform {

FrameView fit_frame(int width, int height) {
  // 1300 x 1000 gives scale 2 and margins 10 and 20; a width of 600 gives scale 1 and left -20.
  const int scale = std::max(1, std::min(width / screen_width, height / screen_height));
  return {scale, (width - screen_width * scale) / 2, (height - screen_height * scale) / 2};
}

int starting_scale(int usable_width, int usable_height) {
  return fit_frame(usable_width - frame_room_width, usable_height - frame_room_height).scale;
}

}  // namespace platform
