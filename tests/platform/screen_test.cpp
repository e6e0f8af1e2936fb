// The raster layer on small pictures, exact to the pixel: each picture is
// drawn as rows of one character a pixel, '.' for colour 0 and a hex digit for
// any other colour.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "platform/font.h"
#include "tests/support/harness.h"

namespace {

using platform::screen_height;
using platform::screen_width;

constexpr std::int16_t white = 15;

// A display that starts, or refuses to with `refusal`.
class FakeDevice : public platform::Device {
 public:
  // An empty refusal tells the caller that the display started; any other text is the reason it
  // did not.
  std::string start_graphics() override {
    ++starts;
    return refusal;
  }
  platform::MouseReading read_mouse() override { return {}; }
  bool key_waiting() override { return false; }
  int wait_key() override { return ' '; }
  void pause(int) override {}

  std::string refusal;
  // SetUp already starts the device once, so a test that calls start() again sees 2 here.
  int starts = 0;
};

// The rectangle (x0, y0)-(x1, y1), corners included, one line a row, with a
// leading line break so that it lines up with the raw strings below.
std::string picture(int x0, int y0, int x1, int y1) {
  std::string rows = "\n";
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const int colour = getpixel(x, y);
      // The colour indexes the digit string directly, so it must lie in 0 to 15: 10 shows as 'a'
      // and 15 as 'f'.
      rows += colour == 0 ? '.' : "0123456789abcdef"[colour];
    }
    rows += '\n';
  }
  return rows;
}

using Pixels = std::set<std::pair<int, int>>;

// Every pixel of the frame whose colour passes `keep`.
template <typename Keep>
Pixels pixels_where(Keep keep) {
  Pixels found;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      if (keep(getpixel(x, y))) found.insert({x, y});
    }
  }
  return found;
}

Pixels pixels_of(int colour) {
  return pixels_where([colour](int c) { return c == colour; });
}

Pixels lit_pixels() {
  return pixels_where([](int c) { return c != 0; });
}

// Pixels that the move takes off the frame are dropped, which makes the result the exact picture
// that clipped drawing has to give.
Pixels shifted(const Pixels& pixels, int dx, int dy) {
  Pixels moved;
  for (auto [x, y] : pixels) {
    const int mx = x + dx, my = y + dy;
    if (mx >= 0 && mx < screen_width && my >= 0 && my < screen_height) moved.insert({mx, my});
  }
  return moved;
}

// What is enclosed by `outline`: the pixels off it that cannot get out of its
// bounding box in steps of one row or one column (an 8-connected outline stops
// such steps).
Pixels enclosed_by(const Pixels& outline) {
  // The bounds start inside out, so the first pixel sets all four. With an empty outline they stay
  // that way: the first reach is refused, the last loops do not run and the result is empty.
  int left = screen_width, right = -1, top = screen_height, bottom = -1;
  for (auto [x, y] : outline) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  Pixels outside;
  std::vector<std::pair<int, int>> pending;
  // The flood may use a margin one pixel wide around the bounding box, so it can pass round an
  // outline that touches the box on all sides. The insert doubles as the visited mark: a pixel is
  // queued only the first time it is reached, which is what ends the loop.
  auto reach = [&](int x, int y) {
    if (x < left - 1 || x > right + 1 || y < top - 1 || y > bottom + 1) return;
    if (outline.count({x, y}) || !outside.insert({x, y}).second) return;
    pending.push_back({x, y});
  };
  // The margin's corner lies outside the box, so it cannot be on the outline and is a sure place
  // to start.
  reach(left - 1, top - 1);
  while (!pending.empty()) {
    auto [x, y] = pending.back();
    pending.pop_back();
    reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
  }
  Pixels inside;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (!outside.count({x, y}) && !outline.count({x, y})) inside.insert({x, y});
    }
  }
  return inside;
}

// Counts the eight pixels around (x, y), diagonals included but not the pixel itself. Positions
// off the frame are simply not in the set and count as unlit.
int lit_neighbours(const Pixels& pixels, int x, int y) {
  int count = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx != 0 || dy != 0) && pixels.count({x + dx, y + dy})) ++count;
    }
  }
  return count;
}

