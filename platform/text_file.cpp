#include "platform/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

std::string input_name(const std::string& path) {
  return path == "-" ? "<stdin>" : path;
}

std::string read_text(const std::string& path, std::string& text) {
  const bool standard_input = path == "-";
  // A directory opens, and then reads as an empty file would.
  std::error_code error;
  if (!standard_input && std::filesystem::is_directory(path, error))
    return path + ": is a directory";
  std::FILE* file = standard_input ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) return path + ": cannot read it: " + std::strerror(errno);
  text.clear();
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  const int read_errno = errno;
  if (!standard_input) std::fclose(file);
  if (failed) return input_name(path) + ": cannot read it: " + std::strerror(read_errno);
  return "";
}

}  // namespace platform
