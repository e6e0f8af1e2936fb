// Writing a file so that it is either the old file or the whole new one: the
// bytes go to a temporary file in the target's folder, which is flushed,
// synced to the disk and then renamed over the target. A reader, or a crash
// at any moment, sees one or the other, never a part; on any failure the
// temporary file is removed and the target is left as it was. A crash can
// leave a temporary file (`.NAME.XXXXXX` beside it); remove_stale_temporaries
// clears them.
//
// The new file keeps the old one's permissions, and its owner and group where
// the process may give them (root may), or gets the usual ones (0666 less the
// umask) when there was none. A symbolic link is kept and the file it points
// to replaced: the link is resolved once, each link in a chain followed only
// as the kernel's protected-symlinks rule would (not, in a sticky
// world-writable folder such as /tmp, a link whose owner is neither the user
// nor the folder's owner). What is not a plain file (a terminal, a pipe, a
// device such as /dev/stdout) cannot be replaced and is written to directly;
// the path `-` is standard output.
//
// Several files that should all be written or none are prepared first, each
// as an AtomicWrite, and committed once every one is ready.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// `fill` writes the contents and returns an empty string, or what went wrong.
using Fill = std::function<std::string(std::FILE*)>;

// Where a write to `path` lands: `path`, or the end of its chain of links.
// `problem` says why it may not be written there (a link not to be followed,
// too many links); then `path` is empty.
struct WriteTarget {
  std::string path;
  std::string problem;
};
WriteTarget write_target(const std::string& path);

// Every problem is one line saying what went wrong, without the path, which
// the caller puts in front.
class AtomicWrite {
 public:
  AtomicWrite() = default;
  ~AtomicWrite();  // an uncommitted temporary file goes
  AtomicWrite(const AtomicWrite&) = delete;
  AtomicWrite& operator=(const AtomicWrite&) = delete;

  // Makes the new contents ready to take the place of `path`'s; for what is
  // written directly, keeps them in memory. Returns "" or what went wrong.
  std::string prepare(const std::string& path, const Fill& fill);
  // Puts them in place. Returns "" or what went wrong.
  std::string commit();

 private:
  std::string prepare_direct(const Fill& fill);

  std::string target_;     // where the contents go
  std::string temporary_;  // the file renamed over target_, or "" when written directly
  std::string direct_;     // the contents to write directly
  bool ready_ = false;
};

// A fill that writes `contents`.
Fill fill_with(std::string contents);

// Returns an empty string on success, else one line saying what went wrong.
std::string write_file_atomically(const std::string& path, const Fill& fill);
std::string write_file_atomically(const std::string& path, std::string_view contents);

// Removes the temporary files a killed write to `path` left beside its
// target, those of this user.
void remove_stale_temporaries(const std::string& path);

}  // namespace platform
