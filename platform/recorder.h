// A session written down as it happens: every reading and key handed to the
// program becomes script lines (platform/script.h) appended to a file, so the
// file replays to the same frames. Runs of equal readings make one line, which
// is written when the run ends; the file is flushed at every change of the
// buttons, at every key and at finish.
//
// The file is made when the recorder is, and must not exist before (it is
// made with O_EXCL): a recording never replaces anything. It holds whole lines
// only: a write that fails (a full disk) is cut back to the last whole line,
// told once on standard error, and the lines not written are kept and tried
// again at the next flush, so the recording goes on whole when there is room
// again. While held, lines are kept in memory: a caller holds them while it is
// not sure it will keep them, then lets them go on or throws them away.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

#include "platform/device.h"
#include "platform/script.h"

namespace platform {

class Recorder {
 public:
  explicit Recorder(std::string path);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Why the file could not be made, or "".
  const std::string& open_problem() const { return open_problem_; }

  void reading(const MouseReading& reading);
  void key(int key);

  void hold() {
    held_ = true;
    held_from_ = pending_.size();
  }
  void let_go();
  void discard_held();

  // Writes what is pending. Returns why some of it could not be written (the
  // file then holds the whole lines before it), or an empty string.
  std::string finish();

 private:
  void end_run();
  void flush();
  std::string write_pending();

  std::string path_;
  int fd_ = -1;
  std::string open_problem_;
  std::string problem_;        // why the last flush failed, or ""
  off_t whole_ = 0;            // the file's bytes, all whole lines
  MouseStep run_{{}, 0};       // the run not yet written; count 0 for none
  std::string pending_;        // lines not yet written to the file
  std::size_t held_from_ = 0;  // where the held lines start in pending_
  bool held_ = false;
};

}  // namespace platform
