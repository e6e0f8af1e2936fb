/*
 * Composes a drawing's text, checks a path before it is used, and runs the saver. There the
 * caller's thread leaves drawings in a single pending slot, and one writer thread composes and
 * writes them with the lock released, then stores the outcome under it. empieza sets the starting
 * point and has to come before mira, which fills the slot; termina relies on espera to find the
 * writer idle. One condition variable serves both directions, hence notify_all.
 */
#include "graph/archivo_dibujo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <vector>

#include "graph/guion_dibujo.h"
#include "platform/atomic_file.h"
#include "platform/script.h"

namespace {

// Where the saver writes for `ruta`, or "" with why not in `problema`.
std::string destino_de(const std::string& ruta, std::string& problema) {
  const platform::WriteTarget destino = platform::write_target(ruta);
  if (!destino.problem.empty()) problema = ruta + ": " + destino.problem;
  return destino.path;
}

}  // namespace

std::string texto_dibujo(const Dibujo& d, std::string_view linea) {
  std::string encabezado(encabezado_dibujo);
  if (!linea.empty()) encabezado.append("\n").append(linea);
  return platform::write_script(guion_dibujo(d), encabezado);
}

std::string problema_de_tipo(const std::string& ruta) {
  std::string problema;
  const std::string destino = destino_de(ruta, problema);
  if (!problema.empty()) return problema;
  struct stat estado;
  // A failed stat passes as well, since the file may not exist yet.
  if (::stat(destino.c_str(), &estado) != 0 || S_ISREG(estado.st_mode) || S_ISDIR(estado.st_mode))
    return "";
  return ruta + ": not a regular file (a pipe or a device); a drawing is kept in one";
}

std::string problema_de_escritura(const std::string& ruta) {
  namespace fs = std::filesystem;
  std::string problema;
  const fs::path destino = destino_de(ruta, problema);
  if (!problema.empty()) return problema;
  std::error_code error;
  if (fs::exists(destino, error) && ::access(destino.c_str(), W_OK) != 0)
    return ruta + ": cannot be replaced: " + std::strerror(errno);
  // A bare name such as dibujo.txt has no parent path, so the probe goes in the current folder.
  const fs::path carpeta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");
  const std::string sonda = (carpeta / ".coloreador-probe-XXXXXX").string();
  std::vector<char> nombre(sonda.begin(), sonda.end());
  // mkstemp writes the chosen name over the X's, so it needs a writable buffer ending in a null.
  nombre.push_back('\0');
  const int fd = ::mkstemp(nombre.data());
  if (fd < 0)
    return ruta + ": cannot write in the folder " + carpeta.string() + ": " + std::strerror(errno);
  ::close(fd);
  ::unlink(nombre.data());
  return "";
}

GuardaDibujo::GuardaDibujo(std::string ruta, Texto texto) : ruta_(std::move(ruta)), texto_(texto) {
  std::string problema;
  destino_ = destino_de(ruta_, problema);
  if (destino_.empty()) destino_ = ruta_;
  // Started last, once destino_ is settled, because the writer reads it without the lock.
  escritor_ = std::thread([this] { escribe_lo_pendiente(); });
}

GuardaDibujo::~GuardaDibujo() {
  {
    std::lock_guard<std::mutex> l(cerrojo_);
    acaba_ = true;
  }
  aviso_.notify_all();
  escritor_.join();
}

void GuardaDibujo::empieza(const Dibujo& d) {
  // visto_ is used outside the lock because the writer never touches it, so empieza, mira and
  // termina belong on one thread.
  visto_ = d;
  std::lock_guard<std::mutex> l(cerrojo_);
  guardado_ = texto_(d);
  al_dia_ = true;
}

void GuardaDibujo::mira(const Dibujo& d) {
  if (!visto_) return;
  {
    std::lock_guard<std::mutex> l(cerrojo_);
    // An unchanged drawing is skipped unless the last write failed and nothing is waiting; then it
    // is queued again.
    if (d == *visto_ && (al_dia_ || pendiente_)) return;
    // Replaces a drawing still waiting, so after quick changes only the newest gets written.
    pendiente_ = d;
  }
  visto_ = d;
  aviso_.notify_all();
}

// The text is composed here too, off the caller's thread.
void GuardaDibujo::escribe_lo_pendiente() {
  std::unique_lock<std::mutex> l(cerrojo_);
  for (;;) {
    aviso_.wait(l, [this] { return pendiente_.has_value() || acaba_; });
    // A waiting drawing is taken before acaba_ counts, so the destructor still gets the last one
    // written.
    if (!pendiente_) return;
    const Dibujo d = std::move(*pendiente_);
    pendiente_.reset();
    escribiendo_ = true;
    // Copied while locked, as the slow work below runs without the lock.
    const std::string antes = problema_, escrito = guardado_;
    const bool al_dia = al_dia_;
    l.unlock();
    std::string texto, problema;
    try {
      texto = texto_(d);
    } catch (const std::exception& e) {
      problema = std::string("cannot be put as a drawing script: ") + e.what();
      // Keeps the earlier text, so guardado_ is never left empty by a failed composition.
      texto = escrito;
    }
    if (problema.empty() && (texto != escrito || !al_dia)) {
      problema = platform::write_file_atomically(destino_, texto);
      if (!problema.empty() && problema != antes)
        std::fprintf(stderr, "%s: %s\n", ruta_.c_str(), problema.c_str());
    }
    l.lock();
    guardado_ = std::move(texto);
    escribiendo_ = false;
    al_dia_ = problema.empty();
    problema_ = problema;
    aviso_.notify_all();
    if (tras_escribir_) {
      // The callback may call problema(), which takes this same mutex and would deadlock if it
      // were still held.
      l.unlock();
      tras_escribir_();
      l.lock();
    }
  }
}

std::string GuardaDibujo::problema() const {
  std::lock_guard<std::mutex> l(cerrojo_);
  return problema_;
}

void GuardaDibujo::espera() {
  std::unique_lock<std::mutex> l(cerrojo_);
  aviso_.wait(l, [this] { return !pendiente_ && !escribiendo_; });
}

std::string GuardaDibujo::termina(const Dibujo& d) {
  mira(d);
  espera();
  std::lock_guard<std::mutex> l(cerrojo_);
  // The writer is idle after espera, so this last try can run on the caller's thread with the lock
  // held.
  if (!al_dia_) {
    problema_ = platform::write_file_atomically(destino_, guardado_);
    al_dia_ = problema_.empty();
  }
  return problema_;
}
