// coloreador-web: the program on a web page, in the page's canvas
// (platform/canvas_device.h). The page opens a drawing or a graph through
// coloreador_web_open before main runs and whenever the user opens a file;
// the drawing is played first, as the desktop program plays its FILE, and
// handed to the page (Module.coloreadorKeep) as a compact drawing script at
// the hand-over and after every change, for the page to keep. Salir starts
// the program again on the drawing it leaves, as the desktop program opened
// again on its file would.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "colouring/exporta.h"
#include "graph/almacen.h"
#include "graph/archivo_dibujo.h"
#include "graph/dibujo.h"
#include "graph/guion_dibujo.h"
#include "layout/disposicion.h"
#include "layout/lee_grafo.h"
#include "platform/canvas_device.h"
#include "platform/mouse.h"
#include "platform/player_device.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "shell/proceso.h"

namespace {

platform::Script pending;  // what the next start plays
bool started = false;      // main has begun: an opened file restarts it

// Back to the state the program starts in, the page aside.
void start_afresh() {
  elimina();
  platform::reset_screen();
  platform::reset_mouse_driver();
}

// Whether the first line that is neither blank nor a comment is a script step:
// it decides which reader's complaint a file that neither takes is told.
bool looks_like_script(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    line.remove_prefix(std::min(line.find_first_not_of(" \t\r"), line.size()));
    if (!line.empty() && line[0] != '#')
      return line.starts_with("mouse") || line.starts_with("key");
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return false;
}

// The script a file stands for: a drawing script as it is, a graph laid out
// as coloreador-draw lays it out. Returns "" or the line the page shows.
std::string script_of(const std::string& name, std::string_view text, platform::Script& script) {
  int line = 0;
  std::string problem;
  try {
    script = platform::parse_script(text);
    // Taking such a file would lose the drawing for nothing.
    if (script.steps.empty())
      return "No se abrió " + name + ": no tiene nada que dibujar. El dibujo sigue como estaba.";
    return "";
  } catch (const platform::ScriptError& e) {
    line = e.line;
    problem = e.what();
  }
  try {
    const GrafoLeido graph = lee_grafo(text);
    const Disposicion layout = dispon(graph.nodos, graph.pares);
    script = guion_dibujo(layout.centros, layout.clics, false);
    return "";
  } catch (const ErrorDeGrafo& e) {
    if (!looks_like_script(text)) {
      line = e.linea;
      problem = e.what();
    }
  }
  return "No se abrió " + name + ": ni dibujo ni grafo (línea " + std::to_string(line) + ": " +
         problem + "). El dibujo sigue como estaba.";
}

// Plays `drawing`, then hands over to the canvas. A Salir pressed in the
// drawing ends the playing, not the program: the drawing is played again up
// to that press, and the user carries on from there. Returns at a Salir of
// the user's.
void run_session(platform::Script drawing) {
  for (;;) {
    platform::CanvasDevice canvas;
    // The page keeps the drawing whenever the program turns to wait for the
    // user: a played drawing is complete by then, and every change is seen.
    // An empty drawing is kept as nothing, which opens as the start does.
    bool kept = false;
    std::uint64_t changes_kept = 0;
    canvas.before_waiting([&] {
      if (kept && cambios_almacen == changes_kept) return;
      kept = true;
      changes_kept = cambios_almacen;
      const Dibujo d = dibujo_del_almacen();
      platform::keep_in_page(d == Dibujo{} ? "" : texto_dibujo_con_pares(d));
    });
    platform::PlayerDevice player(drawing, canvas);
    platform::use_device(&player);
    coloreador_main();
    if (player.handed_over()) return;
    drawing = platform::before_reading(drawing, player.readings_played() - 1);
    start_afresh();
  }
}

}  // namespace

// The page's way in: each returns text that stays valid until the next call.
extern "C" {

// Opens the `length` bytes at `text`, read from the file or link `name`: ""
// when taken, else the line to show, with the drawing left as it is.
const char* coloreador_web_open(const char* name, const char* text, int length) {
  static std::string problem;
  platform::Script script;
  problem = script_of(name, std::string_view(text, static_cast<std::size_t>(length)), script);
  if (problem.empty()) {
    pending = std::move(script);
    if (started) platform::restart_program();
  }
  return problem.c_str();
}

// The drawing as its compact script, as Guardar downloads it.
const char* coloreador_web_drawing() {
  static std::string text;
  text = texto_dibujo_con_pares(dibujo_del_almacen());
  return text.c_str();
}

// The drawing's clause matrix in DIMACS CNF, as FNC downloads it.
const char* coloreador_web_cnf() {
  static std::string text;
  text = texto_cnf(dibujo_del_almacen());
  return text.c_str();
}
}

int main() {
  started = true;
  for (;;) {
    try {
      run_session(std::exchange(pending, {}));
      pending = guion_dibujo(dibujo_del_almacen());
    } catch (const platform::ProgramRestarted&) {
    }
    start_afresh();
  }
}
