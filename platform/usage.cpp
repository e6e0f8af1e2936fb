/*
 * Sorts the arguments into the caller's strings and turns the outcome into an exit status.
 * read_command_line stops at the first problem and returns it as text; answer_command_line prints
 * what that text or a lone --help or --version calls for, and returns -1 when the program should
 * go on. An empty target string means not given yet, so the targets must start out empty.
 */
#include "platform/usage.h"

#include <cstdio>
#include <string_view>

#include "platform/words.h"

namespace platform {

namespace {

bool alone(int argc, char** argv, std::string_view option) {
  return argc == 2 && argv[1] == option;
}

// What the option at argv[i] takes, or what is wrong with it.
std::string take_value(int argc, char** argv, int& i, const ValueOption& option) {
  if (i + 1 >= argc) return std::string(option.name) + " needs a file name";
  if (!option.value->empty()) return std::string(option.name) + " given twice";
  // Moves the caller's index too, so its loop does not read the value as an argument; a value that
  // begins with a dash is taken as it is.
  const std::string_view value = argv[++i];
  if (value.empty()) return std::string(option.name) + " needs a file name, not an empty one";
  *option.value = value;
  return "";
}

}  // namespace

std::string read_command_line(int argc, char** argv, std::initializer_list<ValueOption> options,
                              Positional positional) {
  for (int i = 1; i < argc; i++) {
    const std::string_view arg = argv[i];
    const ValueOption* option = nullptr;
    for (const ValueOption& o : options)
      if (arg == o.name) option = &o;
    if (option != nullptr) {
      if (std::string problem = take_value(argc, argv, i, *option); !problem.empty())
        return problem;
      continue;
    }
    // A lone --help gets this problem as well, but answer_command_line looks for that case before
    // it looks at the problem.
    if (arg == "--help" || arg == "--version") return std::string(arg) + " stands alone";
    if (arg.empty()) return std::string("an empty ") + positional.name;
    if (arg[0] == '-' && !(arg == "-" && positional.dash_is_a_name))
      return "unknown option " + quoted(arg);
    if (!positional.value->empty())
      return std::string("one ") + positional.name + " only, not also " + quoted(arg);
    *positional.value = arg;
  }
  if (positional.required && positional.value->empty())
    return std::string("no ") + positional.name + " given";
  return "";
}

int answer_command_line(int argc, char** argv, const std::string& problem, const Tool& tool) {
  if (alone(argc, argv, "--help")) {
    std::fputs(tool.usage, stdout);
    std::fputs(tool.help, stdout);
    return 0;
  }
  if (alone(argc, argv, "--version")) {
    std::printf("%s %s\n", tool.name, COLOREADOR_VERSION);
    return 0;
  }
  if (problem.empty()) return -1;
  std::fprintf(stderr, "%s: %s\n", tool.name, problem.c_str());
  std::fputs(tool.usage, stderr);
  return 2;
}

}  // namespace platform
