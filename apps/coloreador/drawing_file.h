// The drawing kept in a file: what is checked before the window opens, and
// the saver that writes the file anew after every change to the drawing.
//
// The file is a compact drawing script (graph/guion_dibujo.h), written
// atomically (platform/atomic_file.h), so whenever the program stops, even
// killed, the file holds the drawing as of the last change it saw.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// Whether a file can be made at `path` (a file created and removed in its
// folder), and when it exists whether it may be replaced. Returns "" or why
// not, as one line naming the path.
std::string write_problem(const std::string& path);

class DrawingSaver {
 public:
  explicit DrawingSaver(std::string path) : path_(std::move(path)) {}

  // The drawing as it stands is taken to be what the file holds: changes from
  // here on are saved.
  void start();
  // Writes the file anew if the drawing changed since the last look. A write
  // that fails is told on standard error, once for each new reason, and tried
  // again at the next change and at finish.
  void check();
  // The last look, at exit; returns why the file could not be brought up to
  // date, or "".
  std::string finish();

 private:
  struct Look {
    std::uint64_t changes = 0;
    bool locked = false;  // by Colorea, which the file then ends with
    bool operator==(const Look&) const = default;
  };
  static Look look();

  std::string path_;
  bool started_ = false;
  Look last_look_;
  std::string saved_;    // the script the file holds, or would if the last write had worked
  bool current_ = true;  // the file holds saved_
  std::string problem_;
};

}  // namespace app
