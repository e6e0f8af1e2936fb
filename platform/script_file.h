// Reading a script from a file, or from standard input for `-`, with the
// errors a user is shown: one line naming the file (platform/text_file.h),
// and for a line it cannot read `FILE:LINE: what is wrong`.
#pragma once

#include <string>

#include "platform/script.h"

namespace platform {

// Returns an empty string and fills `script`, or the error line (no newline).
std::string read_script_file(const std::string& path, Script& script);

}  // namespace platform
