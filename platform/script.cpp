/*
 * Turns script text into steps and steps back into text. Reading goes line by line: the comment is
 * cut, the rest is split into words, and the first word picks the mouse or key parser; the first
 * bad line ends the parse with a ScriptError that carries its number. Writing first folds equal
 * neighbouring readings through add_reading, then prints each step in a form the parser accepts.
 */
#include "platform/script.h"

#include <cstdint>

#include "platform/words.h"

namespace platform {

namespace {

// `low` and `high` are both allowed. Callers narrow the result to 16 bits, which loses nothing
// because the range is checked here first.
std::int64_t parse_number(std::string_view word, const char* what, std::int64_t low,
                          std::int64_t high, int line_number) {
  std::int64_t value = 0;
  if (!whole_number(word, value))
    throw ScriptError(line_number, std::string(what) + " is not a whole number: " + quoted(word));
  if (value < low || value > high)
    throw ScriptError(line_number, std::string(what) + " must be " + std::to_string(low) + ".." +
                                       std::to_string(high) + ", not " + std::to_string(value));
  return value;
}

MouseStep parse_mouse(const std::vector<std::string_view>& words, int line_number) {
  if (words.size() < 4 || words.size() > 5) throw ScriptError(line_number, "mouse takes X Y B [N]");
  MouseStep step;
  step.reading.x = static_cast<std::int16_t>(parse_number(words[1], "X", 0, 639, line_number));
  step.reading.y = static_cast<std::int16_t>(parse_number(words[2], "Y", 0, 479, line_number));
  step.reading.buttons = static_cast<std::int16_t>(parse_number(words[3], "B", 0, 7, line_number));
  // Without a fifth word the count keeps its default of 1. N starts at 1, so a parsed step is
  // never an empty run.
  if (words.size() == 5) step.count = parse_number(words[4], "N", 1, max_run, line_number);
  return step;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

KeyStep parse_key(const std::vector<std::string_view>& words, int line_number) {
  if (words.size() == 1) return {' '};
  // Three or more words leave this empty, so they fail both tests below and reach the throw.
  const std::string_view word = words.size() == 2 ? words[1] : std::string_view();
  if (word.size() == 1 && word[0] > 0x20 && word[0] < 0x7F) return {word[0]};
  // Either case of hex digit will do: \x1b gives 1 * 16 + 11 = 27.
  if (word.size() == 4 && word.substr(0, 2) == "\\x" && hex_value(word[2]) >= 0 &&
      hex_value(word[3]) >= 0)
    return {hex_value(word[2]) * 16 + hex_value(word[3])};
  throw ScriptError(line_number, "key takes one printable character or \\xNN");
}

// The text of one step, without its line end.
std::string step_text(const Step& step) {
  if (const auto* key = std::get_if<KeyStep>(&step)) {
    const auto byte = static_cast<unsigned char>(key->key);
    if (byte == ' ') return "key";
    // '#' is printable but goes out as hex, since the parser would take it for the start of a
    // comment and read back a bare `key`, a space.
    if (byte > 0x20 && byte < 0x7F && byte != '#') return std::string("key ") + char(byte);
    return "key " + hex_byte(byte);
  }
  const MouseStep& mouse = std::get<MouseStep>(step);
  std::string text = "mouse";
  const auto number = [&text](std::int64_t n) {
    text += ' ';
    text += std::to_string(n);
  };
  number(mouse.reading.x);
  number(mouse.reading.y);
  number(mouse.reading.buttons);
  if (mouse.count != 1) number(mouse.count);
  return text;
}

// Whether `step` can take `count` more of `reading` and stay a run a script may hold.
bool joins(const Step& step, MouseReading reading, std::int64_t count) {
  const auto* mouse = std::get_if<MouseStep>(&step);
  // Comparing with max_run - count tests the sum without forming it: a run of 999,999,999 takes
  // one more reading but not two.
  return mouse != nullptr && mouse->reading == reading && mouse->count <= max_run - count;
}

}  // namespace

Script& Script::add_reading(MouseReading reading, std::int64_t count) {
  // Only the last step is looked at, so a key between two equal readings keeps them apart and the
  // order holds.
  if (!steps.empty() && joins(steps.back(), reading, count))
    std::get<MouseStep>(steps.back()).count += count;
  else
    steps.push_back(MouseStep{reading, count});
  return *this;
}

Script& Script::add_key(int key) {
  steps.push_back(KeyStep{key});
  return *this;
}

Script parse_script(std::string_view text) {
  Script script;
  std::int64_t readings = 0;
  for_each_line(text, [&](int line_number, std::string_view line) {
    if (line.size() > max_line_bytes)
      throw ScriptError(line_number,
                        "the line is longer than " + std::to_string(max_line_bytes) + " bytes");
    // The length test above counts the comment too, while the control character test below sees
    // only what stands before the '#'.
    if (const auto hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    if (has_control_character(line))
      throw ScriptError(line_number, "the line holds a control character");
    const auto words = split_words(line);
    if (words.empty()) return;
    if (words[0] == "mouse") {
      script.steps.push_back(parse_mouse(words, line_number));
      // Added up after each step, so the total passes the bound by less than one run before the
      // parse stops.
      readings += std::get<MouseStep>(script.steps.back()).count;
      if (readings > max_readings)
        throw ScriptError(line_number,
                          "more than " + std::to_string(max_readings) + " readings in all");
    } else if (words[0] == "key") {
      script.steps.push_back(parse_key(words, line_number));
    } else {
      throw ScriptError(line_number,
                        "unknown step " + quoted(words[0]) + " (expected mouse or key)");
    }
  });
  return script;
}

Script before_reading(const Script& script, std::int64_t n) {
  Script before;
  for (const Step& step : script.steps) {
    const auto* mouse = std::get_if<MouseStep>(&step);
    if (mouse == nullptr) {
      before.steps.push_back(step);
      continue;
    }
    // Tested only at a mouse step, so keys that follow the last wanted reading are still copied.
    if (n == 0) break;
    // The cut falls inside this run: with n = 3 and a run of 5, a run of 3 is kept and the rest
    // dropped.
    if (n < mouse->count) {
      before.steps.push_back(MouseStep{mouse->reading, n});
      break;
    }
    before.steps.push_back(step);
    n -= mouse->count;
  }
  return before;
}

std::string write_script(const Script& script, std::string_view heading) {
  std::string text;
  while (!heading.empty()) {
    // A last line without a line end gives npos, brought down to the size here; the second min
    // keeps remove_prefix within the text.
    const std::size_t end = std::min(heading.find('\n'), heading.size());
    text += "# " + std::string(heading.substr(0, end)) + "\n";
    heading.remove_prefix(std::min(end + 1, heading.size()));
  }
  // Parsed steps may hold equal runs side by side: counts 2 and 3 come out as one line of 5.
  Script folded;
  for (const Step& step : script.steps) {
    if (const auto* mouse = std::get_if<MouseStep>(&step))
      folded.add_reading(mouse->reading, mouse->count);
    else
      folded.steps.push_back(step);
  }
  for (const Step& step : folded.steps) text += step_text(step) + "\n";
  return text;
}

}  // namespace platform
