// The open rectangles the drawing modes test points against.
#pragma once

#include <cstdint>

// Node centres and edge end points are taken only here: 1 < x < 639, 27 < y < 328.
inline bool en_region(std::int16_t x, std::int16_t y) {
  return x > 1 && x < 639 && y > 27 && y < 328;
}
