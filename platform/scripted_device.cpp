#include "platform/scripted_device.h"

#include <charconv>
#include <string_view>

#include "platform/mouse.h"

namespace platform {

namespace {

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

// At most 40 bytes of a word, bytes outside printable ASCII as \xNN, so an
// error message stays one short line of text whatever the script holds.
std::string quoted(std::string_view word) {
  static const char digits[] = "0123456789abcdef";
  std::string text = "'";
  for (const char c : word.substr(0, 40)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F)
      text += c;
    else
      text += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
  }
  return text + "'";
}

std::int64_t parse_number(std::string_view word, const char* what, std::int64_t low,
                          std::int64_t high, int line_number) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size())
    throw ScriptError(line_number, std::string(what) + " is not a whole number: " + quoted(word));
  if (value < low || value > high)
    throw ScriptError(
        line_number, std::string(what) + " must be " + std::to_string(low) +
                         (high == INT64_MAX ? " or more" : ".." + std::to_string(high)) + ", not " +
                         std::to_string(value));
  return value;
}

MouseStep parse_mouse(const std::vector<std::string_view>& words, int line_number) {
  if (words.size() < 4 || words.size() > 5) throw ScriptError(line_number, "mouse takes X Y B [N]");
  MouseStep step;
  step.reading.x = static_cast<std::int16_t>(parse_number(words[1], "X", 0, 639, line_number));
  step.reading.y = static_cast<std::int16_t>(parse_number(words[2], "Y", 0, 479, line_number));
  step.reading.buttons = static_cast<std::int16_t>(parse_number(words[3], "B", 0, 7, line_number));
  if (words.size() == 5) step.count = parse_number(words[4], "N", 1, INT64_MAX, line_number);
  return step;
}

int parse_key(const std::vector<std::string_view>& words, int line_number) {
  if (words.size() == 1) return ' ';
  if (words.size() > 2 || words[1].size() != 1)
    throw ScriptError(line_number, "key takes one printable character");
  const unsigned char c = static_cast<unsigned char>(words[1][0]);
  if (c < 0x21 || c > 0x7E) throw ScriptError(line_number, "key takes one printable character");
  return c;
}

}  // namespace

Script parse_script(const std::string& text) {
  Script script;
  int line_number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    line_number++;
    if (const auto hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (const char c : line)
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
        throw ScriptError(line_number, "the line holds a control character");
    const auto words = split_words(line);
    if (words.empty()) continue;
    if (words[0] == "mouse")
      script.mouse.push_back(parse_mouse(words, line_number));
    else if (words[0] == "key")
      script.keys.push_back(parse_key(words, line_number));
    else
      throw ScriptError(line_number,
                        "unknown step " + quoted(words[0]) + " (expected mouse or key)");
  }
  return script;
}

std::string ScriptedDevice::start_graphics() {
  graphics_starts_++;
  return "";
}

MouseReading ScriptedDevice::read_mouse() {
  if (script_.mouse.empty()) throw ScriptEnded();
  MouseStep& step = script_.mouse.front();
  const MouseReading reading = step.reading;
  if (--step.count == 0) script_.mouse.pop_front();
  readings_taken_++;
  if (!pointer_visible()) hidden_readings_.push_back(reading);
  if (observer_) observer_(reading);
  return reading;
}

int ScriptedDevice::wait_key() {
  if (script_.keys.empty()) throw ScriptEnded();
  const int key = script_.keys.front();
  script_.keys.pop_front();
  return key;
}

void ScriptedDevice::pause(int pausa_ms) {
  clock_ms_ += pausa_ms;
}

}  // namespace platform
