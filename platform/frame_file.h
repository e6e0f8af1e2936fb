// Writing the frame out: as a 640 x 480 RGB PNG, or as a dump of 480 lines of
// 640 lowercase hex digits (the palette index of each pixel, top row first).
// Both are written atomically (platform/atomic_file.h).
#pragma once

#include <string>

#include "platform/screen.h"

namespace platform {

// Each returns an empty string on success, else what went wrong.
std::string write_png(const Framebuffer& frame, const std::string& path);
std::string write_dump(const Framebuffer& frame, const std::string& path);

// The dump text itself, for tests that compare frames.
std::string dump_text(const Framebuffer& frame);

}  // namespace platform
