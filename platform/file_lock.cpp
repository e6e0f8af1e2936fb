/*
 * Turns a path into a lock file in a folder of the user's own and holds an exclusive flock on it
 * through one descriptor. take resolves the path, hashes it into a name, opens that file and locks
 * it. fd_ is set only once the lock is won, so release and the destructor need look at nothing
 * else.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

std::string lock_folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Only an absolute path counts: a variable that is unset, empty or relative gives the temporary
  // folder.
  const std::string base = runtime != nullptr && runtime[0] == '/'
                               ? runtime
                               : std::filesystem::temp_directory_path().string();
  return base + "/coloreador-locks-" + std::to_string(::getuid());
}

// FNV-1a: a file name of fixed length for any path.
std::string lock_name(const std::string& path) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : path) hash = (hash ^ c) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.lock", static_cast<unsigned long long>(hash));
  return name;
}

std::string holder(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  // An empty file or one without a number gives 0, and so the message without a pid.
  const long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
  return pid > 0 ? "in use by process " + std::to_string(pid) : "in use by another program";
}

}  // namespace

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    // The lock held here goes first, or its descriptor would stay open with nobody left to close
    // it.
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileLock::~FileLock() {
  release();
}

void FileLock::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string FileLock::take(const std::string& path) {
  // Any earlier lock goes before the new one is tried, so a take that fails leaves nothing held.
  release();
  std::error_code error;
  const std::string full =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path), error).string();
  const std::string folder = lock_folder();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return "cannot make the lock folder " + folder + ": " + std::strerror(errno);
  // ./b and b resolve to one path and so to one lock; if resolving fails, the path is hashed as
  // given.
  const std::string name = folder + "/" + lock_name(error ? path : full);
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot make the lock " + name + ": " + std::strerror(errno);
  // LOCK_NB refuses at once instead of waiting. The lock belongs to this open of the file, so a
  // second FileLock in the same process is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Worked out before the close, which may change errno and ends the reading of the pid.
    const std::string why = errno == EWOULDBLOCK ? holder(fd) : std::string(std::strerror(errno));
    ::close(fd);
    return why;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // The pid only names the holder in another program's message: the lock
  // holds without it.
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
  fd_ = fd;
  return "";
}

}  // namespace platform
