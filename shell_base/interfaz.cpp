/*
 * Paints the fixed parts of the screen from bars, lines and text, and confines other drawing to
 * the white area. Interfaz has to run first, since it starts the graphics that the other routines
 * draw with; the button table gives it both the rectangles and the label positions. The confining
 * routine lets its callback draw freely and then repairs the pixels outside the area.
 */
#include "shell_base/interfaz.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/screen.h"
#include "shell_base/raton.h"

const Boton boton_borrar{125, 410, 50, 440, "Borrar", 67, 400};
const Boton boton_nodo{200, 410, 125, 440, "Nodo", 150, 400};
const Boton boton_arista{275, 410, 200, 440, "Arista", 215, 400};
const Boton boton_colorea{350, 410, 275, 440, "Colorea", 285, 400};
const Boton boton_refresh{425, 410, 350, 440, "Refresh", 360, 400};
const Boton boton_fnc{500, 410, 425, 440, "FNC", 450, 400};
const Boton boton_salir{575, 410, 500, 440, "Salir", 515, 400};

void pintaAT(std::int16_t xs, std::int16_t ys, std::int16_t xi, std::int16_t yi) {
  setfillstyle(1, 15);
  bar(xs, ys, xi, yi);
}

void pintaboton(std::int16_t xs, std::int16_t ys, std::int16_t xi, std::int16_t yi,
                std::int16_t interruptor) {
  setfillstyle(1, 7);
  // With 0 the first two lines get colour 15 and the last two 8; any other value swaps them. As
  // boton_borrar has xs = 125 and xi = 50, a raised button has 15 on its right and top edges and 8
  // on its left and bottom ones.
  const std::int16_t a = interruptor == 0 ? 15 : 8;
  const std::int16_t b = interruptor == 0 ? 8 : 15;
  bar(xs, ys, xi, yi);
  setcolor(a);
  line(xs, ys, xs, yi);
  line(xs, ys, xi, ys);
  setcolor(b);
  line(xi, ys + 1, xi, yi - 1);
  line(xi, yi, xs + 1, yi);
}

void pintabarra(std::int16_t xs, std::int16_t ys, std::int16_t xi, std::int16_t yi) {
  setfillstyle(1, 7);
  bar(xs, ys, xi, yi);
  setcolor(15);
  rectangle(xs, ys, xi, yi);
  setcolor(8);
  line(xs + 1, ys + 1, xs + 1, yi - 1);
  line(xs + 1, ys + 1, xi - 1, ys + 1);
  setcolor(15);
}

void Interfaz() {
  initializemouse();
  Initialize();
  pintabarra(1, 350, 639, 479);
  pintabarra(1, 1, 639, 25);
  // Lies inside the first bar, so it is painted after that one and before the buttons that stand
  // on it.
  pintabarra(30, 380, 609, 449);
  for (const Boton* b : {&boton_borrar, &boton_nodo, &boton_arista, &boton_colorea, &boton_refresh,
                         &boton_fnc, &boton_salir}) {
    pintaboton(*b, 0);
    outtextxy(b->etiqueta_x, b->etiqueta_y, b->etiqueta);
  }
  limpia_area_dibujo();
  outtextxy(50, 10, "Sistema Coloreador de Grafos              Velmorandia");
  outtextxy(235, 365, "Opciones del Sistema");
  showmousepointer();
}

// Only pixels are put back: the colour and fill style that dibuja sets stay in force afterwards.
void dentro_del_area(const std::function<void()>& dibuja) {
  constexpr int ancho = platform::screen_width, alto = platform::screen_height;
  constexpr int arriba = 27, abajo = 348;  // the area's rows, right of column 0
  const platform::Framebuffer& marco = platform::framebuffer();
  // Only what lies outside is kept: a third of the screen, not all of it
  // (a refused drawing's part is drawn through here on every Colorea).
  const std::vector<std::uint8_t> encima(marco.begin(), marco.begin() + arriba * ancho);
  const std::vector<std::uint8_t> debajo(marco.begin() + (abajo + 1) * ancho, marco.end());
  // 348 - 27 + 1 = 322 bytes, one for column 0 of each row of the area.
  std::array<std::uint8_t, abajo - arriba + 1> izquierda;
  for (int y = arriba; y <= abajo; y++) izquierda[y - arriba] = marco[y * ancho];
  dibuja();
  // marco is const, so repairs go through putpixel. A row equal to its copy costs one comparison
  // and no drawing.
  const auto devuelve = [&](int y, const std::uint8_t* antes, int hasta) {
    const std::uint8_t* ahora = &marco[y * ancho];
    if (std::memcmp(ahora, antes, hasta) == 0) return;
    for (int x = 0; x < hasta; x++)
      if (ahora[x] != antes[x]) putpixel(x, y, antes[x]);
  };
  for (int y = 0; y < arriba; y++) devuelve(y, &encima[y * ancho], ancho);
  for (int y = arriba; y <= abajo; y++) devuelve(y, &izquierda[y - arriba], 1);
  for (int y = abajo + 1; y < alto; y++) devuelve(y, &debajo[(y - abajo - 1) * ancho], ancho);
}
