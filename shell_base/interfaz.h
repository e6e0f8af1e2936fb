// The main screen: title bar, white drawing area, options panel with a row of
// seven buttons, and the routines that draw it. Interfaz resets the mouse,
// starts graphics and draws the whole screen with every button raised; it
// returns with the pointer shown. The graph itself is drawn by pop and pop1.
//
// The texts take whatever drawing colour the previous drawing left, exactly
// as the buttons leave it (8 after a raised button, 15 after a pressed one).
#pragma once

#include <cstdint>
#include <functional>

// A button of the options panel: its corners as pintaboton takes them (the
// right-hand x first) and its label.
struct Boton {
  std::int16_t xs, ys, xi, yi;
  const char* etiqueta;
  std::int16_t etiqueta_x, etiqueta_y;
};

extern const Boton boton_borrar, boton_nodo, boton_arista, boton_colorea, boton_refresh, boton_fnc,
    boton_salir;

// The hit area: the button's rectangle without its outline.
inline bool en_boton(const Boton& b, std::int16_t x, std::int16_t y) {
  return x > b.xi && x < b.xs && y > b.ys && y < b.yi;
}

void pintaboton(std::int16_t xs, std::int16_t ys, std::int16_t xi, std::int16_t yi,
                std::int16_t interruptor);
inline void pintaboton(const Boton& b, std::int16_t interruptor) {
  pintaboton(b.xs, b.ys, b.xi, b.yi, interruptor);
}
void pintaAT(std::int16_t xs, std::int16_t ys, std::int16_t xi, std::int16_t yi);
void pintabarra(std::int16_t xs, std::int16_t ys, std::int16_t xi, std::int16_t yi);
void Interfaz();

// The drawing area (1, 27)-(639, 348), filled white.
inline void limpia_area_dibujo() {
  pintaAT(1, 27, 639, 348);
}

// Draws with `dibuja`, then puts back every pixel it changed outside the
// drawing area: a circle near the top of the area would reach the title bar.
void dentro_del_area(const std::function<void()>& dibuja);
