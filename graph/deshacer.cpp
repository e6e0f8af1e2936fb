#include "graph/deshacer.h"

#include "graph/almacen.h"
#include "shell/interfaz.h"
#include "shell/raton.h"

void redibuja_area() {
  hidemousepointer();
  limpia_area_dibujo();
  pop1();
  pop();
  showmousepointer();
}

void deshaz() {
  if (retira_ultimo()) redibuja_area();
}
