// Acting as another user than the tests' own (nobody), for what only another
// user's files show: root becomes nobody through setpriv. A test skips, with
// the reason, where that cannot be done.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace otro_usuario {

constexpr uid_t uid = 65534;  // nobody
constexpr gid_t gid = 65534;  // nogroup

// The command line that runs `programa` as nobody, or "" where none can.
inline std::string como_otro(const std::string& programa) {
  return "setpriv --reuid=nobody --regid=nogroup --clear-groups " + programa;
}

// Runs `orden` through the shell as nobody. Returns "" when it ran and
// succeeded, else why not, for a test to skip with.
inline std::string corre(const std::string& orden) {
  if (::geteuid() != 0) return "only root can act as another user here";
  if (std::system("setpriv --version > /dev/null 2>&1") != 0) return "setpriv is not installed";
  const std::string linea = como_otro("sh -c '" + orden + "'");
  if (std::system(linea.c_str()) != 0) return "could not run as nobody: " + linea;
  return "";
}

}  // namespace otro_usuario
