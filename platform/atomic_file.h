// Writing a file so that it is either the old file or the whole new one: the
// bytes go to a temporary file in the target's folder, which is flushed,
// synced to the disk and then renamed over the target. A reader, or a crash
// at any moment, sees one or the other, never a part; on any failure the
// temporary file is removed and the target is left as it was.
//
// The new file keeps the old one's permissions, or gets the usual ones (0666
// less the umask) when there was none. A symbolic link is kept and the file
// it points to replaced. What is not a plain file (a terminal, a pipe, a
// device such as /dev/stdout) cannot be replaced and is written to directly;
// the path `-` is standard output.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// `fill` writes the contents and returns an empty string, or what went wrong.
// Returns an empty string on success, else one line saying what went wrong
// (without the path, which the caller puts in front).
std::string write_file_atomically(const std::string& path,
                                  const std::function<std::string(std::FILE*)>& fill);
std::string write_file_atomically(const std::string& path, std::string_view contents);

}  // namespace platform
