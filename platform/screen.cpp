#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "platform/font.h"

namespace platform {

const std::array<std::uint32_t, 16> palette_rgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace platform

namespace {

using platform::screen_height;
using platform::screen_width;

constexpr std::uint8_t background = 0;
constexpr std::int16_t empty_fill = 0;  // fills with the background colour
constexpr std::int16_t solid_fill = 1;
constexpr std::int16_t vga_driver = 9;
constexpr std::int16_t vga_hi_mode = 2;  // 640 x 480, 16 colours
constexpr const char* not_detected_text = "Graphics hardware not detected";

// What initgraph and reset_screen put back.
struct Settings {
  std::uint8_t drawing_colour = 15;
  std::uint8_t fill_colour = 15;
  std::int16_t fill_pattern = solid_fill;
};

platform::Framebuffer frame{};
Settings settings;
std::int16_t last_result = grOk;
std::string failure_message;  // grapherrormsg(grNotDetected) after a failed start, with its reason
// Never goes back, not even on reset_screen, so a device cannot mistake a new
// frame for one it has shown.
std::uint64_t generation = 0;
bool frame_changed = false;  // within the drawing call under way

std::uint8_t colour_index(std::int16_t colour) {
  return static_cast<std::uint8_t>(colour & 15);
}

struct Range {
  int from;
  int to;
};

// Corners may come in either order.
Range ordered(int a, int b) {
  return a <= b ? Range{a, b} : Range{b, a};
}

std::uint8_t fill_index() {
  return settings.fill_pattern == empty_fill ? background : settings.fill_colour;
}

// Runs one drawing call; the generation moves once if the call changed any pixel.
template <typename Draw>
void stroke(Draw draw) {
  frame_changed = false;
  draw();
  if (frame_changed) ++generation;
}

void plot(int x, int y, std::uint8_t colour) {
  if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
  std::uint8_t& pixel = frame[y * screen_width + x];
  if (pixel == colour) return;
  pixel = colour;
  frame_changed = true;
}

// Whether any of the count bytes from `first` is not `colour`, eight at a time.
bool any_differs(const std::uint8_t* first, int count, std::uint8_t colour) {
  const std::uint64_t all = 0x0101010101010101u * colour;
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, first + i, 8);
    if (word != all) return true;
  }
  for (; i < count; ++i)
    if (first[i] != colour) return true;
  return false;
}

// Writes `count` pixels from `first` on, `step` apart, and notes whether any
// changed: the per-pixel test of plot without its branch. A line is drawn
// as runs of two or three pixels, one call each, so the call itself cost a
// quarter of a redraw's edges until forced inline (pop1 of 109 edges,
// 62 -> 46 us).
[[gnu::always_inline]] inline void write_run(std::uint8_t* first, int count, int step,
                                             std::uint8_t colour) {
  if (step == 1 && count >= 64) {  // a long row: compared and filled a word at a time
    frame_changed = frame_changed || any_differs(first, count, colour);
    std::memset(first, colour, count);
    return;
  }
  unsigned differs = 0;
  for (std::uint8_t* p = first; count > 0; --count, p += step) {
    differs |= *p ^ colour;
    *p = colour;
  }
  frame_changed |= differs != 0;
}

std::uint8_t* pixel_at(int x, int y) {
  return &frame[y * screen_width + x];
}

// Clipping before the loop keeps a span of 65536 off-screen pixels cheap.
void horizontal_span(int y, int x_from, int x_to, std::uint8_t colour) {
  if (y < 0 || y >= screen_height) return;
  x_from = std::max(x_from, 0);
  x_to = std::min(x_to, screen_width - 1);
  if (x_from <= x_to) write_run(pixel_at(x_from, y), x_to - x_from + 1, 1, colour);
}

