/*
 * Writes readings and keys to a script file, folding equal readings in a row into one run. An
 * ended run becomes text in pending_, which flush appends to the file unless held_ is set. The
 * destructor only closes the file, so finish must come first to write the last run.
 */
#include "platform/recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

Recorder::Recorder(std::string path) : path_(std::move(path)) {
  // O_EXCL refuses a path that already exists, so no earlier file is overwritten.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) open_problem_ = std::string("cannot make the recording: ") + std::strerror(errno);
}

Recorder::~Recorder() {
  if (fd_ >= 0) ::close(fd_);
}

void Recorder::reading(const MouseReading& reading) {
  if (run_.count > 0 && run_.reading == reading && run_.count < max_run) {
    run_.count++;
    return;
  }
  // Compared before end_run and the new run replace the old one. The flush then writes the runs
  // that have ended; the new reading waits in run_.
  const bool buttons_changed = run_.count > 0 && run_.reading.buttons != reading.buttons;
  end_run();
  run_ = {reading, 1};
  if (buttons_changed) flush();
}

void Recorder::key(int key) {
  end_run();
  pending_ += write_script(Script().add_key(key));
  flush();
}

void Recorder::let_go() {
  held_ = false;
  flush();
}

void Recorder::discard_held() {
  pending_.resize(held_from_);
  // The open run goes too, or the next end_run would add it after the cut.
  run_.count = 0;
}

std::string Recorder::finish() {
  end_run();
  // Cleared first, because flush writes nothing while held_ is set.
  held_ = false;
  flush();
  return fd_ < 0 ? open_problem_ : problem_;
}

void Recorder::end_run() {
  if (run_.count == 0) return;
  pending_ += write_script(Script{{run_}});
  run_.count = 0;
}

// Every pending line after the whole ones, or the file cut back to those.
std::string Recorder::write_pending() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    // Written at an offset counted from whole_, so a new try after a failure starts where the
    // whole lines end.
    const ssize_t n =
        ::pwrite(fd_, pending_.data() + done, pending_.size() - done, whole_ + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string problem =
          std::string("cannot write the recording: ") + std::strerror(n < 0 ? errno : ENOSPC);
      // Drops the part just written; whole_ and pending_ stay unchanged, so the next flush writes
      // the same lines again.
      if (::ftruncate(fd_, whole_) != 0) return problem + "; its last line may be cut";
      return problem;
    }
    done += static_cast<std::size_t>(n);
  }
  whole_ += static_cast<off_t>(done);
  pending_.clear();
  return "";
}

void Recorder::flush() {
  if (held_ || fd_ < 0 || pending_.empty()) return;
  const std::string problem = write_pending();
  // Only a change is reported: the same failure at each flush prints once, and the first success
  // after it prints the other message.
  if (problem == problem_) return;
  if (!problem.empty())
    std::fprintf(stderr, "%s: %s; it holds whole lines up to here and goes on when it can\n",
                 path_.c_str(), problem.c_str());
  else
    std::fprintf(stderr, "%s: recording again, nothing lost\n", path_.c_str());
  problem_ = problem;
}

}  // namespace platform
