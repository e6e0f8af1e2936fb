// Driving the whole program as a user would, on a scripted device: a script
// of readings and keys goes in, and the test looks at the frame, the graph
// store and what the device recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graph/almacen.h"
#include "platform/observed_device.h"
#include "platform/script.h"
#include "platform/scripted_device.h"
#include "tests/support/comprueba_traza.h"

namespace harness {

// Builds a script step by step.
class Guion {
 public:
  Guion& mouse(int x, int y, int buttons, long count = 1);
  // One reading with the left button alone down, then one with it up.
  Guion& click(int x, int y);
  Guion& key(int c = ' ');
  // A click on a button's face, by its label.
  Guion& boton(const std::string& etiqueta);
  // Every step of `otro`, after these.
  Guion& sigue(const Guion& otro);
  const platform::Script& script() const { return script_; }
  std::string text() const { return platform::write_script(script_); }

 private:
  platform::Script script_;
};

struct Ejecucion {
  std::unique_ptr<platform::ScriptedDevice> script;
  std::unique_ptr<platform::ObservedDevice> device;  // in front of `script`
  bool terminado_por_salir = false;  // Proceso returned, rather than the script running out
};

// Puts every module back in its starting state and runs main on the script.
Ejecucion ejecuta(platform::Script script);
inline Ejecucion ejecuta(const std::string& script_text) {
  return ejecuta(platform::parse_script(script_text));
}
inline Ejecucion ejecuta(const Guion& guion) {
  return ejecuta(guion.script());
}

// Runs the command loop again on a new script, keeping the screen and the
// graph as the last run left them: a test can change either in between.
Ejecucion continua(platform::Script script);
inline Ejecucion continua(const Guion& guion) {
  return continua(guion.script());
}

// Starting state of every module: no graph, graphics off, pointer hidden.
void reinicia();

std::int16_t pixel(int x, int y);

// The rectangle (x0, y0)-(x1, y1), corners included, as rows of hex digits.
std::string zona(int x0, int y0, int x1, int y1);

// How many pixels of the rectangle (corners included) are not `color`.
int pixeles_distintos(int x0, int y0, int x1, int y1, int color);

// Empty when every set pixel of the 8 x 8 glyphs of `texto`, drawn from
// (x, y), shows `tinta` and, unless `fondo` is -1, every other pixel of their
// cells shows `fondo`; else the first pixel that does not.
std::string fallo_de_texto(int x, int y, const std::string& texto, int tinta, int fondo = -1);

// The ink alone: the background is not looked at.
inline bool texto_dibujado(int x, int y, const std::string& texto, int tinta) {
  return fallo_de_texto(x, y, texto, tinta).empty();
}

// The node records, oldest (label 1) first, walked without the shared cursor.
std::vector<const datos*> nodos();

// What the Colorea command left: the colours it painted, or its refusal and
// the part it shows.
FinEsperado fin_de_colorea();

}  // namespace harness
