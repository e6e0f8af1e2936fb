/*
 * Picks out the nodes to blame for a refused drawing and draws them in red over the picture. One
 * function yields a node set and the two drawing functions take it: edges first, then circles and
 * labels, with the mouse pointer hidden while they draw. An empty set draws nothing.
 */
#include "shell/senala.h"

#include "colouring/adyacencia.h"
#include "colouring/coloreo.h"
#include "graph/almacen.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "shell_base/interfaz.h"
#include "shell_base/raton.h"

Nodos parte_a_senalar(const Dibujo& d) {
  if (!rechazado(d)) return 0;
  return parte_critica(static_cast<int>(d.nodos.size()), adyacencia_de(d));
}

void senala_aristas(const Dibujo& d, Nodos parte) {
  if (parte == 0) return;
  hidemousepointer();
  setcolor(4);
  for (const AristaDibujada& a : d.aristas) {
    const std::int16_t i = nodo_cerca_en(d, a.desde), j = nodo_cerca_en(d, a.hasta);
    // An end may be near no node, and both ends may be near the same one; neither case is an edge
    // of the part.
    if (i != ningun_nodo && j != ningun_nodo && i != j && contiene(parte, i) && contiene(parte, j))
      line(a.desde.x, a.desde.y, a.hasta.x, a.hasta.y);
  }
  pop();
  escribe_fracaso();
  showmousepointer();
}

void senala_nodos(const Dibujo& d, Nodos parte) {
  if (parte == 0) return;
  hidemousepointer();
  dentro_del_area([&] {
    setcolor(4);
    for (std::size_t i = 0; i < d.nodos.size(); i++)
      if (contiene(parte, static_cast<int>(i)))
        circle(d.nodos[i].centro.x, d.nodos[i].centro.y, 17);
    setcolor(0);
    char etiqueta[7];
    // A second pass, so that no later circle crosses a label already written.
    for (std::size_t i = 0; i < d.nodos.size(); i++)
      if (contiene(parte, static_cast<int>(i))) {
        const Punto c = d.nodos[i].centro;
        outtextxy(c.x - 7, c.y - 5, itoa(static_cast<int>(i) + 1, etiqueta, 10));
      }
  });
  showmousepointer();
}