class Screen : public ::testing::Test {
 protected:
  // The raster layer's state outlives a test, so it is reset before anything else. The device must
  // be in place before start(), because initgraph asks it whether graphics can start.
  void SetUp() override {
    platform::reset_screen();
    platform::use_device(&device_);
    start();
  }
  // The device is a member of the fixture and dies with it, so the layer must let go of the
  // pointer first.
  void TearDown() override { platform::use_device(nullptr); }

  // Passes zeros and keeps what initgraph writes back over them. Returning graphresult() also uses
  // up the result code, so a second call after a failed start gives grOk.
  std::int16_t start() {
    std::int16_t driver = 0, mode = 0;
    initgraph(&driver, &mode, "");
    driver_ = driver;
    mode_ = mode;
    return graphresult();
  }

  FakeDevice device_;
  std::int16_t driver_ = 0;
  std::int16_t mode_ = 0;
};

struct Segment {
  const char* name;
  int x1, y1, x2, y2;
};

// The ties are the hard cases. From (0, 0) to (8, 4) the true height at x = 1 is 0.5, equally near
// two pixels, so rounding that depends on the direction of travel would give two different sets.
TEST_F(Screen, LineGivesTheSamePixelsInEitherDirectionOnePerStepBothEndsIncluded) {
  const Segment segments[] = {
      {"point", 5, 5, 5, 5},           {"horizontal", 3, 4, 20, 4},
      {"vertical", 7, 2, 7, 30},       {"diagonal down", 2, 2, 12, 12},
      {"diagonal up", 2, 12, 12, 2},   {"shallow down", 1, 1, 30, 7},
      {"shallow up", 1, 9, 30, 2},     {"steep down", 4, 1, 9, 29},
      {"steep up", 4, 29, 9, 1},       {"slope one half, ties", 0, 0, 8, 4},
      {"slope two, ties", 0, 0, 4, 8}, {"slope minus one half, ties", 0, 4, 8, 0},
  };
  for (const Segment& s : segments) {
    SCOPED_TRACE(s.name);
    cleardevice();
    line(s.x1, s.y1, s.x2, s.y2);
    const Pixels forward = lit_pixels();
    cleardevice();
    line(s.x2, s.y2, s.x1, s.y1);
    EXPECT_EQ(lit_pixels(), forward);
    EXPECT_TRUE(forward.count({s.x1, s.y1}));
    EXPECT_TRUE(forward.count({s.x2, s.y2}));
    // The longer axis sets the number of steps: (1, 1)-(30, 7) has max(29, 6) = 29 steps and so 30
    // pixels. A greater count means doubled pixels at the bends, a smaller one means gaps.
    const int steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
    EXPECT_EQ(forward.size(), static_cast<std::size_t>(steps + 1));
  }
}

struct LinePicture {
  const char* name;
  int x1, y1, x2, y2;
  const char* expected;  // the rectangle (10, 10)-(16, 13)
};

// The sloped pictures follow from rounding the true position. For y = x / 3 the offsets 0 to 6
// round to 0, 0, 1, 1, 1, 2, 2, which gives runs of two, three and two pixels.
TEST_F(Screen, LineFollowsTheNearestPixelsInTheDrawingColour) {
  const LinePicture cases[] = {
      {"horizontal", 11, 11, 15, 11, R"(
.......
.eeeee.
.......
.......
)"},
      {"vertical", 12, 10, 12, 12, R"(
..e....
..e....
..e....
.......
)"},
      {"diagonal", 10, 10, 13, 13, R"(
e......
.e.....
..e....
...e...
)"},
      {"shallow, y = x / 3", 10, 10, 16, 12, R"(
ee.....
..eee..
.....ee
.......
)"},
      {"steep, rising to the right", 10, 13, 12, 10, R"(
..e....
.e.....
.e.....
e......
)"},
  };
  setcolor(14);
  for (const LinePicture& c : cases) {
    SCOPED_TRACE(c.name);
    cleardevice();
    line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(picture(10, 10, 16, 13), c.expected);
  }
}

