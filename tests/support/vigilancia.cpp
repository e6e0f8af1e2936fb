#include "tests/support/vigilancia.h"

#include <sstream>

#include "platform/mouse.h"
#include "platform/screen.h"
#include "shell/proceso.h"
#include "tests/support/harness.h"

namespace vigilancia {

namespace {

Firma firma() {
  return {ultimo, ultimo1, ultimo ? ultimo->color : std::int16_t{-1}, platform::frame_generation()};
}

}  // namespace

Resultado corre(platform::Script guion, const invariantes::PanelDeReferencia& referencia,
                const Observador& observador) {
  harness::reinicia();
  platform::ScriptedDevice device(std::move(guion));
  platform::use_device(&device);
  Resultado r;
  Firma ultima{nullptr, nullptr, -1, ~0ull};
  device.observe_readings([&](const platform::MouseReading&) {
    if (!platform::pointer_visible()) {
      r.fallo = "the pointer is hidden at a reading";
      throw platform::ScriptEnded();
    }
    const Firma ahora = firma();
    if (ahora == ultima) return;
    r.fallo = invariantes::comprueba(referencia);
    if (!r.fallo.empty()) throw platform::ScriptEnded();
    if (observador) observador(ultima, ahora);
    ultima = ahora;
  });
  try {
    coloreador_main();
  } catch (const platform::ScriptEnded&) {
  }
  r.lecturas = device.readings_taken();
  r.vistas = device.graphics_starts() - 1;
  return r;
}

std::string como_texto(const platform::Script& guion) {
  std::ostringstream texto;
  for (const auto& m : guion.mouse)
    texto << "mouse " << m.reading.x << " " << m.reading.y << " " << m.reading.buttons << " "
          << m.count << "\n";
  for (const int k : guion.keys)
    texto << (k == ' ' ? std::string("key") : "key " + std::string(1, static_cast<char>(k)))
          << "\n";
  return texto.str();
}

}  // namespace vigilancia
