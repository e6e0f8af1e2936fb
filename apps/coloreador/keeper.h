// What the window does with its file: holds it locked against a second
// window, saves the drawing after every change (on the saver's thread, so the
// screen comes first), shows in the title where the work is and whether the
// last save failed, with one red line the first time, and does what Ctrl+S
// and Ctrl+O ask for (graph/pide_archivo.h).
//
// Benchmark knob, read when the keeper is made: COLOREADOR_REPORT_SAVES=1
// writes "saved: N" to stderr after every save, N the wall clock in
// nanoseconds since the epoch.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "apps/coloreador/work_file.h"
#include "graph/archivo_dibujo.h"
#include "graph/dibujo.h"
#include "platform/file_lock.h"
#include "platform/script.h"
#include "platform/sdl_device.h"

// Thrown out of the program by an opening at the prompt, once the window
// has taken on the new file: the session starts again, playing `drawing`.
struct OpenRequested {
  platform::Script drawing;
};

class Keeper {
 public:
  // In a menu session the file worked on is remembered for the next one.
  Keeper(platform::SdlDevice& window, bool session)
      : window_(window), session_(session), report_saves_(std::getenv("COLOREADOR_REPORT_SAVES")) {}

  // Takes on `path` as the file: locks it; nothing is written yet.
  Problem take(const std::string& path);
  const std::string& file() const { return file_; }

  // Hooks Ctrl+S and Ctrl+O to this keeper.
  void answer_prompts();

  // The file holds d: changes from here on are saved.
  void start(const Dibujo& d);
  // After a change: hands d to the saver, and shows how the last save went.
  void look(const Dibujo& d);
  // At exit: brings the file up to date if it can; returns why not, or "".
  std::string finish(const Dibujo& d);
  // Title and red line as the last save went: at every reading, the saver
  // waking the window when a write is done.
  void show_state();

 private:
  std::string save_as(const std::string& typed);
  std::string open(const std::string& typed);
  void keep_in(const std::string& path, platform::FileLock lock);
  Problem lock_for(const std::string& path, platform::FileLock& lock) const;

  platform::SdlDevice& window_;
  const bool session_;
  const bool report_saves_;
  std::string file_;
  platform::FileLock lock_;
  std::unique_ptr<GuardaDibujo> saver_;
  std::string shown_problem_;  // the save problem the title and the red line show
};
