// Seeded streams of readings a user could produce: presses on the buttons
// (some held), clicks and drags in and around the drawing area, often on or
// next to the bounds of the placement region and the buttons' outlines,
// moves, other buttons of the mouse, keys for the clause view, Backspace,
// Ctrl+Z, Ctrl+Y or Delete anywhere, and near earlier clicks (often nodes)
// Delete or a drag with the right button. The same seed gives the same stream.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/script.h"
#include "shell_base/interfaz.h"

namespace uso_al_azar {

// Where a reading tells most, for these streams and the reading fuzzer: on or
// next to the bounds of the placement region (x 2 to 638, y 28 to 327) and of
// the drawing area (y 27 to 348), and around the row of buttons' outlines (x
// 50 to 575, y 410 to 440) with a few pixels to spare.
inline constexpr int bordes_x[] = {0, 1, 2, 638, 639};
inline constexpr int bordes_y[] = {26, 27, 28, 327, 328, 329, 348, 349};
inline constexpr int contorno_x0 = 45, contorno_x1 = 580, contorno_y0 = 405, contorno_y1 = 445;
// The keys that change the drawing: Backspace and Ctrl+Z twice as often.
inline constexpr int teclas[] = {8, 26, 8, 26, 25, 127};

enum Paso {
  nodo,
  arista,
  colorea,
  refresh,
  fnc,
  borrar,
  salir,
  contorno,
  dibujo,
  arrastre,
  mueve,
  otros,
  deshace,
  corrige
};

// Two kinds of stream: one that builds large graphs (rarely cleared), one that
// colours, locks, clears and views the matrix often.
const std::vector<double> construye = {120, 130, 0.3, 25, 1, 0.3, 0.05, 30, 470, 60, 90, 50, 4, 6};
const std::vector<double> usa = {120, 130, 30, 25, 15, 25, 0.5, 30, 440, 60, 90, 50, 30, 15};

class Generador {
 public:
  // Without Salir, the stream never ends the program: no press falls on it.
  explicit Generador(std::uint64_t seed, bool con_salir = true)
      : rng_(seed), con_salir_(con_salir) {
    std::vector<double> pesos = azar(0.5) ? construye : usa;
    if (!con_salir) pesos[salir] = 0;
    pasos_ = std::discrete_distribution<int>(pesos.begin(), pesos.end());
  }

  platform::Script guion(long lecturas) {
    platform::Script s;
    long n = 0;
    while (n < lecturas) n += paso(s);
    return s;
  }

 private:
  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
  bool azar(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <std::size_t n>
  int de(const int (&tabla)[n]) {
    return tabla[entre(0, static_cast<int>(n) - 1)];
  }

  void lee(platform::Script& s, int x, int y, int b, long n = 1) const {
    if (!con_salir_ && b == 1 && en_boton(boton_salir, x, y)) b = 0;
    s.add_reading(
        {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(b)},
        n);
  }

  // Mostly inside the placement region, often exactly on or next to its bounds.
  std::pair<int, int> punto_de_dibujo() {
    const int x = azar(0.1) ? de(bordes_x) : entre(0, 639);
    const int y = azar(0.1) ? de(bordes_y) : entre(20, 345);
    return {x, y};
  }

  long pulsa(platform::Script& s, const Boton& b) {
    const int x = entre(b.xi + 1, b.xs - 1), y = entre(411, 439);
    const long n = azar(0.2) ? entre(2, 40) : 1;
    lee(s, x, y, 1, n);
    lee(s, x, y, 0);
    return n + 1;
  }

  long paso(platform::Script& s) {
    switch (pasos_(rng_)) {
      case nodo:
        return pulsa(s, boton_nodo);
      case arista:
        return pulsa(s, boton_arista);
      case colorea:
        return pulsa(s, boton_colorea);
      case refresh:
        return pulsa(s, boton_refresh);
      case fnc: {
        const long n = pulsa(s, boton_fnc);
        s.add_key(entre(0x21, 0x7e));
        return n;
      }
      case borrar:
        return pulsa(s, boton_borrar);
      case salir:
        return pulsa(s, boton_salir);
      case contorno: {  // on a button's outline, or just off it
        const int x =
            azar(0.5) ? 50 + 75 * entre(0, 7) + entre(-1, 1) : entre(contorno_x0, contorno_x1);
        const int y =
            azar(0.5) ? (azar(0.5) ? 410 : 440) + entre(-1, 1) : entre(contorno_y0, contorno_y1);
        lee(s, x, y, 1);
        return 1;
      }
      case dibujo: {
        const auto [x, y] = punto_de_dibujo();
        if (x > 1 && x < 639 && y > 27 && y < 328) clics_.push_back({x, y});
        const long n = azar(0.1) ? entre(2, 20) : 1;
        lee(s, x, y, 1, n);
        lee(s, x, y, 0);
        return n + 1;
      }
      case arrastre: {
        auto [x, y] = punto_de_dibujo();
        const int pasos = entre(2, 30);
        for (int i = 0; i < pasos; i++) {
          x = std::clamp(x + entre(-6, 6), 0, 639);
          y = std::clamp(y + entre(-6, 6), 0, 479);
          lee(s, x, y, 1);
        }
        return pasos;
      }
      case mueve: {
        const long n = entre(1, 5);
        lee(s, entre(0, 639), entre(0, 479), 0, n);
        return n;
      }
      case otros:  // right, middle, several at once
        lee(s, entre(0, 639), entre(0, 479), entre(2, 7));
        return 1;
      case deshace:  // Backspace, Ctrl+Z, Ctrl+Y or Delete, in whatever state the program is
        s.add_key(de(teclas));
        return 0;
      default:  // near a click made before, likely a node: Delete, or a drag with the right button
        return corrige_cerca(s);
    }
  }

  long corrige_cerca(platform::Script& s) {
    if (clics_.empty()) return 0;
    auto [x, y] = clics_[entre(0, static_cast<int>(clics_.size()) - 1)];
    x += entre(-12, 12);
    y += entre(-12, 12);
    if (azar(0.4)) {
      lee(s, x, y, 0);
      s.add_key(127);
      return 1;
    }
    const int pasos = entre(1, 8);
    for (int i = 0; i <= pasos; i++) {
      lee(s, x, y, 2);
      x = std::clamp(x + entre(-40, 40), 0, 639);
      y = std::clamp(y + entre(-40, 40), 0, 479);
    }
    lee(s, x, y, 0);
    return pasos + 2;
  }

  std::mt19937_64 rng_;
  bool con_salir_;
  std::vector<std::pair<int, int>> clics_;  // clicks in the placement region so far
  std::discrete_distribution<int> pasos_;
};

}  // namespace uso_al_azar
