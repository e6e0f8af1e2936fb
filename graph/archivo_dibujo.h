// The drawing kept in a file: what is checked before the file is taken on,
// and the saver that writes it anew after every change to the drawing.
//
// The file is a compact drawing script (graph/guion_dibujo.h), written
// atomically (platform/atomic_file.h), so whenever the program stops, even
// killed, the file holds the drawing as of the last change it saw. Problems
// are told as lines in English, naming the file.
#pragma once

#include <string>

#include "graph/dibujo.h"

// The text a drawing file holds for d.
std::string texto_dibujo(const Dibujo& d);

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
  // The links of `ruta` are followed here, once: a link changed later does
  // not move where the drawing goes.
  explicit GuardaDibujo(std::string ruta);

  // d is taken to be what the file holds: changes from here on are saved.
  void empieza(const Dibujo& d);
  // Writes the file anew if d is not what it holds. A write that fails is
  // told on standard error, once for each new reason, and tried again at the
  // next change and at termina.
  void mira(const Dibujo& d);
  // The last look, at exit; returns why the file could not be brought up to
  // date, or "".
  std::string termina(const Dibujo& d);

 private:
  std::string ruta_;     // as the user named it, for the messages
  std::string destino_;  // where it is written
  bool empezado_ = false;
  std::string guardado_;  // the text the file holds, or would if the last write had worked
  bool al_dia_ = true;    // the file holds guardado_
  std::string problema_;
};
