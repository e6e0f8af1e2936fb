// Reading a whole input as text, from a file or, for the name `-`, from
// standard input, with the error a user is shown: one line naming the input.
// An input is read up to a bound of the caller's, so that an endless one
// (/dev/zero) is refused instead of filling the memory; a UTF-8 byte-order
// mark at its start is not part of the text.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// How errors name an input: the path, or <stdin> for `-`.
std::string input_name(const std::string& path);

// Returns an empty string and fills `text`, or the error line (no newline):
// "NAME: is a directory", "NAME: cannot read it: REASON" or, past `max_bytes`,
// "NAME: too large: more than N MiB".
std::string read_text(const std::string& path, std::string& text, std::size_t max_bytes);

}  // namespace platform