void vertical_span(int x, int y_from, int y_to, std::uint8_t colour) {
  if (x < 0 || x >= screen_width) return;
  y_from = std::max(y_from, 0);
  y_to = std::min(y_to, screen_height - 1);
  if (y_from <= y_to) write_run(pixel_at(x, y_from), y_to - y_from + 1, screen_width, colour);
}

void clear_frame() {
  if (std::all_of(frame.begin(), frame.end(), [](std::uint8_t p) { return p == background; })) {
    return;
  }
  frame.fill(background);
  frame_changed = true;
}

bool on_screen(int x, int y) {
  return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
}

// Bresenham over all octants. Starting always from the end with the smaller
// (x, y) makes a line and its reverse the same pixels.
//
// A line with both ends on the screen is drawn run by run. Every step of the
// loop below moves along the major axis, and while twice the error stays on
// one side of the major length only that axis moves; so the pixels come in
// runs of q + 2, q being the floor of t / (2 minor) for t = major - 2 minor at
// the start and R + 2 major - 4 minor after a run that left remainder R. The
// quotient and remainder are carried from run to run, one division per line.
// Lines that leave the screen take the step-by-step loop, clipped per pixel.
void draw_line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  if (std::pair(x2, y2) < std::pair(x1, y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1;
  const int dy = std::abs(y2 - y1);
  const int step_y = y1 <= y2 ? 1 : -1;
  if (on_screen(x1, y1) && on_screen(x2, y2)) {
    const bool x_major = dx >= dy;
    const int major = x_major ? dx : dy, minor = x_major ? dy : dx;
    const int along = x_major ? 1 : step_y * screen_width;
    const int across = x_major ? step_y * screen_width : 1;
    std::uint8_t* p = pixel_at(x1, y1);
    if (minor == 0) {
      write_run(p, major + 1, along, colour);
      return;
    }
    const int twice_minor = 2 * minor;
    const int whole = major / minor - 2, part = 2 * (major % minor);
    const int start = major - twice_minor;  // >= -minor
    int quotient = start < 0 ? -1 : start / twice_minor;
    int remainder = start - quotient * twice_minor;
    for (int left = major + 1; left > 0;) {
      const int run = std::min(quotient + 2, left);
      write_run(p, run, along, colour);
      left -= run;
      p += run * along + across;
      quotient = whole;
      remainder += part;
      if (remainder >= twice_minor) remainder -= twice_minor, ++quotient;
    }
    return;
  }
  int error = dx - dy;
  for (int x = x1, y = y1;;) {
    plot(x, y, colour);
    if (x == x2 && y == y2) return;
    const int twice = 2 * error;
    if (twice > -dy) {
      error -= dy;
      ++x;
    }
    if (twice < dx) {
      error += dx;
      y += step_y;
    }
  }
}

struct Offset {
  int dx;
  int dy;
};

// Outline offsets of the first quadrant (dx, dy >= 0); the other three
// quadrants are its mirror images.
using Quadrant = std::vector<Offset>;

// Midpoint circle: one octant, mirrored about the diagonal.
Quadrant circle_quadrant(int radius) {
  Quadrant points;
  int x = radius;
  int y = 0;
  int error = 1 - radius;
  while (x >= y) {
    points.push_back({x, y});
    points.push_back({y, x});
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
  return points;
}

// Midpoint ellipse in its two regions (x steps while the curve is flatter than
// 45 degrees, then y steps). Decision values are four times the ellipse
// function at the midpoint, so they stay integers; 64 bits hold them for any
// 16-bit radii.
Quadrant ellipse_quadrant(std::int64_t a, std::int64_t b) {
  Quadrant points;
  const std::int64_t a2 = a * a;
  const std::int64_t b2 = b * b;
  std::int64_t x = 0;
  std::int64_t y = b;
  std::int64_t decision = 4 * b2 - 4 * a2 * b + a2;
  while (b2 * x < a2 * y) {
    points.push_back({static_cast<int>(x), static_cast<int>(y)});
    const bool step_down = decision >= 0;
    decision += 4 * b2 * (2 * x + 3);
    if (step_down) {
      decision -= 8 * a2 * (y - 1);
      --y;
    }
    ++x;
  }
  decision = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * ((y - 1) * (y - 1) - b2);
  while (y >= 0) {
    points.push_back({static_cast<int>(x), static_cast<int>(y)});
    if (decision > 0) {
      decision += 4 * a2 * (3 - 2 * y);
    } else {
      decision += 8 * b2 * (x + 1) + 4 * a2 * (3 - 2 * y);
      ++x;
    }
    --y;
  }
  // A flat ellipse reaches the last row short of its tip: run on to (a, 0).
  for (int x_tip = points.back().dx + 1; x_tip <= a; ++x_tip) points.push_back({x_tip, 0});
  return points;
}

// Equal radii take the circle's own pixels, so a disc is a circle plus its
// inside. Every node is a circle of radius 17, drawn again on each redraw:
// the circles of small radii are worked out once; any other outline goes
// into `other`.
const Quadrant& outline_quadrant(int x_radius, int y_radius, Quadrant& other) {
  constexpr int kept = 64;
  static std::array<Quadrant, kept + 1> circles;  // each empty until first drawn
  if (x_radius != y_radius) return other = ellipse_quadrant(x_radius, y_radius);
  if (x_radius > kept) return other = circle_quadrant(x_radius);
  Quadrant& known = circles[x_radius];
  if (known.empty()) known = circle_quadrant(x_radius);
  return known;
}

void draw_outline(int x, int y, const Quadrant& quadrant, std::uint8_t colour) {
  for (const Offset& p : quadrant) {
    plot(x + p.dx, y + p.dy, colour);
    plot(x - p.dx, y + p.dy, colour);
    plot(x + p.dx, y - p.dy, colour);
    plot(x - p.dx, y - p.dy, colour);
  }
}

// Fills the pixels strictly inside the outline: on row dy, those nearer the
// centre than the outline's innermost pixel on that row.
void fill_inside(int x, int y, int x_radius, int y_radius, const Quadrant& quadrant,
                 std::uint8_t colour) {
  std::vector<int> innermost(y_radius + 1, x_radius);
  for (const Offset& p : quadrant) innermost[p.dy] = std::min(innermost[p.dy], p.dx);
  for (int dy = 0; dy <= y_radius; ++dy) {
    const int reach = innermost[dy] - 1;
    if (reach < 0) continue;
    horizontal_span(y + dy, x - reach, x + reach, colour);
    if (dy != 0) horizontal_span(y - dy, x - reach, x + reach, colour);
  }
}

void draw_glyph(int x, int y, const platform::Glyph& glyph, std::uint8_t colour) {
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (glyph[row] & (0x80 >> column)) plot(x + column, y + row, colour);
    }
  }
}

}  // namespace

