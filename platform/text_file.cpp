/*
 * Reads an input block by block into the caller's string, then sorts the outcome into a read
 * failure, an input past the bound, or text with its mark taken off.
 */
#include "platform/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace platform {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

std::string size_in_mib(std::size_t bytes) {
  return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

}  // namespace

std::string input_name(const std::string& path) {
  return path == "-" ? "<stdin>" : path;
}

std::string read_text(const std::string& path, std::string& text, std::size_t max_bytes) {
  const bool standard_input = path == "-";
  // A directory opens, and then reads as an empty file would.
  std::error_code error;
  // Given an error code, the check does not throw; a missing path goes on to fopen, which supplies
  // the reason.
  if (!standard_input && std::filesystem::is_directory(path, error))
    return path + ": is a directory";
  std::FILE* file = standard_input ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) return path + ": cannot read it: " + std::strerror(errno);
  text.clear();
  char buffer[65536];
  std::size_t n = 0;
  // The text may pass max_bytes by part of a buffer, which tells a longer input from one of
  // exactly max_bytes.
  while (text.size() <= max_bytes && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  // Kept before fclose, which may change errno.
  const int read_errno = errno;
  if (!standard_input) std::fclose(file);
  if (failed) return input_name(path) + ": cannot read it: " + std::strerror(read_errno);
  if (text.size() > max_bytes) {
    text.clear();
    return input_name(path) + ": too large: more than " + size_in_mib(max_bytes);
  }
  if (std::string_view(text).substr(0, byte_order_mark.size()) == byte_order_mark)
    text.erase(0, byte_order_mark.size());
  return "";
}

}  // namespace platform
