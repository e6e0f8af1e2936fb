/*
 * Turns user actions into a device script, runs the program on it and reads back what it left on
 * the screen and in the graph store. Guion's calls append steps to one platform::Script and return
 * the same object, so they chain. Both ways of running go through corre, which installs a scripted
 * device behind an observing one; only ejecuta resets the modules first. The reading functions
 * work on global state, so they show the latest run, whichever Ejecucion the caller holds.
 */
#include "tests/support/harness.h"

#include <map>
#include <stdexcept>
#include <string>

#include "graph/almacen.h"
#include "graph/deshacer.h"
#include "platform/font.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "shell/proceso.h"
#include "shell_base/interfaz.h"

namespace harness {

Guion& Guion::mouse(int x, int y, int buttons, long count) {
  script_.add_reading({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                       static_cast<std::int16_t>(buttons)},
                      count);
  return *this;
}

Guion& Guion::click(int x, int y) {
  return mouse(x, y, 1).mouse(x, y, 0);
}

Guion& Guion::key(int c) {
  script_.add_key(c);
  return *this;
}

Guion& Guion::boton(const std::string& etiqueta) {
  static const std::map<std::string, const Boton*> botones = {
      {"Borrar", &boton_borrar},   {"Nodo", &boton_nodo},       {"Arista", &boton_arista},
      {"Colorea", &boton_colorea}, {"Refresh", &boton_refresh}, {"FNC", &boton_fnc},
      {"Salir", &boton_salir}};
  // An unknown label makes at() throw std::out_of_range, so a misspelt button stops the test
  // instead of clicking nowhere.
  const Boton& b = *botones.at(etiqueta);
  return click((b.xs + b.xi) / 2, (b.ys + b.yi) / 2);
}

Guion& Guion::sigue(const Guion& otro) {
  for (const platform::Step& paso : otro.script_.steps) {
    if (const auto* m = std::get_if<platform::MouseStep>(&paso))
      script_.add_reading(m->reading, m->count);
    else
      script_.add_key(std::get<platform::KeyStep>(paso).key);
  }
  return *this;
}

void reinicia() {
  vuelve_al_inicio();
}

namespace {

// Both devices live on the heap, so the observer's reference to the script device stays good when
// the result is moved. Running out of script is a normal end that leaves terminado_por_salir
// false; any other exception reaches the test.
Ejecucion corre(platform::Script script, void (*programa)()) {
  Ejecucion run;
  run.script = std::make_unique<platform::ScriptedDevice>(std::move(script));
  run.device = std::make_unique<platform::ObservedDevice>(*run.script);
  platform::use_device(run.device.get());
  try {
    programa();
    run.terminado_por_salir = true;
  } catch (const platform::ScriptEnded&) {
  }
  return run;
}

}  // namespace

Ejecucion ejecuta(platform::Script script) {
  reinicia();
  return corre(std::move(script), coloreador_main);
}

Ejecucion continua(platform::Script script) {
  return corre(std::move(script), Proceso);
}

std::int16_t pixel(int x, int y) {
  return platform::framebuffer()[y * platform::screen_width + x];
}

std::string zona(int x0, int y0, int x1, int y1) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (int y = y0; y <= y1; y++) {
    for (int x = x0; x <= x1; x++) text += digits[pixel(x, y) & 15];
    text += '\n';
  }
  return text;
}

int pixeles_distintos(int x0, int y0, int x1, int y1, int color) {
  int n = 0;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) n += pixel(x, y) != color;
  return n;
}

std::string fallo_de_texto(int x0, int y0, const std::string& texto, int tinta, int fondo) {
  for (std::size_t i = 0; i < texto.size(); i++) {
    const auto& glifo = platform::font8x8[static_cast<unsigned char>(texto[i])];
    for (int fila = 0; fila < 8; fila++)
      for (int col = 0; col < 8; col++) {
        const int x = x0 + 8 * static_cast<int>(i) + col, y = y0 + fila;
        // Bit 7 is the leftmost column: a row of 0x18 puts ink in columns 3 and 4.
        const int esperado = (glifo[fila] >> (7 - col)) & 1 ? tinta : fondo;
        if (esperado != -1 && pixel(x, y) != esperado)
          return "'" + texto + "' at (" + std::to_string(x) + ", " + std::to_string(y) +
                 "): " + std::to_string(pixel(x, y)) + ", not " + std::to_string(esperado);
      }
  }
  return "";
}

std::vector<const datos*> nodos() {
  std::vector<const datos*> todos;
  // The chain runs from the newest record back through ant, hence the reversal on return. An empty
  // store gives an empty vector.
  for (const datos* d = ultimo; d != nullptr; d = d->ant) todos.push_back(d);
  return {todos.rbegin(), todos.rend()};
}

}  // namespace harness
