/*
 * Runs the program on a scripted device wrapped in an observing one, whose callback sees each
 * reading. The callback compares the store's signature and the panel's pixels with those of the
 * last passed check, and skips the full check when neither changed. A broken promise unwinds the
 * program with the same exception as the script's end, so only the failure text tells them apart.
 */
#include "tests/support/vigilancia.h"

#include <algorithm>

#include "platform/mouse.h"
#include "platform/observed_device.h"
#include "platform/screen.h"
#include "platform/scripted_device.h"
#include "shell/proceso.h"
#include "tests/support/harness.h"

namespace vigilancia {

namespace {

Firma firma() {
  return {ultimo, ultimo1, ultimo ? ultimo->color : std::int16_t{-1}, nnodos};
}

// The rows the promises look at: the options panel.
constexpr std::size_t inicio_del_panel = 350 * platform::screen_width;

class Panel {
 public:
  // Whether the panel may differ from the one kept; cheap when no pixel moved.
  bool cambiado() {
    if (platform::frame_generation() == generacion_) return false;
    // Once the generation is noted, a difference is reported a single time, so a caller told true
    // must check and call guarda before asking again.
    generacion_ = platform::frame_generation();
    const auto& f = platform::framebuffer();
    return !std::equal(f.begin() + inicio_del_panel, f.end(), guardado_.begin() + inicio_del_panel);
  }
  void guarda() { guardado_ = platform::framebuffer(); }

 private:
  std::uint64_t generacion_ = ~0ull;
  platform::Framebuffer guardado_{};
};

}  // namespace

Resultado corre(platform::Script guion, const invariantes::PanelDeReferencia& referencia,
                const Observador& observador) {
  harness::reinicia();
  platform::ScriptedDevice script(std::move(guion));
  platform::ObservedDevice device(script);
  platform::use_device(&device);
  Resultado r;
  // A node count of -1 matches no real store, so the first reading with the pointer visible gets
  // the full check.
  Firma ultima{nullptr, nullptr, -1, -1};
  Panel panel;
  device.observe_readings([&](const platform::MouseReading&) {
    if (!platform::pointer_visible()) {
      r.fallo = "the pointer is hidden at a reading";
      throw platform::ScriptEnded();
    }
    const Firma ahora = firma();
    if (!panel.cambiado() && ahora == ultima) return;
    r.fallo = invariantes::comprueba(referencia);
    if (!r.fallo.empty()) throw platform::ScriptEnded();
    panel.guarda();
    if (observador) observador(ultima, ahora);
    ultima = ahora;
  });
  try {
    coloreador_main();
  } catch (const platform::ScriptEnded&) {
  }
  r.lecturas = device.readings_taken();
  // The program's own start accounts for one graphics start, which is not a view.
  r.vistas = device.graphics_starts() - 1;
  return r;
}

}  // namespace vigilancia
