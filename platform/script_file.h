// Reading a script from a file, or from standard input for `-`, with the
// errors a user is shown: one line naming the file (platform/text_file.h),
// and for a line it cannot read `FILE:LINE: what is wrong`. A script file
// holds at most max_script_bytes: an hour's recording is a few megabytes.
#pragma once

#include <cstddef>
#include <string>

#include "platform/script.h"

namespace platform {

constexpr std::size_t max_script_bytes = 64 * 1024 * 1024;

// Returns an empty string and fills `script`, or the error line (no newline).
std::string read_script_file(const std::string& path, Script& script);

}  // namespace platform
