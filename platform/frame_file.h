// Writing the frame out: as a 640 x 480 RGB PNG, or as a dump of 480 lines of
// 640 lowercase hex digits (the palette index of each pixel, top row first);
// and any RGB or RGBA picture as a PNG (the icons cut from a frame). All are written
// atomically (platform/atomic_file.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/screen.h"

namespace platform {

// Pixels as 0xRRGGBB, top row first; with `alpha`, 0xAARRGGBB, AA 0 for
// transparent, written as an RGBA PNG.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  bool alpha = false;
};

// Each returns an empty string on success, else what went wrong.
std::string write_png(const Framebuffer& frame, const std::string& path);
std::string write_rgb_png(const RgbImage& image, const std::string& path);
std::string write_dump(const Framebuffer& frame, const std::string& path);

// What write_png writes, for a caller that prepares several files at once.
Fill png_of(const Framebuffer& frame);

// The dump text itself, for tests that compare frames.
std::string dump_text(const Framebuffer& frame);

}  // namespace platform
