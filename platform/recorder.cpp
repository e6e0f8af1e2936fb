#include "platform/recorder.h"

#include <cerrno>
#include <cstring>

namespace platform {

Recorder::~Recorder() {
  if (file_ != nullptr) std::fclose(file_);
}

void Recorder::reading(const MouseReading& reading) {
  if (run_.count > 0 && run_.reading == reading && run_.count < max_run) {
    run_.count++;
    return;
  }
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
  pending_.clear();
  run_.count = 0;
}

std::string Recorder::finish() {
  end_run();
  held_ = false;
  flush();
  return problem_;
}

void Recorder::end_run() {
  if (run_.count == 0) return;
  pending_ += write_script(Script{{run_}});
  run_.count = 0;
}

void Recorder::flush() {
  if (held_ || !problem_.empty() || pending_.empty()) return;
  if (file_ == nullptr) file_ = std::fopen(path_.c_str(), "wx");
  if (file_ == nullptr ||
      std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size() ||
      std::fflush(file_) != 0)
    problem_ = std::string("cannot write the recording: ") + std::strerror(errno);
  pending_.clear();
}

}  // namespace platform