// The drawing colour, single pixels and the fill colour are each checked, since each takes its
// number through a different call.
TEST_F(Screen, ColourNumbersAreShownModuloSixteen) {
  setcolor(17);
  EXPECT_EQ(getcolor(), 1);
  line(0, 0, 3, 0);
  EXPECT_EQ(getpixel(3, 0), 1);

  putpixel(5, 5, 17);
  EXPECT_EQ(getpixel(5, 5), 1);
  // Minus one must wrap to 15, as its low four bits do; the remainder operator of C++ would leave
  // it at -1.
  putpixel(6, 5, -1);
  EXPECT_EQ(getpixel(6, 5), 15);

  setfillstyle(1, 18);
  bar(10, 10, 11, 11);
  EXPECT_EQ(getpixel(11, 11), 2);
}

// Each offset across takes the nearest whole height. For radius 3, offset 1 gives the root of 8,
// about 2.83, drawn at 3, and offset 2 gives the root of 5, about 2.24, drawn at 2. For radius 5,
// offset 2 still rounds up to 5, so the flat top is five pixels wide.
TEST_F(Screen, CircleIsTheMidpointCircle) {
  setcolor(3);
  circle(10, 10, 3);
  EXPECT_EQ(picture(6, 6, 14, 14), R"(
.........
...333...
..3...3..
.3.....3.
.3.....3.
.3.....3.
..3...3..
...333...
.........
)");
  cleardevice();
  circle(10, 10, 5);
  EXPECT_EQ(picture(4, 4, 16, 16), R"(
.............
....33333....
...3.....3...
..3.......3..
.3.........3.
.3.........3.
.3.........3.
.3.........3.
.3.........3.
..3.......3..
...3.....3...
....33333....
.............
)");
}

TEST_F(Screen, NodeCircleIsThinSymmetricAndOnItsRadius) {
  constexpr int cx = 100, cy = 90, r = 17;
  circle(cx, cy, r);
  const Pixels outline = lit_pixels();
  ASSERT_FALSE(outline.empty());
  for (auto [x, y] : outline) {
    const int dx = x - cx, dy = y - cy;
    SCOPED_TRACE(::testing::Message() << "offset (" << dx << ", " << dy << ")");
    // A thin closed curve: each pixel touches exactly the two next to it.
    EXPECT_EQ(lit_neighbours(outline, x, y), 2);
    // Left-right, up-down and the swap of the two axes together generate all eight symmetries of a
    // circle, so checking these three for each pixel is enough.
    for (auto [mx, my] : {std::pair{-dx, dy}, {dx, -dy}, {dy, dx}}) {
      EXPECT_TRUE(outline.count({cx + mx, cy + my})) << "mirror (" << mx << ", " << my << ")";
    }
    // No pixel centre may be more than half a pixel from the true circle.
    EXPECT_NEAR(std::hypot(dx, dy), r, 0.5);
  }
  EXPECT_TRUE(outline.count({cx + r, cy}));
  EXPECT_TRUE(outline.count({cx, cy - r}));
}

TEST_F(Screen, DiscIsOutlinedInTheDrawingColourAndFilledInTheFillColour) {
  // The ground is painted in a third colour first, so that a pixel wrongly touched outside the
  // disc shows up in the picture.
  setfillstyle(1, 9);
  bar(0, 0, 20, 20);
  setcolor(4);
  setfillstyle(1, 2);
  fillellipse(10, 10, 3, 3);
  EXPECT_EQ(picture(6, 6, 14, 14), R"(
999999999
999444999
994222499
942222249
942222249
942222249
994222499
999444999
999999999
)");
}

// The outline comes from circle() itself, so the two calls are held to the same pixels at each
// radius. Outline and fill need different colours, neither of them 0, to be told apart from each
// other and from the blank screen.
TEST_F(Screen, DiscOfEqualRadiiIsTheCirclePlusEverythingItEncloses) {
  for (int r : {0, 1, 2, 3, 4, 11, 17, 40}) {
    SCOPED_TRACE(::testing::Message() << "radius " << r);
    cleardevice();
    setcolor(white);
    circle(200, 200, r);
    const Pixels outline = lit_pixels();
    cleardevice();
    setcolor(5);
    setfillstyle(1, 6);
    fillellipse(200, 200, r, r);
    EXPECT_EQ(pixels_of(5), outline);
    // Equality works both ways: a hole in the filling and a pixel spilt outside the outline both
    // fail.
    EXPECT_EQ(pixels_of(6), enclosed_by(outline));
  }
}

