/*
 * Scans text byte by byte: the splitter returns views into the caller's line, which must outlive
 * them, while the quoting builds new strings.
 */
#include "platform/words.h"

#include <charconv>

namespace platform {

bool has_control_character(std::string_view line) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and pass for
  // control characters.
  for (const char c : line)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return true;
  return false;
}

std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) i++;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') i++;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool whole_number(std::string_view word, std::int64_t& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // "12x" parses as 12 but stops before the x, so the end check refuses it, with value already set
  // to 12.
  return error == std::errc() && end == word.data() + word.size();
}

std::string hex_byte(unsigned char byte) {
  static const char digits[] = "0123456789abcdef";
  return std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
}

std::string quoted(std::string_view word) {
  std::string text = "'";
  for (const char c : word.substr(0, 40)) {
    const auto byte = static_cast<unsigned char>(c);
    text += byte >= 0x20 && byte < 0x7F ? std::string(1, c) : hex_byte(byte);
  }
  return text + "'";
}

}  // namespace platform
