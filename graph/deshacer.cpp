#include "graph/deshacer.h"

#include "graph/almacen.h"
#include "shell_base/interfaz.h"
#include "shell_base/raton.h"

void redibuja_area() {
  hidemousepointer();
  limpia_area_dibujo();
  pop1();
  pop();
  showmousepointer();
}

std::optional<Paso> deshaz() {
  const auto& historial = historial_almacen();
  if (historial.empty()) return std::nullopt;
  const Paso paso = historial.back() ? Paso::nodo : Paso::arista;
  retira_ultimo();
  redibuja_area();
  return paso;
}
