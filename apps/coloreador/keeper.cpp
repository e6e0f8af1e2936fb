/*
 * Ties the window to at most one work file at a time: its lock, its saver and the title that names
 * it. A file is taken on by take, save_as or open, which lock it with lock_for and switch to it in
 * keep_in. The switch drops the old saver, and until start makes a new one, look and show_state do
 * nothing. Each finished write wakes the window, so that show_state can compare the saver's
 * problem with the one on display.
 */
#include "apps/coloreador/keeper.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "colouring/exporta.h"
#include "graph/almacen.h"
#include "graph/pide_archivo.h"
#include "platform/atomic_file.h"

namespace fs = std::filesystem;

namespace {

bool same_path(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::weakly_canonical(fs::absolute(a), error) ==
         fs::weakly_canonical(fs::absolute(b), error);
}

long long nanoseconds_since_epoch() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool empty(const Dibujo& d) {
  return d.nodos.empty() && d.aristas.empty();
}

}  // namespace

Problem Keeper::lock_for(const std::string& path, platform::FileLock& lock) const {
  // The file already held needs no second lock: the lock stays unheld with no problem reported,
  // and keep_in then leaves lock_ as it is.
  if (!file_.empty() && same_path(path, file_)) return {};
  if (const std::string why = lock.take(path); !why.empty())
    return {path + ": open in another Coloreador window (" + why + ")",
            shown_name(path) + " esta abierto en otra ventana"};
  return {};
}

void Keeper::keep_in(const std::string& path, platform::FileLock lock) {
  if (saver_) saver_->espera();
  saver_.reset();
  if (lock.held()) {
    lock_ = std::move(lock);
    platform::remove_stale_temporaries(path);
  }
  // The session starts in the file it remembers: only a new one is remembered.
  if (session_ && !file_.empty()) remember_session_file(path);
  file_ = path;
  // The problem on display belonged to the old file; if it were kept, the same text on the new
  // file would not be shown.
  shown_problem_.clear();
  window_.set_title(window_title(file_, ""));
}

Problem Keeper::take(const std::string& path) {
  platform::FileLock lock;
  if (Problem p = lock_for(path, lock); !p.none()) return p;
  keep_in(path, std::move(lock));
  return {};
}

void Keeper::answer_prompts() {
  fija_archivos({[this](const std::string& typed) { return save_as(typed); },
                 [this](const std::string& typed) { return open(typed); }});
}

// A drawing laid out from a graph goes to its file at once; a new file with
// nothing in it is made at the first change.
void Keeper::start(const Dibujo& d) {
  if (file_.empty()) return;
  saver_ = std::make_unique<GuardaDibujo>(file_, texto_dibujo_con_pares);
  saver_->tras_cada_escritura([this] {
    if (report_saves_) std::fprintf(stderr, "saved: %lld\n", nanoseconds_since_epoch());
    window_.wake();
  });
  std::error_code error;
  const bool there = fs::exists(file_, error) || error;
  // For a new file the saver begins from the empty drawing, so a d with nodes differs from it at
  // once and an empty d does not. When existence cannot be told, the file counts as there.
  saver_->empieza(there ? d : Dibujo{});
  saver_->mira(d);
}

void Keeper::look(const Dibujo& d) {
  if (!saver_) return;
  saver_->mira(d);
  show_state();
}

void Keeper::show_state() {
  if (!saver_) return;
  const std::string problem = saver_->problema();
  // This runs at every reading, so it acts only when the problem text changes. The red line comes
  // only on going from no problem to one; a different reason later changes just the title.
  if (problem == shown_problem_) return;
  window_.set_title(window_title(file_, problem));
  if (problem.empty())
    quita_aviso();
  else if (shown_problem_.empty())
    avisa("No se guarda " + shown_name(file_) + ": " + short_reason(problem));
  shown_problem_ = problem;
}

std::string Keeper::finish(const Dibujo& d) {
  return saver_ ? saver_->termina(d) : "";
}

std::string Keeper::save_as(const std::string& typed) {
  std::string path = resolve_typed(typed, prompt_folder(file_));
  // A name typed without an extension gets the drawing one: mapa becomes mapa.coloreador, while
  // mapa.txt stays as typed.
  if (fs::path(path).extension().empty()) path += drawing_extension;
  std::error_code error;
  if (fs::is_directory(path, error)) return shown_name(path) + " es una carpeta";
  const bool here = !file_.empty() && same_path(path, file_);
  // symlink_status does not follow links, so a link that points nowhere also counts as existing.
  if (!here && fs::symlink_status(path, error).type() != fs::file_type::not_found)
    return shown_name(path) + " ya existe";
  if (Problem p = cannot_write(path); !p.none()) return p.screen;
  platform::FileLock lock;
  if (Problem p = lock_for(path, lock); !p.none()) return p.screen;
  const Dibujo d = dibujo_del_almacen();
  if (const std::string problem = platform::write_file_atomically(path, texto_dibujo_con_pares(d));
      !problem.empty())
    return "No se puede guardar " + shown_name(path) + ": " + short_reason(problem);
  // The switch waits for the write to succeed, so a failed save leaves the old file, lock and
  // saver in place. The file exists by now, so start takes it as already holding d.
  if (!here) keep_in(path, std::move(lock));
  start(d);
  show_state();
  return "";
}

// The drawing on screen is given up only when it is kept: saved in its file,
// or nothing at all.
std::string Keeper::open(const std::string& typed) {
  const std::string path = resolve_typed(typed, prompt_folder(file_));
  Opened opened;
  // Reading and parsing come first, so a file that cannot be opened is reported while the drawing
  // on screen and its saver are untouched.
  if (Problem p = open_work_file(path, false, opened); !p.none()) return p.screen;
  const Dibujo d = dibujo_del_almacen();
  if (saver_ ? !saver_->termina(d).empty() : !empty(d))
    return "El dibujo no esta guardado: Ctrl+S antes de abrir otro";
  platform::FileLock lock;
  if (Problem p = lock_for(opened.keep_in, lock); !p.none()) return p.screen;
  keep_in(opened.keep_in, std::move(lock));
  // Success does not return: the throw unwinds the running program to the session loop, which
  // plays the new drawing and then calls start.
  throw OpenRequested{std::move(opened.drawing)};
}
