// A session written down as it happens: every reading and key handed to the
// program becomes script lines (platform/script.h) appended to a file, so the
// file replays to the same frames. Runs of equal readings make one line, which
// is written when the run ends; the file is flushed at every change of the
// buttons, at every key and at finish.
//
// The file is created at the first write and must not exist before (it is
// made with O_EXCL): a recording never replaces anything. While held, lines
// are kept in memory: a caller holds them while it is not sure it will keep
// them, then lets them go on or throws them away.
#pragma once

#include <cstdio>
#include <string>

#include "platform/device.h"
#include "platform/script.h"

namespace platform {

class Recorder {
 public:
  explicit Recorder(std::string path) : path_(std::move(path)) {}
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  void reading(const MouseReading& reading);
  void key(int key);

  void hold() { held_ = true; }
  void let_go();
  void discard_held();

  // Writes what is pending and flushes. Returns the first problem the file
  // had, or an empty string; after a problem nothing more is written.
  std::string finish();

 private:
  void end_run();
  void flush();

  std::string path_;
  std::FILE* file_ = nullptr;
  std::string problem_;
  MouseStep run_{{}, 0};  // the run not yet written; count 0 for none
  std::string pending_;   // lines not yet written to the file
  bool held_ = false;
};

}  // namespace platform
