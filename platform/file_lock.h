// One program at a time on a file: a lock held for as long as a FileLock
// lives. It is not taken on the file itself, which every save replaces by a
// rename, but on a lock file of its own named after the file's full path, in
// the user's runtime folder (XDG_RUNTIME_DIR, else the temporary folder). The
// kernel lets go of it when the process ends in any way, so a program killed
// with SIGKILL leaves nothing that blocks the next one.
#pragma once

#include <string>

namespace platform {

class FileLock {
 public:
  FileLock() = default;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // Takes the lock for `path` (which need not exist yet) and returns "", or
  // returns why not: "in use by process N" when another program holds it.
  std::string take(const std::string& path);
  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
};

}  // namespace platform
