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

// Whether a file can be made at `ruta` (a file created and removed in its
// folder), and when it exists whether it may be replaced. Returns "" or why
// not, as one line naming the path.
std::string problema_de_escritura(const std::string& ruta);

class GuardaDibujo {
 public:
  explicit GuardaDibujo(std::string ruta) : ruta_(std::move(ruta)) {}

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
  std::string ruta_;
  bool empezado_ = false;
  std::string guardado_;  // the text the file holds, or would if the last write had worked
  bool al_dia_ = true;    // the file holds guardado_
  std::string problema_;
};
