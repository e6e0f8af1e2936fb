// The raster layer's fast paths (lines drawn run by run, spans written a row
// at a time) against a plain reference that draws pixel by pixel with the
// same rules: the Bresenham loop from the end with the smaller (x, y), bars
// and rectangles with both corners included in either order, everything
// clipped per pixel. Many random lines, bars and rectangles, on the screen and
// past every edge, must leave the same frame, and move the frame generation
// exactly when a pixel changed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "platform/screen.h"

namespace {

using platform::screen_height;
using platform::screen_width;

class Reference {
 public:
  Reference() { frame_.fill(0); }

  void line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    if (std::pair(x2, y2) < std::pair(x1, y1)) std::swap(x1, x2), std::swap(y1, y2);
    const int dx = x2 - x1, dy = std::abs(y2 - y1), step_y = y1 <= y2 ? 1 : -1;
    int error = dx - dy;
    for (int x = x1, y = y1;;) {
      plot(x, y, colour);
      if (x == x2 && y == y2) return;
      const int twice = 2 * error;
      if (twice > -dy) error -= dy, ++x;
      if (twice < dx) error += dx, y += step_y;
    }
  }

  void bar(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
      for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) plot(x, y, colour);
  }

  void rectangle(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
      for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
        if (x == x1 || x == x2 || y == y1 || y == y2) plot(x, y, colour);
  }

  // The first pixel where the frame differs from the reference, or "".
  std::string first_difference() const {
    const platform::Framebuffer& frame = platform::framebuffer();
    if (frame == frame_) return "";
    for (int i = 0; i < screen_width * screen_height; ++i)
      if (frame[i] != frame_[i]) {
        std::ostringstream s;
        s << "pixel (" << i % screen_width << ", " << i / screen_width << ") is " << int{frame[i]}
          << ", reference " << int{frame_[i]};
        return s.str();
      }
    return "";
  }

  bool changed = false;  // by the operations since the last look

 private:
  void plot(int x, int y, std::uint8_t colour) {
    if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
    std::uint8_t& pixel = frame_[y * screen_width + x];
    changed |= pixel != colour;
    pixel = colour;
  }

  platform::Framebuffer frame_;
};

enum class Kind { line, bar, rectangle };

struct Operation {
  Kind kind;
  int x1, y1, x2, y2;
  int colour;  // as passed, so numbers above 15 show as colour & 15
  bool empty_fill;
};

std::string describe(const Operation& o) {
  std::ostringstream s;
  s << (o.kind == Kind::bar    ? "bar"
        : o.kind == Kind::line ? "line"
                               : "rectangle")
    << '(' << o.x1 << ", " << o.y1 << ", " << o.x2 << ", " << o.y2 << ") colour " << o.colour
    << (o.empty_fill ? " empty fill" : "");
  return s.str();
}

// Ends anywhere from well off the screen to its far side, or kept on it; lines
// of every slope, short and long, level and upright ones among them.
Operation random_operation(std::mt19937& rng) {
  auto between = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  Operation o{};
  const int kind = between(0, 5);
  o.kind = kind == 0 ? Kind::bar : kind == 1 ? Kind::rectangle : Kind::line;
  const bool on_screen = between(0, 2) != 0;
  const int margin = on_screen ? 0 : 200;
  o.x1 = between(-margin, screen_width - 1 + margin);
  o.y1 = between(-margin, screen_height - 1 + margin);
  const int reach = between(0, 1) ? 12 : 800;
  o.x2 = o.x1 + between(-reach, reach);
  o.y2 = o.y1 + between(-reach, reach);
  switch (between(0, 5)) {
    case 0:
      o.y2 = o.y1;
      break;
    case 1:
      o.x2 = o.x1;
      break;
    case 2:
      o.y2 = o.y1 + (o.x2 - o.x1) * (between(0, 1) ? 1 : -1);
      break;
    default:
      break;
  }
  if (on_screen) {
    o.x2 = std::clamp(o.x2, 0, screen_width - 1);
    o.y2 = std::clamp(o.y2, 0, screen_height - 1);
  }
  o.colour = between(0, 40);
  o.empty_fill = o.kind == Kind::bar && between(0, 5) == 0;
  return o;
}

TEST(RasterFastPaths, DrawTheSamePixelsAsAPlainPerPixelReference) {
  const unsigned seed = 1905;
  std::mt19937 rng(seed);
  platform::reset_screen();
  Reference reference;
  for (int k = 0; k < 20000; ++k) {
    const Operation o = random_operation(rng);
    const std::uint8_t shown = static_cast<std::uint8_t>(o.colour & 15);
    const std::uint64_t generation = platform::frame_generation();
    reference.changed = false;
    if (o.kind == Kind::bar) {
      setfillstyle(o.empty_fill ? 0 : 1, static_cast<std::int16_t>(o.colour));
      bar(o.x1, o.y1, o.x2, o.y2);
      reference.bar(o.x1, o.y1, o.x2, o.y2, o.empty_fill ? 0 : shown);
    } else if (o.kind == Kind::rectangle) {
      setcolor(static_cast<std::int16_t>(o.colour));
      rectangle(o.x1, o.y1, o.x2, o.y2);
      reference.rectangle(o.x1, o.y1, o.x2, o.y2, shown);
    } else {
      setcolor(static_cast<std::int16_t>(o.colour));
      line(o.x1, o.y1, o.x2, o.y2);
      reference.line(o.x1, o.y1, o.x2, o.y2, shown);
    }
    ASSERT_EQ(reference.first_difference(), "")
        << "operation " << k << " (seed " << seed << "): " << describe(o);
    ASSERT_EQ(platform::frame_generation() - generation, reference.changed ? 1u : 0u)
        << "operation " << k << " (seed " << seed << "): " << describe(o);
  }
}

}  // namespace
