// The file the window keeps its drawing in: what a name given on the command
// line or typed at the prompt holds, where the drawing then goes, and the
// texts that tell the user about it.
//
// A drawing file is a replay script (the compact drawing script the saver
// writes, or any recorded session). A graph file (DIMACS or pairs, as
// coloreador-draw reads them) is laid out as coloreador-draw lays it out, and
// is never written: its drawing goes to a new file beside it, with the
// graph's name and the drawing extension (queen5_5.col: queen5_5.coloreador).
#pragma once

#include <string>

#include "platform/script.h"

// The extension the program gives drawings, and adds to a name typed
// without one at Ctrl+S.
inline constexpr const char* drawing_extension = ".coloreador";

struct Opened {
  platform::Script drawing;  // what to play to show it; empty for a new file
  std::string keep_in;       // where the drawing is saved from then on
  bool from_graph = false;   // laid out from a graph file
};

// What went wrong: one line in English naming the file, for standard error,
// and the short Spanish line the window shows.
struct Problem {
  std::string line, screen;
  bool none() const { return line.empty(); }
};

// What `path` holds, for the window to open, and whether the drawing can be
// kept where it goes. A path that does not exist is a new drawing there when
// `may_be_new`.
Problem open_work_file(const std::string& path, bool may_be_new, Opened& opened);

// Whether the drawing can be kept in `path`: problema_de_escritura's line.
Problem cannot_write(const std::string& path);

// A failed write's reason (platform/atomic_file.h) in a few Spanish words:
// "disco lleno", "solo lectura", "sin permiso".
std::string short_reason(const std::string& problem);

// A name typed at the prompt: `~/` is the home folder; any other relative
// name is taken in `folder`.
std::string resolve_typed(const std::string& typed, const std::string& folder);

// A file as the window names it: its name without the folder.
std::string shown_name(const std::string& path);

// The folder relative names are taken in: the current file's, else home,
// which stands in for the session's folder too (the user's files are not
// to be hidden there).
std::string prompt_folder(const std::string& current_file);

// The window's title for a file and the last save's problem ("" when fine):
// "Coloreador - dibujo.coloreador (sin guardar: disco lleno)".
std::string window_title(const std::string& file, const std::string& save_problem);

// The menu's session: the folder in the user's data folder
// ($XDG_DATA_HOME/coloreador, by default ~/.local/share/coloreador), made
// when missing, and the drawing left there last time: the file the last
// session worked on when it still exists, else the session's own drawing.
// Returns "" and fills `path`, or why the folder cannot be made.
std::string session_file(std::string& path);
// Remembers `path` as the file the session works on.
void remember_session_file(const std::string& path);
