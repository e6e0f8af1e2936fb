#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace platform {

namespace {

std::string reason(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// The old file's permission bits, or 0666 less the umask for a new one.
mode_t mode_for(const std::string& path) {
  struct stat old;
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The rename is only on the disk once the folder is; a folder that cannot be
// opened for that still holds the new file, so this is not a failure.
void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string write_and_close(std::FILE* file, int fd, const std::string& path,
                            const std::function<std::string(std::FILE*)>& fill) {
  std::string problem = fill(file);
  if (problem.empty() && std::fflush(file) != 0) problem = reason("cannot write");
  if (problem.empty() && ::fchmod(fd, mode_for(path)) != 0)
    problem = reason("cannot set the permissions");
  if (problem.empty() && ::fsync(fd) != 0) problem = reason("cannot sync to the disk");
  if (std::fclose(file) != 0 && problem.empty()) problem = reason("cannot write");
  return problem;
}

// A terminal, a pipe or a device cannot be replaced, only written to.
std::string write_in_place(const std::string& path,
                           const std::function<std::string(std::FILE*)>& fill) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return reason("cannot write");
  std::string problem = fill(file);
  if (std::fclose(file) != 0 && problem.empty()) problem = reason("cannot write");
  return problem;
}

std::string write_standard_output(const std::function<std::string(std::FILE*)>& fill) {
  std::string problem = fill(stdout);
  if (std::fflush(stdout) != 0 && problem.empty()) problem = reason("cannot write");
  return problem;
}

// Where the new file goes: a symbolic link stays, and the file it points to
// is replaced (or made).
std::filesystem::path resolved(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path target(path);
  std::error_code error;
  for (int links = 0; links < 40 && fs::is_symlink(target, error); links++) {
    const fs::path next = fs::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

}  // namespace

std::string write_file_atomically(const std::string& path,
                                  const std::function<std::string(std::FILE*)>& fill) {
  namespace fs = std::filesystem;
  if (path == "-") return write_standard_output(fill);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::is_directory(status)) return "is a directory";
  if (fs::exists(status) && !fs::is_regular_file(status)) return write_in_place(path, fill);
  const fs::path target = resolved(path);
  const std::string folder =
      target.has_parent_path() ? target.parent_path().string() : std::string(".");
  // Hidden and unique beside the target, so the rename stays on one file system.
  std::string name = (fs::path(folder) / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> temporary(name.begin(), name.end());
  temporary.push_back('\0');
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return reason("cannot create a temporary file in " + folder);
  name = temporary.data();
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const std::string problem = reason("cannot write");
    ::close(fd);
    ::unlink(name.c_str());
    return problem;
  }
  std::string problem = write_and_close(file, fd, target, fill);
  if (problem.empty() && std::rename(name.c_str(), target.c_str()) != 0)
    problem = reason("cannot replace it");
  if (!problem.empty()) {
    ::unlink(name.c_str());
    return problem;
  }
  sync_folder(folder);
  return "";
}

std::string write_file_atomically(const std::string& path, std::string_view contents) {
  return write_file_atomically(path, [&](std::FILE* file) -> std::string {
    if (std::fwrite(contents.data(), 1, contents.size(), file) != contents.size())
      return reason("cannot write");
    return "";
  });
}

}  // namespace platform