// The radii include flat ellipses such as 12, 0 and 0, 5, which shrink to a straight run with
// nothing enclosed, and very thin ones such as 30, 1, where opposite sides of the outline lie
// close together.
TEST_F(Screen, EllipseReachesItsRadiiAndFillsWhatItEncloses) {
  const std::pair<int, int> radii[] = {{8, 4}, {2, 6}, {30, 1}, {1, 30}, {12, 0}, {0, 5}, {25, 17}};
  constexpr int cx = 300, cy = 200;
  for (auto [rx, ry] : radii) {
    SCOPED_TRACE(::testing::Message() << "radii " << rx << ", " << ry);
    cleardevice();
    setcolor(5);
    setfillstyle(1, 6);
    fillellipse(cx, cy, rx, ry);
    const Pixels outline = pixels_of(5);
    EXPECT_EQ(pixels_of(6), enclosed_by(outline));
    for (auto [x, y] : outline) {
      // Reflection about the centre turns x into 2 * cx - x: with cx = 300, the pixel at 308 needs
      // its partner at 292.
      EXPECT_TRUE(outline.count({2 * cx - x, y}) && outline.count({x, 2 * cy - y}))
          << "mirror of (" << x << ", " << y << ")";
      // The end of a flat ellipse has a single neighbour, so the exact two asked of a round node
      // circle would be too strict here.
      EXPECT_GE(lit_neighbours(outline, x, y), rx == 0 && ry == 0 ? 0 : 1);
    }
    for (auto [x, y] : {std::pair{cx + rx, cy}, {cx - rx, cy}, {cx, cy + ry}, {cx, cy - ry}}) {
      EXPECT_TRUE(outline.count({x, y})) << "tip (" << x << ", " << y << ")";
    }
    // One pixel past the right and the top tip must be free; the mirror check above carries this
    // over to the left and the bottom.
    EXPECT_FALSE(outline.count({cx + rx + 1, cy}));
    EXPECT_FALSE(outline.count({cx, cy - ry - 1}));
  }
}

