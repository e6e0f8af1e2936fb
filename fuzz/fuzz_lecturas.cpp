// libFuzzer target: the whole program on a stream of readings made from the
// input, with every promise of tests/support/invariantes.h checked as it runs.
// A broken promise prints itself, writes the stream as a replay script
// (COLOREADOR_FUZZ_SCRIPT, default lecturas-fallo.txt) and aborts.
//
// Six bytes a step: S XX YY B (XX, YY little-endian). S % 32 says where:
//   0..11  a button's hit area (Borrar, Nodo, Arista, Colorea, Refresh, FNC)
//   12     Salir's hit area, rarer since it ends the run
//   13..24 the placement region
//   25, 26 on or next to the bounds of the drawing area and placement region
//   27, 28 around the buttons' outlines
//   29     no reading: one key, from XX: Backspace or Ctrl+Z when bits 8
//          and 9 are set, else a printable character
//   30, 31 anywhere on the screen
// B & 7 is the button state; on a button or in the placement region 0..3 make
// a click (the left button alone, then one reading released), 4 a held left
// button, 5 a move, 6 and 7 the right button (and the left). B >> 3 is how
// many readings the step lasts: mostly one, up to a thousand, but at most nine
// on a button, where every reading of a held press runs the command again.
// A stream is as long as its input makes it (scripts/fuzz.sh bounds the
// input): the cap of a million readings is only a guard.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/script.h"
#include "shell_base/interfaz.h"
#include "tests/support/harness.h"
#include "tests/support/invariantes.h"
#include "tests/support/uso_al_azar.h"
#include "tests/support/vigilancia.h"

namespace {

using uso_al_azar::bordes_x;
using uso_al_azar::bordes_y;
using uso_al_azar::contorno_x0;
using uso_al_azar::contorno_x1;
using uso_al_azar::contorno_y0;
using uso_al_azar::contorno_y1;

constexpr std::int64_t max_lecturas = 1000000;

const Boton* const botones[] = {&boton_borrar,  &boton_nodo,    &boton_arista,
                                &boton_colorea, &boton_refresh, &boton_fnc};

class Lector {
 public:
  Lector(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  platform::Script guion() {
    while (pos_ + 6 <= size_ && lecturas_ < max_lecturas) paso();
    return std::move(guion_);
  }

 private:
  int byte() { return data_[pos_++]; }
  int palabra() {
    const int bajo = byte();
    return bajo | byte() << 8;
  }

  void lee(int x, int y, int b, std::int64_t n) {
    n = std::min(n, max_lecturas - lecturas_);
    if (n <= 0) return;
    guion_.add_reading(
        {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(b)},
        n);
    lecturas_ += n;
  }

  static std::int64_t cuantas(int b) {
    static const std::int64_t largas[] = {20, 60, 200, 1000};
    const int r = b >> 3;
    return r < 20 ? 1 : r < 28 ? r - 18 : largas[r - 28];
  }

  // Where clicks mean something: a click, a hold, a move or the right button.
  void apunta(int x, int y, int b, std::int64_t n) {
    const int v = b & 7;
    if (v < 4) {
      lee(x, y, 1, n);
      lee(x, y, 0, 1);
    } else {
      lee(x, y, v == 4 ? 1 : v == 5 ? 0 : v - 4, n);
    }
  }

  void en_boton(const Boton& k, int xx, int yy, int b) {
    apunta(k.xi + 1 + xx % (k.xs - k.xi - 1), k.ys + 1 + yy % (k.yi - k.ys - 1), b,
           std::min<std::int64_t>(cuantas(b), 9));
  }

  template <std::size_t n>
  static int de(const int (&tabla)[n], int i) {
    return tabla[i % n];
  }

  void paso() {
    const int s = byte() % 32, xx = palabra(), yy = palabra(), b = byte();
    if (s < 12) {
      en_boton(*botones[s % 6], xx, yy, b);
    } else if (s == 12) {
      en_boton(boton_salir, xx, yy, b);
    } else if (s < 25) {
      apunta(2 + xx % 637, 28 + yy % 300, b, cuantas(b));
    } else if (s < 27) {
      lee(xx & 0x8000 ? de(bordes_x, xx) : xx % 640, yy & 0x8000 ? de(bordes_y, yy) : yy % 480,
          b & 7, cuantas(b));
    } else if (s < 29) {
      lee(contorno_x0 + xx % (contorno_x1 - contorno_x0 + 1),
          contorno_y0 + yy % (contorno_y1 - contorno_y0 + 1), b & 7, cuantas(b));
    } else if (s == 29) {
      guion_.add_key((xx & 0x300) == 0x300 ? (xx & 1 ? 8 : 26) : 0x20 + xx % 95);
    } else {
      lee(xx % 640, yy % 480, b & 7, cuantas(b));
    }
  }

  const std::uint8_t* data_;
  std::size_t size_, pos_ = 0;
  std::int64_t lecturas_ = 0;
  platform::Script guion_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const invariantes::PanelDeReferencia referencia = invariantes::panel_de_referencia();
  const platform::Script guion = Lector(data, size).guion();
  const vigilancia::Resultado r = vigilancia::corre(guion, referencia);
  // Records left over would have libFuzzer run every input again to hunt leaks.
  harness::reinicia();
  if (r.fallo.empty()) return 0;
  const char* nombre = std::getenv("COLOREADOR_FUZZ_SCRIPT");
  const std::string fichero = nombre != nullptr ? nombre : "lecturas-fallo.txt";
  std::ofstream(fichero) << platform::write_script(guion);
  std::fprintf(stderr, "broken promise at reading %lld: %s\nreplay script: %s\n",
               static_cast<long long>(r.lecturas), r.fallo.c_str(), fichero.c_str());
  std::abort();
}
