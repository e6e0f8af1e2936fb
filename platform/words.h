// Reading lines of text a user wrote: lines split on their ends, words split
// on blanks and tabs, whole numbers, and a word quoted safely in an error
// message (one short line of printable text, whatever the input holds).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Calls f(number, line) for each line of `text`, numbered from 1, without its
// line end ("\n" or "\r\n"); a last line without an end counts.
template <class F>
void for_each_line(std::string_view text, F f) {
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    f(++number, line);
  }
}

// Whether the line holds a byte below 0x20 other than a tab.
bool has_control_character(std::string_view line);

std::vector<std::string_view> split_words(std::string_view line);

// Whether `word` is a whole decimal number that fits, and then its value.
bool whole_number(std::string_view word, std::int64_t& value);

// "\xNN", two lowercase hex digits.
std::string hex_byte(unsigned char byte);

// At most 40 bytes of a word, in single quotes, bytes outside printable ASCII
// as \xNN.
std::string quoted(std::string_view word);

}  // namespace platform