namespace platform {

const Framebuffer& framebuffer() {
  return frame;
}

std::uint64_t frame_generation() {
  return generation;
}

void reset_screen() {
  stroke(clear_frame);
  settings = Settings{};
  last_result = grOk;
  failure_message.clear();
}

SavedScreen save_screen() {
  return {frame, settings.drawing_colour, settings.fill_colour, settings.fill_pattern};
}

void restore_screen(const SavedScreen& saved) {
  restore_screen_outside(saved, 0, 0, -1, -1);
  settings = {saved.drawing_colour, saved.fill_colour, saved.fill_pattern};
}

void restore_screen_outside(const SavedScreen& saved, int left, int top, int right, int bottom) {
  stroke([&] {
    for (int y = 0; y < screen_height; y++) {
      const bool row_inside = y >= top && y <= bottom;
      for (int x = 0; x < screen_width; x++)
        if (!row_inside || x < left || x > right) plot(x, y, saved.frame[y * screen_width + x]);
    }
  });
}

}  // namespace platform

void initgraph(std::int16_t* graphdriver, std::int16_t* graphmode, const char* /*pathtodriver*/) {
  const std::string reason = platform::active_device().start_graphics();
  if (!reason.empty()) {
    failure_message = std::string(not_detected_text) + " (" + reason + ")";
    last_result = grNotDetected;
    if (graphdriver != nullptr) *graphdriver = grNotDetected;
    return;
  }
  stroke(clear_frame);
  settings = Settings{};
  last_result = grOk;
  failure_message.clear();
  if (graphdriver != nullptr) *graphdriver = vga_driver;
  if (graphmode != nullptr) *graphmode = vga_hi_mode;
}

