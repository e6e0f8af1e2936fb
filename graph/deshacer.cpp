#include "graph/deshacer.h"

#include <utility>
#include <vector>

#include "graph/almacen.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "shell_base/interfaz.h"
#include "shell_base/raton.h"

namespace {

struct PasoDeHistoria {
  Cambio cambio;
  Dibujo dibujo;  // on `atras`, the drawing before the change; on `adelante`, after it
};

std::vector<PasoDeHistoria> atras, adelante;

// Moves the newest step of `de` to `a`, leaving the drawing as that step holds it.
std::optional<Cambio> pasa(std::vector<PasoDeHistoria>& de, std::vector<PasoDeHistoria>& a,
                           Donde donde) {
  if (de.empty() || (donde == Donde::modo && de.back().dibujo.bloqueado)) return std::nullopt;
  PasoDeHistoria paso = std::move(de.back());
  de.pop_back();
  a.push_back({paso.cambio, dibujo_del_almacen()});
  al_almacen(paso.dibujo);
  redibuja_area();
  return paso.cambio;
}

}  // namespace

std::optional<Orden> orden_de_tecla(int tecla) {
  switch (tecla) {
    case 8:   // Backspace
    case 26:  // Ctrl+Z
      return Orden::deshacer;
    case 25:  // Ctrl+Y
      return Orden::rehacer;
    case 19:  // Ctrl+S
      return Orden::guardar;
    case 15:  // Ctrl+O
      return Orden::abrir;
    default:
      return std::nullopt;
  }
}

void anota(Cambio c) {
  atras.push_back({c, dibujo_del_almacen()});
  adelante.clear();
}

std::optional<Cambio> deshaz(Donde donde) {
  return pasa(atras, adelante, donde);
}

std::optional<Cambio> rehaz(Donde donde) {
  return pasa(adelante, atras, donde);
}

void redibuja_area() {
  hidemousepointer();
  limpia_area_dibujo();
  pop1();
  pop();
  showmousepointer();
}

void desde_cero() {
  elimina();
  atras.clear();
  adelante.clear();
  platform::reset_screen();
  platform::reset_mouse_driver();
}
