// The drawing kept in a file: what is checked before the file is taken on,
// and the saver that writes it anew after every change to the drawing.
//
// The file is a compact drawing script (graph/guion_dibujo.h), written
// atomically (platform/atomic_file.h), so whenever the program stops, even
// killed, the file holds the drawing as of the last change it saw. The saver
// writes on a thread of its own: a change is handed over at once and the
// screen goes on while the disk syncs. Problems are told as lines in English,
// naming the file.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "graph/dibujo.h"

// The text a drawing file holds for d: the heading line, then `linea` as a
// second comment line when there is one, then the drawing script.
std::string texto_dibujo(const Dibujo& d, std::string_view linea = {});

// Each check returns "" or why not, as one line naming the path. Both look
// where the saver writes: at the end of ruta's links, each followed as the
// kernel's protected-symlinks rule would (platform/atomic_file.h).
//
// Whether `ruta` may hold a drawing: a regular file, or nothing yet; a pipe
// (which would freeze the window at the first save) or a device such as
// /dev/null may not. A folder is left to the reader, which names it.
std::string problema_de_tipo(const std::string& ruta);
// Whether a file can be made there (a file created and removed in its
// folder), and when it exists whether it may be replaced.
std::string problema_de_escritura(const std::string& ruta);

class GuardaDibujo {
 public:
  using Texto = std::string (*)(const Dibujo&);
  // `texto` composes what the file holds for a drawing. The links of `ruta`
  // are followed here, once: a link changed later does not move where the
  // drawing goes.
  GuardaDibujo(std::string ruta, Texto texto);
  ~GuardaDibujo();  // once every write handed over is done
  GuardaDibujo(const GuardaDibujo&) = delete;
  GuardaDibujo& operator=(const GuardaDibujo&) = delete;

  const std::string& ruta() const { return ruta_; }
  // d is taken to be what the file holds: changes from here on are saved.
  void empieza(const Dibujo& d);
  // Hands d to the writer, which composes the file's text and writes it when
  // it is not what the file holds, or the last write failed; returns at once. A write that fails is
  // told on standard error, once for each new reason, and tried again at the next change and at
  // termina.
  void mira(const Dibujo& d);
  // Why the last write done failed, or "".
  std::string problema() const;
  // Called on the writer's thread after each write, to have problema() looked at.
  void tras_cada_escritura(std::function<void()> aviso) { tras_escribir_ = std::move(aviso); }
  // Returns once every write handed over is done.
  void espera();
  // The last look, at exit: waits for the writes, tries once more if the
  // file is not up to date, and returns why it could not be, or "".
  std::string termina(const Dibujo& d);

 private:
  void escribe_lo_pendiente();

  const std::string ruta_;  // as the user named it, for the messages
  std::string destino_;     // where it is written
  const Texto texto_;
  std::function<void()> tras_escribir_;
  std::optional<Dibujo> visto_;  // the last drawing handed over

  mutable std::mutex cerrojo_;
  std::condition_variable aviso_;
  std::optional<Dibujo> pendiente_;  // the newest drawing not yet written
  bool escribiendo_ = false;
  bool al_dia_ = true;    // the last write worked
  std::string guardado_;  // the text of the last write tried, or of empieza
  std::string problema_;
  bool acaba_ = false;
  std::thread escritor_;
};
