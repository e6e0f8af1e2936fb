// Reading a whole input as text, from a file or, for the name `-`, from
// standard input, with the error a user is shown: one line naming the input.
#pragma once

#include <string>

namespace platform {

// How errors name an input: the path, or <stdin> for `-`.
std::string input_name(const std::string& path);

// Returns an empty string and fills `text`, or the error line (no newline):
// "NAME: is a directory" or "NAME: cannot read it: REASON".
std::string read_text(const std::string& path, std::string& text);

}  // namespace platform
