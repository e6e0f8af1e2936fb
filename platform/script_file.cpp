#include "platform/script_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

std::string read_script_file(const std::string& path, Script& script) {
  // A directory opens, and then reads as an empty file would.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return path + ": is a directory";
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return path + ": cannot read it: " + std::strerror(errno);
  std::string text;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  const int read_errno = errno;
  std::fclose(file);
  if (failed) return path + ": cannot read it: " + std::strerror(read_errno);
  try {
    script = parse_script(text);
  } catch (const ScriptError& e) {
    return path + ":" + std::to_string(e.line) + ": " + e.what();
  }
  return "";
}

}  // namespace platform
