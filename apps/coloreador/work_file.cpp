/*
 * Turns a path, typed or given on the command line, into work the window can take on: what to play
 * and which file to keep it in. The text is tried as a drawing script and then as a graph, whose
 * drawing goes to a new file beside it. Problems carry a full line for the terminal and, here, a
 * short wording for the screen. The session folder holds a small file naming the drawing to reopen
 * next time.
 */
#include "apps/coloreador/work_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "graph/archivo_dibujo.h"
#include "graph/guion_dibujo.h"
#include "layout/disposicion.h"
#include "layout/lee_grafo.h"
#include "platform/atomic_file.h"
#include "platform/script_file.h"
#include "platform/text_file.h"

namespace fs = std::filesystem;

namespace {

std::string home() {
  // An unset or empty HOME falls back to the current folder, so the result is never empty.
  const char* h = std::getenv("HOME");
  return h != nullptr && h[0] != '\0' ? h : ".";
}

}  // namespace

std::string shown_name(const std::string& path) {
  return fs::path(path).filename().string();
}

Problem cannot_write(const std::string& path) {
  const std::string line = problema_de_escritura(path);
  if (line.empty()) return {};
  return {line, "No se puede escribir " + shown_name(path) + ": " + short_reason(line)};
}

Problem open_work_file(const std::string& path, bool may_be_new, Opened& opened) {
  opened = Opened{};
  opened.keep_in = path;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // A missing file is no problem for a caller that may start one, provided it can be written;
  // opened.drawing then stays empty.
  if (status.type() == fs::file_type::not_found) {
    if (may_be_new) return cannot_write(path);
    return {path + ": no such file", shown_name(path) + " no existe"};
  }
  if (fs::is_directory(status))
    return {path + ": is a folder", shown_name(path) + " es una carpeta"};
  // A pipe would hold the window up until something writes to it.
  if (std::string problem = problema_de_tipo(path); !problem.empty())
    return {problem, shown_name(path) + " no es un archivo regular"};
  std::string text;
  if (std::string problem = platform::read_text(path, text, platform::max_script_bytes);
      !problem.empty())
    return {problem, shown_name(path) + " no se puede leer"};
  try {
    opened.drawing = platform::parse_script(text);
    // A drawing is saved back where it was read, so one that cannot be written is refused even
    // though it parsed.
    return cannot_write(path);
  } catch (const platform::ScriptError& drawing_error) {
    // Only a text that fails as a script is read as a graph. If both fail, the message gives the
    // script error and its line.
    try {
      const GrafoLeido graph = lee_grafo(text);
      const Disposicion layout = dispon(graph.nodos, graph.pares);
      opened.drawing = guion_dibujo(layout.centros, layout.clics, false);
      // Set before the checks below, because the command-line caller acts on a problem from here
      // only when this is true.
      opened.from_graph = true;
      // Only the last extension is replaced: k5.v2.col gives k5.v2.coloreador in the same folder.
      opened.keep_in = fs::path(path).replace_extension(drawing_extension).string();
      if (fs::symlink_status(opened.keep_in, error).type() != fs::file_type::not_found)
        return {opened.keep_in + ": already there: open that drawing, or move it away",
                shown_name(opened.keep_in) + " ya existe"};
      return cannot_write(opened.keep_in);
    } catch (const ErrorDeGrafo&) {
      return {path + ":" + std::to_string(drawing_error.line) + ": " + drawing_error.what() +
                  " (neither a drawing nor a graph)",
              shown_name(path) + " no es un dibujo ni un grafo"};
    }
  }
}

std::string short_reason(const std::string& problem) {
  const auto says = [&](int number) {
    // The system's own error text is looked for inside the message, so a message without it gets
    // the general wording at the end.
    return problem.find(std::strerror(number)) != std::string::npos;
  };
  if (says(ENOSPC) || says(EDQUOT)) return "disco lleno";
  if (says(EROFS)) return "solo lectura";
  if (says(EACCES) || says(EPERM)) return "sin permiso";
  return "error de escritura";
}

std::string resolve_typed(const std::string& typed, const std::string& folder) {
  // Both characters are dropped, since joining a path that begins with a slash would discard the
  // home folder. A lone ~ or ~x/y is taken as an ordinary relative name.
  if (typed.rfind("~/", 0) == 0) return (fs::path(home()) / typed.substr(2)).string();
  const fs::path p(typed);
  return p.is_absolute() ? typed : (fs::path(folder) / p).string();
}

std::string window_title(const std::string& file, const std::string& save_problem) {
  if (file.empty()) return "Coloreador";
  std::string title = "Coloreador - " + shown_name(file);
  if (!save_problem.empty()) title += " (sin guardar: " + short_reason(save_problem) + ")";
  return title;
}

namespace {

std::string session_folder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME counts; a relative or empty one gives way to .local/share under
  // home.
  const fs::path base =
      data != nullptr && data[0] == '/' ? fs::path(data) : fs::path(home()) / ".local/share";
  return (base / "coloreador").string();
}

std::string pointer_file() {
  return session_folder() + "/ultimo";
}

}  // namespace

std::string prompt_folder(const std::string& current_file) {
  if (current_file.empty()) return home();
  std::error_code error;
  // Made absolute first, since a bare file name has no parent path to offer.
  const fs::path folder = fs::absolute(current_file, error).parent_path();
  // When the current file lies in the session folder, typed names start from home instead.
  if (error || fs::equivalent(folder, session_folder(), error)) return home();
  return folder.string();
}

std::string session_file(std::string& path) {
  const std::string folder = session_folder();
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return folder + ": cannot make the session folder: " + error.message();
  path = folder + "/dibujo" + drawing_extension;
  std::string last;
  if (platform::read_text(pointer_file(), last, 4096).empty()) {
    while (!last.empty() && (last.back() == '\n' || last.back() == '\r')) last.pop_back();
    // A remembered file that has been moved or deleted is passed over, and path keeps the
    // session's own drawing set above.
    if (!last.empty() && fs::is_regular_file(last, error)) path = last;
  }
  return "";
}

void remember_session_file(const std::string& path) {
  std::error_code error;
  // Stored as an absolute path, so the next session finds it whatever folder it starts in.
  const std::string full = fs::absolute(path, error).string();
  // Losing it only means the next session starts in its own drawing.
  (void)platform::write_file_atomically(pointer_file(), full + "\n");
}