std::int16_t graphresult() {
  return std::exchange(last_result, grOk);
}

const char* grapherrormsg(std::int16_t errorcode) {
  switch (errorcode) {
    case grOk:
      return "No error";
    case grNotDetected:
      return failure_message.empty() ? not_detected_text : failure_message.c_str();
    default:
      return "Unknown graphics error";
  }
}

void setcolor(std::int16_t color) {
  settings.drawing_colour = colour_index(color);
}

std::int16_t getcolor() {
  return settings.drawing_colour;
}

// Every pattern but the empty one fills solid: the program asks for solid only.
void setfillstyle(std::int16_t pattern, std::int16_t color) {
  settings.fill_pattern = pattern;
  settings.fill_colour = colour_index(color);
}

void cleardevice() {
  stroke(clear_frame);
}

void putpixel(std::int16_t x, std::int16_t y, std::int16_t color) {
  stroke([&] { plot(x, y, colour_index(color)); });
}

std::int16_t getpixel(std::int16_t x, std::int16_t y) {
  if (x < 0 || x >= platform::screen_width || y < 0 || y >= platform::screen_height) {
    return background;
  }
  return frame[y * platform::screen_width + x];
}

void line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  stroke([&] { draw_line(x1, y1, x2, y2, settings.drawing_colour); });
}

void rectangle(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
  const Range xs = ordered(left, right);
  const Range ys = ordered(top, bottom);
  stroke([&] {
    horizontal_span(ys.from, xs.from, xs.to, settings.drawing_colour);
    horizontal_span(ys.to, xs.from, xs.to, settings.drawing_colour);
    vertical_span(xs.from, ys.from, ys.to, settings.drawing_colour);
    vertical_span(xs.to, ys.from, ys.to, settings.drawing_colour);
  });
}

void bar(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
  const Range xs = ordered(left, right);
  const Range ys = ordered(top, bottom);
  stroke([&] {
    for (int y = std::max(ys.from, 0); y <= std::min(ys.to, platform::screen_height - 1); ++y) {
      horizontal_span(y, xs.from, xs.to, fill_index());
    }
  });
}

void circle(std::int16_t x, std::int16_t y, std::int16_t radius) {
  if (radius < 0) return;
  Quadrant other;
  const Quadrant& quadrant = outline_quadrant(radius, radius, other);
  stroke([&] { draw_outline(x, y, quadrant, settings.drawing_colour); });
}

void fillellipse(std::int16_t x, std::int16_t y, std::int16_t xradius, std::int16_t yradius) {
  if (xradius < 0 || yradius < 0) return;
  Quadrant other;
  const Quadrant& quadrant = outline_quadrant(xradius, yradius, other);
  stroke([&] {
    fill_inside(x, y, xradius, yradius, quadrant, fill_index());
    draw_outline(x, y, quadrant, settings.drawing_colour);
  });
}

void outtextxy(std::int16_t x, std::int16_t y, const char* text) {
  if (text == nullptr) return;
  stroke([&] {
    // Characters that start past the right edge cannot show.
    for (int left = x; *text != '\0' && left < platform::screen_width; ++text, left += 8) {
      draw_glyph(left, y, platform::font8x8[static_cast<unsigned char>(*text)],
                 settings.drawing_colour);
    }
  });
}
