// Saving and opening from inside the window: Ctrl+S and Ctrl+O ask for a file
// name on one line at the foot of the options panel ("Guardar como: ",
// "Abrir: "); printable characters are typed, Backspace takes the last one
// back, Enter hands the name over and Esc gives up. What is done with the
// name is the window program's (fija_archivos); a failure it reports is one
// red line in the same place, which stays until the next prompt or until it
// is taken away. The drawing is not touched here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Each takes the name as typed and returns "" when done, else what went wrong
// as one line for the screen (Spanish, the 8 x 8 font's characters).
struct Archivos {
  std::function<std::string(const std::string&)> guarda;
  std::function<std::string(const std::string&)> abre;
};

// Without them (a replay, a test) the prompt is shown and the name taken,
// and nothing more happens: a replay never touches the user's files.
void fija_archivos(Archivos archivos);

void pide_guardar();
void pide_abrir();

// The red line at the foot of the panel, and taking it away; the drawing
// colour is left as it was.
void avisa(std::string_view texto);
void quita_aviso();
