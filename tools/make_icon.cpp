// make_icon DUMP LEFT TOP SIDE SIZE OUT.png
// make_icon DUMP LEFT TOP SIDE --source OUT.cpp
// Cuts the SIDE x SIDE square whose top left corner is (LEFT, TOP) out of a
// frame dump written by coloreador-replay --dump, and writes it scaled to SIZE
// x SIZE as a PNG with its white background transparent, or as it is, in
// palette indices, as the C++ source of
// platform::window_icon (platform/window_icon.h): the program's icons are
// drawn by the program itself.
//
// Scaling averages the source pixels under each icon pixel, weighted by the
// area they cover, so a whole-number enlargement repeats pixels exactly and a
// reduction keeps thin lines as grey rather than dropping them. Built for the
// build only; never installed. Exit 0 on success, 2 on bad usage or input, 1
// when the PNG cannot be written.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/frame_file.h"

namespace {

struct Square {
  int left = 0, top = 0, side = 0;
};

constexpr int background = 15;  // the drawing area's white

bool read_dump(const std::string& path, platform::Framebuffer& frame) {
  std::ifstream file(path);
  std::string row;
  for (int y = 0; y < platform::screen_height; y++) {
    if (!std::getline(file, row) || row.size() != platform::screen_width) return false;
    for (int x = 0; x < platform::screen_width; x++) {
      const char digit = row[x];
      const int index = digit >= '0' && digit <= '9'   ? digit - '0'
                        : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                                                       : -1;
      if (index < 0) return false;
      frame[y * platform::screen_width + x] = static_cast<std::uint8_t>(index);
    }
  }
  return true;
}

// How much of icon pixel `out` (of `size`) the source pixel `in` (of `side`)
// covers, in units of 1 / (side * size) of a source pixel's width.
int overlap(int in, int out, int side, int size) {
  const int from = std::max(in * size, out * side);
  const int to = std::min((in + 1) * size, (out + 1) * side);
  return std::max(0, to - from);
}

// The white of the drawing area is the icon's background: transparent. An
// icon pixel's colour is the mean of the opaque source pixels under it, and
// its opacity the share of them.
platform::RgbImage scale(const platform::Framebuffer& frame, Square square, int size) {
  platform::RgbImage icon{size, size, {}, true};
  for (int oy = 0; oy < size; oy++) {
    for (int ox = 0; ox < size; ox++) {
      long sum[3] = {0, 0, 0};
      long area = 0, opaque = 0;
      // Only the source pixels an icon pixel can reach: ox * side / size onwards.
      for (int sy = oy * square.side / size; sy < square.side; sy++) {
        const int wy = overlap(sy, oy, square.side, size);
        if (wy == 0) break;
        for (int sx = ox * square.side / size; sx < square.side; sx++) {
          const int wx = overlap(sx, ox, square.side, size);
          if (wx == 0) break;
          const int index =
              frame[(square.top + sy) * platform::screen_width + square.left + sx] & 15;
          const long weight = static_cast<long>(wx) * wy;
          area += weight;
          if (index == background) continue;
          const std::uint32_t rgb = platform::palette_rgb[index];
          for (int c = 0; c < 3; c++)
            sum[c] += static_cast<long>((rgb >> (16 - 8 * c)) & 0xFF) * weight;
          opaque += weight;
        }
      }
      std::uint32_t pixel = static_cast<std::uint32_t>((opaque * 255 + area / 2) / area) << 24;
      for (int c = 0; c < 3 && opaque > 0; c++)
        pixel |= static_cast<std::uint32_t>((sum[c] + opaque / 2) / opaque) << (16 - 8 * c);
      icon.pixels.push_back(pixel);
    }
  }
  return icon;
}

std::string write_source(const platform::Framebuffer& frame, Square square,
                         const std::string& path) {
  std::ofstream file(path);
  file << "// Made by tools/make_icon.cpp from the frame data/icon.txt ends on.\n"
          "#include \"platform/window_icon.h\"\n\n"
          "namespace platform {\n\n"
          "const std::array<std::uint8_t, window_icon_side * window_icon_side> window_icon = {\n";
  for (int y = 0; y < square.side; y++) {
    for (int x = 0; x < square.side; x++)
      file << int{frame[(square.top + y) * platform::screen_width + square.left + x]} << ",";
    file << "\n";
  }
  file << "};\n\n}  // namespace platform\n";
  file.close();
  return file ? "" : "cannot write the source";
}

bool parse_int(const char* text, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < 0 || parsed > 4096) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Square square;
  int size = 0;
  const bool source = argc == 7 && std::string(argv[5]) == "--source";
  if (argc != 7 || !parse_int(argv[2], square.left) || !parse_int(argv[3], square.top) ||
      !parse_int(argv[4], square.side) || (!source && !parse_int(argv[5], size)) ||
      square.side == 0 || (!source && size == 0) ||
      square.left + square.side > platform::screen_width ||
      square.top + square.side > platform::screen_height) {
    std::cerr << "usage: make_icon DUMP LEFT TOP SIDE SIZE OUT.png\n"
                 "       make_icon DUMP LEFT TOP SIDE --source OUT.cpp\n"
                 "(the square inside the frame)\n";
    return 2;
  }
  platform::Framebuffer frame{};
  if (!read_dump(argv[1], frame)) {
    std::cerr << argv[1] << ": not a frame dump of 480 lines of 640 hex digits\n";
    return 2;
  }
  const std::string problem = source ? write_source(frame, square, argv[6])
                                     : platform::write_rgb_png(scale(frame, square, size), argv[6]);
  if (!problem.empty()) {
    std::cerr << argv[6] << ": " << problem << "\n";
    return 1;
  }
  return 0;
}
