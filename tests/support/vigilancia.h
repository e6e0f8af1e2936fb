// The whole program run on a script from the starting state with its promises
// (tests/support/invariantes.h) checked as it goes: the pointer at every
// reading, the rest whenever the graph store or the options panel changed
// since the last check. Those promises look at nothing else, and checking the
// panel at every reading (the rubber band redraws at each one) would cost far
// more than the run itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "graph/almacen.h"
#include "platform/script.h"
#include "tests/support/invariantes.h"

namespace vigilancia {

// The graph store as far as a command changes it.
struct Firma {
  const datos* nodo;
  const datos1* arista;
  std::int16_t color;  // of the top node, -1 when there is none
  std::int16_t nodos;  // nnodos
  bool operator==(const Firma&) const = default;
};

struct Resultado {
  std::string fallo;          // the first broken promise, empty when all held
  std::int64_t lecturas = 0;  // readings taken, the one that broke a promise included
  int vistas = 0;             // clause matrix views (each restarts graphics)
};

// Called after every full check that passed, with the signature seen at the
// previous full check (null, -1 and -1 before the first) and now.
using Observador = std::function<void(const Firma& antes, const Firma& ahora)>;

// Ends the run at the first broken promise.
Resultado corre(platform::Script guion, const invariantes::PanelDeReferencia& referencia,
                const Observador& observador = {});

}  // namespace vigilancia
