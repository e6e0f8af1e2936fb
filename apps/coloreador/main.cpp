// coloreador [FILE] [--record RECORDING]: the program in a real window.
// Salir ends it with status 0, and so does closing the window; graphics that
// cannot start end it with status 1; SIGTERM, SIGINT and SIGHUP end it as
// death by that signal, once the files are written. With FILE, the drawing kept there is
// played first and saved after every change; with --record, the session is
// written down as a replay script. A problem with either file found before
// the window opens is one line on standard error and status 2, with the files
// left as they were (the recording is made then, empty); one met on the way
// out is status 1.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/coloreador/keeper.h"
#include "apps/coloreador/work_file.h"
#include "graph/almacen.h"
#include "graph/archivo_dibujo.h"
#include "graph/deshacer.h"
#include "graph/dibujo.h"
#include "platform/atomic_file.h"
#include "platform/mouse.h"
#include "platform/observed_device.h"
#include "platform/player_device.h"
#include "platform/recorder.h"
#include "platform/screen.h"
#include "platform/script_file.h"
#include "platform/sdl_device.h"
#include "platform/usage.h"
#include "shell/proceso.h"

namespace {

constexpr platform::Tool tool{
    "coloreador",
    "usage: coloreador [FILE] [--record RECORDING]\n"
    "       coloreador GRAPH | --session [FILE]\n"
    "       coloreador --help | --version\n",
    "Opens the window: draw a graph with the mouse and colour it with four colours;\n"
    "where four do not suffice, the part that needs five is drawn in red.\n"
    "  FILE                 open the drawing kept in FILE, or start one there; it is\n"
    "                       saved after every change; one window per file. A regular\n"
    "                       file (or none yet), a script of at most 64 MiB\n"
    "  GRAPH                a graph file (DIMACS or pairs), laid out as coloreador-draw\n"
    "                       lays it out; never written: the drawing goes to GRAPH's\n"
    "                       name with the extension .coloreador, a new file beside it\n"
    "  --session            with no FILE, open the drawing left last time in\n"
    "                       $XDG_DATA_HOME/coloreador/ (what the desktop menu runs);\n"
    "                       plain `coloreador` starts empty and keeps nothing until\n"
    "                       Ctrl+S; a refusal to start is also shown in a box\n"
    "  --record RECORDING   write the whole session to RECORDING, a new file made\n"
    "                       at the start, as a script coloreador-replay plays;\n"
    "                       whole lines only when the disk fills up\n"
    "  --help               print this and exit\n"
    "  --version            print the version and exit\n"
    "Keys: Backspace or Ctrl+Z takes back the newest change (Borrar and Colorea\n"
    "too); Ctrl+Y or Ctrl+Shift+Z does it again; Ctrl+S saves the drawing under a\n"
    "name, Ctrl+O opens a drawing or a graph file (Enter accepts, Esc gives up);\n"
    "Delete removes the node or the edge under the pointer; the right button drags\n"
    "a node with its edge ends; in the clause view any key goes back to the\n"
    "drawing; p opens the step view of Colorea's reasoning (Space and Backspace\n"
    "step, i and f the first and last, d the next decision, a plays, 1 and 3 the\n"
    "level, Esc goes back).\n"};

struct Options {
  std::string drawing;  // FILE, or empty
  std::string record;   // RECORDING, or empty
  bool session = false;
};

// --session takes no value, which the common reading of a command line does
// not know: it is taken out first, once.
std::vector<char*> without_session(int argc, char** argv, Options& options) {
  std::vector<char*> rest(argv, argv + argc);
  for (auto it = rest.begin() + 1; it != rest.end(); ++it)
    if (std::string_view(*it) == "--session") {
      options.session = true;
      rest.erase(it);
      break;
    }
  return rest;
}

bool same_file(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

// What keeps the run from starting, as one line, or "". Fills `drawing` with
// the script FILE holds.
std::string check_files(const Options& options, platform::Script& drawing) {
  std::error_code error;
  if (!options.drawing.empty()) {
    if (std::string problem = problema_de_tipo(options.drawing); !problem.empty()) return problem;
    if (std::filesystem::exists(options.drawing, error) || error) {
      if (std::string problem = platform::read_script_file(options.drawing, drawing);
          !problem.empty())
        return problem;
    }
    if (std::string problem = problema_de_escritura(options.drawing); !problem.empty())
      return problem;
  }
  if (!options.record.empty()) {
    if (std::filesystem::symlink_status(options.record, error).type() !=
        std::filesystem::file_type::not_found)
      return options.record + ": already there; --record writes a new file";
    if (!options.drawing.empty() && same_file(options.drawing, options.record))
      return options.record + ": the drawing's own file; record to another one";
    if (std::string problem = problema_de_escritura(options.record); !problem.empty())
      return problem;
  }
  return "";
}

// Plays `drawing`, then hands over to the window. A Salir pressed in the
// drawing ends the playing, not the program: the drawing is played again up to
// that press, and the user carries on from there. A drawing opened at the
// prompt starts the session again with it. Returns the ending signal that
// stopped the session, or 0.
int run_session(platform::SdlDevice& window, platform::Script drawing, platform::Recorder* recorder,
                Keeper& keeper) {
  keeper.answer_prompts();
  for (;;) {
    platform::PlayerDevice player(drawing, window);
    platform::ObservedDevice device(player);
    bool live = false;
    std::uint64_t changes_seen = 0;
    const auto at_hand_over = [&] {
      if (live || !player.handed_over()) return;
      live = true;
      if (recorder != nullptr) recorder->let_go();
      changes_seen = cambios_almacen;
      keeper.start(dibujo_del_almacen());
    };
    // The counter spares composing the drawing at every reading.
    const auto save_if_changed = [&] {
      if (!live || cambios_almacen == changes_seen) return;
      changes_seen = cambios_almacen;
      keeper.look(dibujo_del_almacen());
    };
    if (recorder != nullptr) recorder->hold();
    device.observe_readings([&](const platform::MouseReading& reading) {
      at_hand_over();
      if (recorder != nullptr) recorder->reading(reading);
      save_if_changed();
      if (live) keeper.show_state();
    });
    device.observe_keys([&](int key) {
      at_hand_over();
      if (recorder != nullptr) recorder->key(key);
    });
    device.observe_pauses([&](int) { save_if_changed(); });
    platform::use_device(&device);
    try {
      coloreador_main();
    } catch (const platform::WindowClosed&) {
      return 0;
    } catch (const platform::EndingSignal& signal) {
      return signal.number;
    } catch (OpenRequested& opened) {
      drawing = std::move(opened.drawing);
      vuelve_al_inicio();
      continue;
    }
    if (player.handed_over()) return 0;
    drawing = platform::before_reading(drawing, player.readings_played() - 1);
    if (recorder != nullptr) recorder->discard_held();
    vuelve_al_inicio();
  }
}

// FILE as the window takes it on: a graph file stands for the new drawing
// beside it, laid out into `drawing`; then it is locked. Says what keeps it
// from being taken on, if anything.
Problem take_work_file(Options& options, platform::Script& laid_out, Keeper& keeper) {
  if (options.drawing.empty() && options.session) {
    if (std::string problem = session_file(options.drawing); !problem.empty()) return {problem, ""};
  }
  if (options.drawing.empty()) return {};
  Opened opened;
  if (Problem p = open_work_file(options.drawing, true, opened); opened.from_graph) {
    if (!p.none()) return p;
    std::printf("%s: laid out; the drawing goes to %s\n", options.drawing.c_str(),
                opened.keep_in.c_str());
    options.drawing = opened.keep_in;
    laid_out = std::move(opened.drawing);
  }
  return keeper.take(options.drawing);
}

// The line on stderr; started from the desktop menu, where no terminal shows
// it, also in a box, in the window's words where it has them.
int refuse(const Options& options, const Problem& problem) {
  std::fprintf(stderr, "%s\n", problem.line.c_str());
  if (options.session)
    platform::show_message("Coloreador", problem.screen.empty() ? problem.line : problem.screen);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<char*> args = without_session(argc, argv, options);
  const int count = static_cast<int>(args.size());
  const std::string usage_problem =
      platform::read_command_line(count, args.data(), {{"--record", &options.record}},
                                  {"FILE", &options.drawing, false, false});
  if (const int status = platform::answer_command_line(count, args.data(), usage_problem, tool);
      status >= 0)
    return status;
  platform::SdlDevice window;
  Keeper keeper(window, options.session);
  platform::Script laid_out;
  if (const Problem problem = take_work_file(options, laid_out, keeper); !problem.none())
    return refuse(options, problem);
  platform::Script drawing;
  if (std::string problem = check_files(options, drawing); !problem.empty())
    return refuse(options, {std::move(problem), ""});
  if (!laid_out.steps.empty()) drawing = std::move(laid_out);
  std::optional<platform::Recorder> recorder;
  if (!options.record.empty()) {
    recorder.emplace(options.record);
    if (!recorder->open_problem().empty()) {
      std::fprintf(stderr, "%s: %s\n", options.record.c_str(), recorder->open_problem().c_str());
      return 2;
    }
  }
  const int ending_signal =
      run_session(window, std::move(drawing), recorder ? &*recorder : nullptr, keeper);

  // Whatever way the session ended, this is where the files are brought up to date.
  int status = 0;
  if (const std::string problem = keeper.finish(dibujo_del_almacen()); !problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", keeper.file().c_str(), problem.c_str());
    status = 1;
  }
  if (recorder) {
    if (const std::string problem = recorder->finish(); !problem.empty()) {
      std::fprintf(stderr, "%s: %s\n", options.record.c_str(), problem.c_str());
      status = 1;
    }
  }
  if (ending_signal != 0) platform::end_by_signal(ending_signal);
  return status;
}
