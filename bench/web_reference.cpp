// The native side of the web benchmark (bench/web.sh): each adversarial
// drawing as a compact drawing script for the page to open, and the time
// the program takes, on this machine, from the reading of the Colorea press
// to its next reading, as the page measures it (the least of 21 runs), with
// the whole Colorea as the adversarial search times it beside it. Writes
// DIR/NAME.txt per drawing and prints one line per drawing: NAME, the
// verdict, the press in microseconds, the whole Colorea in microseconds.
// Usage: web_reference DIR
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/familias.h"
#include "bench/medida.h"
#include "graph/dibujo.h"
#include "graph/guion_dibujo.h"
#include "platform/atomic_file.h"
#include "platform/script.h"
#include "platform/scripted_device.h"
#include "shell/proceso.h"
#include "tests/support/harness.h"

namespace {

// The benchmark's edges run from centre to centre, which a mouse cannot
// draw between nodes in a row or a column (the two clicks of an edge never
// share an x or a y): here they start 2 px right of and below the first
// centre and end 2 px left of and above the second, on the same nodes.
std::string guion_de(const Grafo& g) {
  std::vector<Punto> nodos;
  for (int i = 0; i < g.nodos; i++) nodos.push_back({centro_x(i), centro_y(i)});
  const auto corrido = [](Punto p, int d) {
    return Punto{static_cast<std::int16_t>(p.x + d), static_cast<std::int16_t>(p.y + d)};
  };
  std::vector<std::pair<Punto, Punto>> aristas;
  for (const auto& [a, b] : g.aristas)
    aristas.push_back({corrido(nodos[a], 2), corrido(nodos[b], -2)});
  return platform::write_script(guion_dibujo(nodos, aristas, false));
}

const platform::MouseReading pulsa_colorea{312, 425, 1};

// The program's run from handing out the Colorea press to asking for the
// next reading.
class Cronometro : public platform::Device {
 public:
  explicit Cronometro(platform::Script guion) : guion_(std::move(guion)) {}
  std::string start_graphics() override { return ""; }
  platform::MouseReading read_mouse() override {
    if (midiendo_) {
      us = std::chrono::duration<double, std::micro>(reloj::now() - desde_).count();
      midiendo_ = false;
    }
    const platform::MouseReading r = guion_.read_mouse();
    midiendo_ = r == pulsa_colorea;
    desde_ = reloj::now();
    return r;
  }
  bool key_waiting() override { return guion_.key_waiting(); }
  int wait_key() override { return guion_.wait_key(); }
  void pause(int ms) override { guion_.pause(ms); }

  double us = 0;

 private:
  using reloj = std::chrono::steady_clock;
  platform::ScriptedDevice guion_;
  bool midiendo_ = false;
  reloj::time_point desde_;
};

double pulsacion_us(const std::string& guion, int veces) {
  platform::Script script = platform::parse_script(guion);
  script.add_reading(pulsa_colorea).add_reading({312, 425, 0});
  double menor = 1e18;
  for (int i = 0; i < veces; i++) {
    harness::reinicia();
    Cronometro cronometro(script);
    platform::use_device(&cronometro);
    try {
      coloreador_main();
    } catch (const platform::ScriptEnded&) {
    }
    menor = std::min(menor, cronometro.us);
  }
  return menor;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: web_reference DIR\n", stderr);
    return 2;
  }
  const std::string carpeta = argv[1];
  for (const bool coloreable : {true, false}) {
    int i = 0;
    for (const Grafo& g : lee_grafos(archivo_adversario(coloreable))) {
      const std::string nombre =
          std::string(coloreable ? "colourable_" : "refused_") + std::to_string(++i);
      const std::string guion = guion_de(g);
      if (const std::string problema =
              platform::write_file_atomically(carpeta + "/" + nombre + ".txt", guion);
          !problema.empty()) {
        std::fprintf(stderr, "%s: %s\n", nombre.c_str(), problema.c_str());
        return 1;
      }
      const Tiempo t = mide_colorea(g, 21);
      std::printf("%s %s %.1f %.1f\n", nombre.c_str(), t.coloreable ? "colourable" : "refused",
                  pulsacion_us(guion, 21), t.us);
    }
  }
  return 0;
}
