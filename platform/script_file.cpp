/*
 * Loads a script from a file, turning a read or parse failure into a returned message.
 */
#include "platform/script_file.h"

#include "platform/text_file.h"

namespace platform {

std::string read_script_file(const std::string& path, Script& script) {
  std::string text;
  if (std::string problem = read_text(path, text, max_script_bytes); !problem.empty())
    return problem;
  try {
    // A throw comes before the assignment, so `script` keeps its old value.
    script = parse_script(text);
  } catch (const ScriptError& e) {
    return input_name(path) + ":" + std::to_string(e.line) + ": " + e.what();
  }
  return "";
}

}  // namespace platform
