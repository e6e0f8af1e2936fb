// The window's icon: the program's own picture of four mutually joined nodes,
// coloured, cut from the frame data/icon.txt ends on while the program is
// built (tools/make_icon.cpp writes the data). Palette indices, top row first.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

constexpr int window_icon_side = 128;
extern const std::array<std::uint8_t, window_icon_side * window_icon_side> window_icon;

}  // namespace platform