// All four orders must give the same 4 by 3 block, columns 2 to 5 and rows 1 to 3. The drawing
// colour is set to 4 so that an outline, if one were drawn, would show as '4'.
TEST_F(Screen, BarFillsBothCornersInAnyOrderWithNoOutline) {
  const std::array<int, 4> corners[] = {{2, 1, 5, 3}, {5, 1, 2, 3}, {2, 3, 5, 1}, {5, 3, 2, 1}};
  setcolor(4);
  setfillstyle(1, 10);
  for (const auto& c : corners) {
    SCOPED_TRACE(::testing::Message() << c[0] << ", " << c[1] << ", " << c[2] << ", " << c[3]);
    cleardevice();
    bar(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(picture(0, 0, 7, 4), R"(
........
..aaaa..
..aaaa..
..aaaa..
........
)");
  }
}

TEST_F(Screen, EmptyFillPatternFillsWithTheBackground) {
  setfillstyle(1, 10);
  bar(0, 0, 9, 9);
  // Pattern 0 ignores the fill colour given with it and paints colour 0, so the second bar cuts a
  // hole in the first instead of leaving it as it was.
  setfillstyle(0, 10);
  bar(3, 3, 5, 5);
  EXPECT_EQ(getpixel(4, 4), 0);
  EXPECT_EQ(getpixel(2, 2), 10);
}

TEST_F(Screen, RectangleOutlinesInTheDrawingColourAndLeavesTheInside) {
  setfillstyle(1, 1);
  bar(0, 0, 8, 5);
  setcolor(12);
  // The corners are given bottom right first, so this also checks that their order does not
  // matter.
  rectangle(7, 4, 1, 1);
  EXPECT_EQ(picture(0, 0, 8, 5), R"(
111111111
1ccccccc1
1c11111c1
1c11111c1
1ccccccc1
111111111
)");
}

TEST_F(Screen, TextDrawsOnlyTheGlyphsSetBitsFromItsTopLeftCorner) {
  setfillstyle(1, 1);
  // The ground must show through the clear bits of the glyphs, which a blank screen could not
  // prove.
  bar(0, 0, 40, 20);
  setcolor(14);
  outtextxy(3, 2, "Fg");
  EXPECT_EQ(harness::fallo_de_texto(3, 2, "Fg", 14, 1), "");
  // The window holds the whole 8 by 8 cell of 'F', columns 3 to 10 and rows 2 to 9, with a margin
  // on three sides. The 'g' starts at column 11, just outside it.
  EXPECT_EQ(picture(2, 1, 10, 10), R"(
111111111
1eeeeeee1
11ee111e1
11ee1e111
11eeee111
11ee1e111
11ee11111
1eeee1111
111111111
111111111
)");
}

// Clipping must not alter the pixels that remain. A line cut at the edge and drawn afresh from the
// cut could round differently, and comparing with the shifted whole shape catches that.
TEST_F(Screen, ClippedDrawingShowsExactlyTheOnScreenPartOfTheShape) {
  struct Shape {
    const char* name;
    std::function<void(int, int)> draw;  // at a reference point
  };
  const Shape shapes[] = {
      {"line", [](int x, int y) { line(x - 6, y - 2, x + 5, y + 3); }},
      {"rectangle", [](int x, int y) { rectangle(x - 4, y - 3, x + 4, y + 3); }},
      {"bar", [](int x, int y) { bar(x - 4, y - 3, x + 4, y + 3); }},
      {"circle", [](int x, int y) { circle(x, y, 17); }},
      {"disc", [](int x, int y) { fillellipse(x, y, 17, 17); }},
      {"ellipse", [](int x, int y) { fillellipse(x, y, 9, 5); }},
      {"text", [](int x, int y) { outtextxy(x - 12, y - 4, "Hola"); }},
  };
  // Reference points a few pixels inside and outside each of the four edges, then two at opposite
  // corners, where a shape is cut on two sides at once.
  const std::pair<int, int> near_edges[] = {
      {-3, 200}, {2, 240},   {637, 100}, {645, 100}, {320, -4},
      {320, 1},  {300, 476}, {300, 484}, {-2, -1},   {639, 479},
  };
  setcolor(13);
  setfillstyle(1, 11);
  for (const Shape& shape : shapes) {
    cleardevice();
    // Here, at the middle of the frame, none of the shapes reaches an edge, so this is the uncut
    // picture.
    shape.draw(320, 240);
    const Pixels whole = lit_pixels();
    for (auto [x, y] : near_edges) {
      SCOPED_TRACE(::testing::Message() << shape.name << " at (" << x << ", " << y << ")");
      cleardevice();
      shape.draw(x, y);
      // For the circle at (-3, 200) the shift is (-323, -40): its rightmost pixel moves from 337
      // to 14, while its leftmost goes from 303 to -20 and is dropped.
      EXPECT_EQ(lit_pixels(), shifted(whole, x - 320, y - 240));
    }
  }
}

TEST_F(Screen, WildCoordinatesStayInsideTheFrame) {
  // The distance from lo to hi is 65535, which does not fit in 16 bits, so spans must be worked
  // out in a wider type.
  constexpr std::int16_t lo = INT16_MIN, hi = INT16_MAX;
  setcolor(white);
  setfillstyle(1, 3);
  rectangle(lo, lo, hi, hi);
  circle(0, 0, hi);
  // Centre -32768 plus radius 32767 is -1, so the circle ends one column short of the frame; an
  // error of one would light pixels.
  circle(lo, hi, hi);
  fillellipse(hi, lo, hi, hi);
  fillellipse(lo, lo, hi, 1);
  // The centre is on the frame, so only the negative radius keeps this and the next call from
  // drawing.
  circle(10, 10, -5);
  fillellipse(10, 10, -3, 4);
  outtextxy(hi, hi, "Hola");
  outtextxy(lo, lo, "Hola");
  putpixel(lo, hi, 7);
  putpixel(hi, lo, 7);
  EXPECT_TRUE(lit_pixels().empty());
  // Reading off the frame gives 0 instead of touching memory outside it.
  EXPECT_EQ(getpixel(lo, lo), 0);
  EXPECT_EQ(getpixel(hi, hi), 0);

  // The line has slope one and passes through (0, 0), so it lights one pixel in each of the 480
  // rows and leaves at the bottom, not at the right edge.
  line(lo, lo, hi, hi);
  const Pixels diagonal = lit_pixels();
  EXPECT_EQ(diagonal.size(), static_cast<std::size_t>(screen_height));
  EXPECT_TRUE(diagonal.count({0, 0}) && diagonal.count({479, 479}));

  // The corners are reversed as well as far outside, and the bar must still cover the whole frame,
  // diagonal included.
  bar(hi, hi, lo, lo);
  EXPECT_EQ(pixels_of(3).size(), static_cast<std::size_t>(screen_width * screen_height));
}

TEST_F(Screen, InitgraphStartsAfreshWithABlackScreenAndTheDefaultColours) {
  // SetUp passed zeros for both, so these values were written by initgraph.
  EXPECT_EQ(driver_, 9);
  EXPECT_EQ(mode_, 2);
  setcolor(3);
  setfillstyle(1, 4);
  bar(0, 0, 50, 50);
  line(60, 0, 60, 50);

  EXPECT_EQ(start(), grOk);
  EXPECT_EQ(device_.starts, 2);
  EXPECT_TRUE(lit_pixels().empty());
  EXPECT_EQ(getcolor(), white);
  // Neither colour is set after the restart, so both rows of 'f' come from the defaults: a solid
  // fill and a drawing colour, both 15.
  bar(0, 0, 1, 0);
  line(0, 1, 1, 1);
  EXPECT_EQ(picture(0, 0, 2, 2), R"(
ff.
ff.
...
)");
}

TEST_F(Screen, FailedStartGivesNotDetectedOnceWithTheDevicesReason) {
  device_.refusal = "no display";
  std::int16_t driver = 0, mode = 0;
  initgraph(&driver, &mode, "");
  // A failed start reports through the driver variable as well as through graphresult().
  EXPECT_EQ(driver, grNotDetected);
  EXPECT_EQ(graphresult(), grNotDetected);
  // Reading the result clears it, but the device's reason stays in the message checked below until
  // a later start succeeds.
  EXPECT_EQ(graphresult(), grOk);
  EXPECT_STREQ(grapherrormsg(grNotDetected), "Graphics hardware not detected (no display)");
  EXPECT_STREQ(grapherrormsg(grOk), "No error");

  device_.refusal.clear();
  EXPECT_EQ(start(), grOk);
  EXPECT_STREQ(grapherrormsg(grNotDetected), "Graphics hardware not detected");
}

TEST_F(Screen, CleardeviceBlanksTheFrameAndKeepsTheColours) {
  setcolor(6);
  setfillstyle(1, 9);
  bar(0, 0, 639, 479);
  cleardevice();
  EXPECT_TRUE(lit_pixels().empty());
  EXPECT_EQ(getcolor(), 6);
  // The fill colour has no getter here, so it is read back by filling one pixel.
  bar(0, 0, 0, 0);
  EXPECT_EQ(getpixel(0, 0), 9);
}

TEST_F(Screen, ResetScreenReturnsToThePowerOnState) {
  setcolor(6);
  setfillstyle(1, 9);
  bar(0, 0, 10, 10);
  // The failed start leaves its reason in the error message, which the reset has to drop along
  // with the picture and the colours.
  device_.refusal = "gone";
  start();
  platform::reset_screen();
  EXPECT_TRUE(lit_pixels().empty());
  EXPECT_EQ(getcolor(), white);
  EXPECT_EQ(graphresult(), grOk);
  EXPECT_STREQ(grapherrormsg(grNotDetected), "Graphics hardware not detected");
  bar(0, 0, 0, 0);
  EXPECT_EQ(getpixel(0, 0), white);
}

TEST_F(Screen, FrameGenerationGrowsOnEveryChangeToTheFrameAndOnlyThen) {
  std::uint64_t seen = platform::frame_generation();
  // Each call compares with the count seen by the call before and moves the mark on, so it answers
  // only for what was drawn in between.
  auto changed = [&] {
    const std::uint64_t now = platform::frame_generation();
    const bool grew = now > seen;
    seen = now;
    return grew;
  };
  putpixel(1, 1, 5);
  EXPECT_TRUE(changed());
  // None of these five calls alters a pixel: the same colour again, a read, a colour setting, a
  // line wholly off the frame, and a space, whose glyph has no set bits.
  putpixel(1, 1, 5);
  getpixel(1, 1);
  setcolor(2);
  line(-10, -10, -5, -5);
  outtextxy(3, 3, " ");
  EXPECT_FALSE(changed()) << "nothing on the frame moved";
  circle(50, 50, 17);
  EXPECT_TRUE(changed());
  cleardevice();
  EXPECT_TRUE(changed());
  // The frame is already blank, so clearing it again is no change.
  cleardevice();
  EXPECT_FALSE(changed());
  putpixel(2, 2, 1);
  // The answer is thrown away on purpose: the call moves the mark past the pixel just drawn, so
  // that the next check sees the reset alone.
  changed();
  platform::reset_screen();
  EXPECT_TRUE(changed()) << "a reset never takes the count back";
}

// The glyph table as rows of '#' and '.'.
std::string glyph_art(const platform::Glyph& glyph) {
  std::string rows = "\n";
  for (std::uint8_t bits : glyph) {
    // The highest bit is the leftmost column: 0xFE comes out as "#######.".
    for (int column = 0; column < 8; ++column) rows += bits & (0x80 >> column) ? '#' : '.';
    rows += '\n';
  }
  return rows;
}

TEST(Font, PrintableAsciiHasDistinctGlyphsAndABlankSpace) {
  EXPECT_EQ(platform::font8x8[' '], platform::Glyph{});
  for (int c = 0x21; c <= 0x7E; ++c) {
    SCOPED_TRACE(::testing::Message() << "character '" << static_cast<char>(c) << "'");
    EXPECT_NE(platform::font8x8[c], platform::Glyph{});
    // Comparing with the codes below c alone meets each pair once, and starting at 0x20 brings the
    // space in.
    for (int other = 0x20; other < c; ++other) {
      EXPECT_NE(platform::font8x8[c], platform::font8x8[other])
          << "same as 0x" << std::hex << other;
    }
  }
  EXPECT_EQ(glyph_art(platform::font8x8['F']), R"(
#######.
.##...#.
.##.#...
.####...
.##.#...
.##.....
####....
........
)");
}

// The mark has only the top two rows to itself. The six rows below must be those of the plain
// letter, so a change to a base glyph has to be made in its accented forms too.
TEST(Font, AccentedLettersAreTheirBaseLetterUnderAMark) {
  const std::pair<int, char> letters[] = {
      {0xE1, 'a'}, {0xE9, 'e'}, {0xF3, 'o'}, {0xFA, 'u'}, {0xFC, 'u'}};
  for (auto [code, base] : letters) {
    SCOPED_TRACE(::testing::Message()
                 << "code point 0x" << std::hex << code << " over '" << base << "'");
    const platform::Glyph& accented = platform::font8x8[code];
    // Plain char may be signed, so it is converted before it serves as an index.
    const platform::Glyph& plain = platform::font8x8[static_cast<unsigned char>(base)];
    EXPECT_TRUE(accented[0] != 0 || accented[1] != 0);
    for (int row = 2; row < 8; ++row) EXPECT_EQ(accented[row], plain[row]) << "row " << row;
  }
}

TEST(Font, CodePointsTheFontLacksAreBlank) {
  // The codes sit at the borders of the blank ranges: 0x1F is just before the space, and 0x7F and
  // 0x80 follow the last printable ASCII character.
  for (int code : {0x00, 0x01, 0x1F, 0x7F, 0x80, 0x9F}) {
    EXPECT_EQ(platform::font8x8[code], platform::Glyph{}) << "code point 0x" << std::hex << code;
  }
}

}  // namespace
