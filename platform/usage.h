// The command-line convention of the tools: `--help` alone prints the usage
// and the help text on standard output, `--version` alone the tool's name and
// version, both with status 0; a command line the tool does not understand is
// told on standard error as one line naming what is wrong, then the usage,
// with status 2.
//
// A tool takes options that each want a value (a file name) and at most one
// word of its own, the positional; a value may not be empty, an option may not
// be given twice, and `-` is a name (standard input or output) only where the
// tool says so.
#pragma once

#include <initializer_list>
#include <string>

namespace platform {

struct Tool {
  const char* name;
  const char* usage;  // one or more lines, each starting "usage:" or blank-aligned
  const char* help;   // what follows the usage for --help
};

struct ValueOption {
  const char* name;    // "--png"
  std::string* value;  // filled; left empty when not given
};

struct Positional {
  const char* name;    // "SCRIPT", as the usage says it
  std::string* value;  // filled; left empty when not given
  bool required;
  bool dash_is_a_name;  // whether `-` is taken as the word
};

// Reads argv[1..] into the options and the positional. Returns "" when the
// tool understands it, else what is wrong, as words for the user.
std::string read_command_line(int argc, char** argv, std::initializer_list<ValueOption> options,
                              Positional positional);

// The exit status when the tool is to stop here, having printed what it
// should for --help, --version or `problem` (what read_command_line said);
// -1 when it is to go on.
int answer_command_line(int argc, char** argv, const std::string& problem, const Tool& tool);

}  // namespace platform
