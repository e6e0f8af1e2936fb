/*
 * Tests beforehand whether a file can be written at a path, then keeps that file in step with the
 * drawing in memory. The saver takes a baseline in start, compares a cheap look at the drawing's
 * state at each check, and composes the script only when that look has moved. A failed write stays
 * pending: the next change tries it again, and so does finish.
 */
#include "apps/coloreador/drawing_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "graph/almacen.h"
#include "graph/guion_dibujo.h"
#include "platform/atomic_file.h"
#include "platform/script.h"
#include "shell/proceso.h"

namespace app {

namespace {

std::string compose(bool locked) {
  return platform::write_script(guion_del_almacen(locked), encabezado_dibujo);
}

}  // namespace

std::string write_problem(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  std::error_code error;
  if (fs::exists(target, error) && ::access(path.c_str(), W_OK) != 0)
    return path + ": cannot be replaced: " + std::strerror(errno);
  // A bare name such as k5 has no parent path, so the probe then goes in the current folder.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string probe = (folder / ".coloreador-probe-XXXXXX").string();
  // mkstemp writes the name it chose into its argument, so it needs a writable buffer with its own
  // terminator.
  std::vector<char> name(probe.begin(), probe.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0)
    return path + ": cannot write in the folder " + folder.string() + ": " + std::strerror(errno);
  ::close(fd);
  ::unlink(name.data());
  return "";
}

DrawingSaver::Look DrawingSaver::look() {
  return {cambios_almacen, bloqueado()};
}

void DrawingSaver::start() {
  started_ = true;
  last_look_ = look();
  saved_ = compose(last_look_.locked);
}

void DrawingSaver::check() {
  if (!started_) return;
  const Look now = look();
  if (now == last_look_) return;
  last_look_ = now;
  std::string text = compose(now.locked);
  // The counter can move and still leave the same script; that is written again only if the last
  // write failed.
  if (text == saved_ && current_) return;
  saved_ = std::move(text);
  const std::string problem = platform::write_file_atomically(path_, saved_);
  current_ = problem.empty();
  if (!current_ && problem != problem_)
    std::fprintf(stderr, "%s: %s\n", path_.c_str(), problem.c_str());
  problem_ = problem;
}

std::string DrawingSaver::finish() {
  check();
  if (!current_) {
    problem_ = platform::write_file_atomically(path_, saved_);
    current_ = problem_.empty();
  }
  return problem_;
}

}  // namespace app
