// The one file format of the program's sessions: a replay script. A saved
// drawing, a recorded session, a test's input and a picture's source are all
// scripts; this module reads and writes them and knows nothing of devices.
//
// Script text, one step a line, '#' starts a comment, blank lines ignored:
//   mouse X Y B [N]   N readings in a row (default 1) of (X, Y) and button
//                     state B; X 0..639, Y 0..479, B 0..7, N 1..max_run
//   key [C]           one key: C a printable character, or \xNN for any byte
//                     (two hex digits: \x08 Backspace, \x1b Escape); a space
//                     when left out
// The steps stay in the order written, mouse and key steps interleaved.
//
// What a script may ask is bounded, so that no valid script keeps a run going
// for years: a line of at most max_line_bytes, a run of at most max_run
// readings (a recording of hours of use has idle runs of millions) and at
// most max_readings in all. A line past a bound is refused like any other.
//
// write_script gives text that parse_script reads back to the same readings
// and keys in the same order: runs of equal readings as one `mouse X Y B N`
// line, and every key that is not a printable character other than '#' as
// \xNN (a space as a bare `key`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/device.h"

namespace platform {

constexpr std::size_t max_line_bytes = 16 * 1024;
constexpr std::int64_t max_run = 1'000'000'000;
constexpr std::int64_t max_readings = 10'000'000'000;

struct MouseStep {
  MouseReading reading;
  std::int64_t count = 1;
  bool operator==(const MouseStep&) const = default;
};

struct KeyStep {
  int key = ' ';  // 0..255
  bool operator==(const KeyStep&) const = default;
};

using Step = std::variant<MouseStep, KeyStep>;

struct Script {
  std::vector<Step> steps;

  // Appends `count` readings, joining a run of the same reading just before
  // while the run stays within max_run.
  Script& add_reading(MouseReading reading, std::int64_t count = 1);
  Script& add_key(int key);
  bool operator==(const Script&) const = default;
};

// A script line that cannot be read: its 1-based number and what is wrong.
struct ScriptError : std::runtime_error {
  ScriptError(int line_number, const std::string& problem)
      : std::runtime_error(problem), line(line_number) {}
  int line;
};

// One step a line as written. Throws ScriptError on the first line it does
// not understand.
Script parse_script(std::string_view text);

// The steps that stand before reading number `n` (0-based): the first n
// readings and the keys written before the next one.
Script before_reading(const Script& script, std::int64_t n);

// `heading`, when given, opens the text as comment lines, one a line of it.
std::string write_script(const Script& script, std::string_view heading = {});

}  // namespace platform
