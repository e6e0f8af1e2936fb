#include "graph/pide_archivo.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/runtime.h"
#include "platform/screen.h"
#include "shell_base/raton.h"

namespace {

Archivos manejo;

// The foot of the options panel, below the button frame: plain grey.
constexpr std::int16_t franja_x0 = 3, franja_y0 = 451, franja_x1 = 637, franja_y1 = 477;
constexpr std::int16_t texto_x = 10, texto_y = 460;
constexpr std::size_t caben = (franja_x1 - texto_x) / 8;

constexpr int intro = 13, escape = 27, retroceso = 8;

// Draws `texto` alone on the strip in `color`, keeping the drawing colour.
void escribe_franja(std::string_view texto, std::int16_t color) {
  const std::int16_t antes = getcolor();
  hidemousepointer();
  setfillstyle(1, 7);
  bar(franja_x0, franja_y0, franja_x1, franja_y1);
  if (!texto.empty()) {
    setcolor(color);
    outtextxy(texto_x, texto_y, std::string(texto.substr(0, caben)).c_str());
  }
  showmousepointer();
  setcolor(antes);
}

// The name typed, or "" when the user gave up; the end of a long name shows.
std::string lee_nombre(std::string_view rotulo) {
  std::string nombre;
  for (;;) {
    const std::string escrito = nombre + "_";
    const std::size_t sitio = caben - rotulo.size();
    escribe_franja(
        std::string(rotulo) + escrito.substr(escrito.size() - std::min(sitio, escrito.size())), 0);
    const int tecla = getch();
    if (tecla == intro) break;
    if (tecla == escape) {
      nombre.clear();
      break;
    }
    if (tecla == retroceso && !nombre.empty()) nombre.pop_back();
    if (tecla >= 32 && tecla < 127) nombre += static_cast<char>(tecla);
  }
  escribe_franja("", 0);
  return nombre;
}

void pide(std::string_view rotulo, const std::function<std::string(const std::string&)>& haz) {
  const std::string nombre = lee_nombre(rotulo);
  if (nombre.empty() || !haz) return;
  if (const std::string problema = haz(nombre); !problema.empty()) avisa(problema);
}

}  // namespace

void fija_archivos(Archivos archivos) {
  manejo = std::move(archivos);
}

void pide_guardar() {
  pide("Guardar como: ", manejo.guarda);
}

void pide_abrir() {
  pide("Abrir: ", manejo.abre);
}

void avisa(std::string_view texto) {
  escribe_franja(texto, 4);
}

void quita_aviso() {
  escribe_franja("", 0);
}
