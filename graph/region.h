// The open rectangles the drawing modes test points against, and a point of
// the screen.
#pragma once

#include <cstdint>

struct Punto {
  std::int16_t x, y;
  bool operator==(const Punto&) const = default;
};

// Node centres and edge end points are taken only here: 1 < x < 639, 27 < y < 328.
inline bool en_region(std::int16_t x, std::int16_t y) {
  return x > 1 && x < 639 && y > 27 && y < 328;
}
