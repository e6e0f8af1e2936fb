// libFuzzer target: opening a drawing file, as coloreador does, on any bytes
// in the file. Either the file is refused, with one short line naming it and
// the file left byte for byte as it was, or it plays (when it holds few enough
// readings to play here), and the saver's file written for what it drew opens
// again to exactly that drawing. The folder never keeps anything but the file.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "colouring/exporta.h"
#include "graph/archivo_dibujo.h"
#include "graph/dibujo.h"
#include "platform/atomic_file.h"
#include "platform/script_file.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// Readings past this are not played: a fuzzed run must stay short.
constexpr std::int64_t max_lecturas = 200000;

[[noreturn]] void falla(const std::string& que) {
  std::fprintf(stderr, "opening a drawing file: %s\n", que.c_str());
  std::abort();
}

// A folder of the input's own, removed with it.
struct Carpeta {
  Carpeta() {
    char plantilla[] = "/tmp/coloreador-fuzz-XXXXXX";
    if (mkdtemp(plantilla) == nullptr) falla("no folder to work in");
    ruta = plantilla;
  }
  ~Carpeta() {
    std::error_code error;
    fs::remove_all(ruta, error);
  }
  fs::path ruta;
};

std::string lee(const fs::path& fichero) {
  std::ifstream f(fichero, std::ios::binary);
  std::stringstream texto;
  texto << f.rdbuf();
  return texto.str();
}

void solo_el_fichero(const fs::path& fichero) {
  for (const auto& e : fs::directory_iterator(fichero.parent_path()))
    if (e.path() != fichero) falla("left behind: " + e.path().filename().string());
}

// What coloreador checks before its window opens; "" when the file is taken on.
std::string abre(const std::string& ruta, platform::Script& guion) {
  if (std::string p = problema_de_tipo(ruta); !p.empty()) return p;
  if (std::string p = platform::read_script_file(ruta, guion); !p.empty()) return p;
  return problema_de_escritura(ruta);
}

void linea_valida(const std::string& problema, const std::string& ruta) {
  if (problema.rfind(ruta + ":", 0) != 0) falla("the line does not name the file: " + problema);
  if (problema.size() > ruta.size() + 256 ||
      !std::all_of(problema.begin(), problema.end(),
                   [](unsigned char c) { return c >= 0x20 && c < 0x7F; }))
    falla("not one short line of text: " + problema.substr(0, 400));
}

std::int64_t lecturas(const platform::Script& guion) {
  std::int64_t n = 0;
  for (const platform::Step& paso : guion.steps)
    if (const auto* m = std::get_if<platform::MouseStep>(&paso)) n += m->count;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Carpeta carpeta;
  const fs::path fichero = carpeta.ruta / "dibujo.txt";
  const std::string ruta = fichero.string();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(fichero, std::ios::binary) << bytes;
  platform::Script guion;
  if (const std::string problema = abre(ruta, guion); !problema.empty()) {
    linea_valida(problema, ruta);
    if (lee(fichero) != bytes) falla("a refused file changed");
  } else if (lecturas(guion) <= max_lecturas) {
    harness::ejecuta(guion);
    const Dibujo dibujado = dibujo_del_almacen();
    platform::remove_stale_temporaries(ruta);
    GuardaDibujo guarda(ruta, texto_dibujo_con_pares);
    guarda.empieza(Dibujo{});
    if (const std::string p = guarda.termina(dibujado); !p.empty()) falla("cannot save: " + p);
    platform::Script guardado;
    if (const std::string p = abre(ruta, guardado); !p.empty()) falla("the saved file: " + p);
    harness::ejecuta(guardado);
    if (!(dibujo_del_almacen() == dibujado)) falla("the saved file opens to another drawing");
  }
  solo_el_fichero(fichero);
  harness::reinicia();
  return 0;
}
