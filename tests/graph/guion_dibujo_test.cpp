// The compact drawing script: its exact form, the drawings it must rebuild
// record for record, what it refuses, and the round trip over random use of
// the whole program: the saved drawing played and refreshed gives the frame
// the session gave, refreshed.
#include "graph/guion_dibujo.h"

#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "graph/almacen.h"
#include "graph/dibujo.h"
#include "platform/screen.h"
#include "shell/proceso.h"
#include "tests/support/harness.h"
#include "tests/support/uso_al_azar.h"

namespace {

using Aristas = std::vector<std::pair<Punto, Punto>>;

// The records as the store holds them, oldest first.
struct Registros {
  std::vector<std::tuple<int, int, int>> nodos;  // x, y, color
  std::vector<std::tuple<int, int, int, int>> aristas;
  bool operator==(const Registros&) const = default;
};

Registros registros() {
  Registros r;
  for (const datos* d : harness::nodos()) r.nodos.push_back({d->x, d->y, d->color});
  std::vector<std::tuple<int, int, int, int>> al_reves;
  for (const datos1* e = ultimo1; e != nullptr; e = e->ant)
    al_reves.push_back({e->x1, e->y1, e->x2, e->y2});
  r.aristas.assign(al_reves.rbegin(), al_reves.rend());
  return r;
}

// What the records should be: the positions given, not yet coloured.
Registros sin_colorear(const std::vector<Punto>& nodos, const Aristas& aristas) {
  Registros r;
  for (const Punto p : nodos) r.nodos.push_back({p.x, p.y, -1});
  for (const auto& [a, b] : aristas) r.aristas.push_back({a.x, a.y, b.x, b.y});
  return r;
}

// Through the text a drawing file holds, so the writer and the reader are in it.
harness::Ejecucion juega(const platform::Script& guion) {
  return harness::ejecuta(platform::write_script(guion, encabezado_dibujo));
}

TEST(GuionDibujo, HasTheCompactFormAPersonWouldClick) {
  const std::string texto = platform::write_script(
      guion_dibujo({{100, 100}, {200, 150}, {200, 250}},
                   {{{100, 100}, {200, 150}}, {{210, 160}, {190, 240}}}, true),
      encabezado_dibujo);
  EXPECT_EQ(texto,
            "# Coloreador drawing: open it with `coloreador FILE`, picture it with "
            "`coloreador-replay FILE --png out.png`\n"
            "mouse 162 425 1\nmouse 162 425 0\n"  // Nodo
            "mouse 100 100 1\nmouse 100 100 0\n"
            "mouse 200 150 1\nmouse 200 150 0\n"
            // the same x as the node before: node mode is left and entered again
            "mouse 162 425 1\nmouse 162 425 0\nmouse 162 425 1\nmouse 162 425 0\n"
            "mouse 200 250 1\nmouse 200 250 0\n"
            "mouse 162 425 1\nmouse 162 425 0\n"
            "mouse 237 425 1\nmouse 237 425 0\n"  // Arista, and one edge
            "mouse 100 100 1\nmouse 100 100 0\nmouse 200 150 1\nmouse 200 150 0\n"
            "mouse 237 425 1\nmouse 237 425 0\n"
            "mouse 210 160 1\nmouse 210 160 0\nmouse 190 240 1\nmouse 190 240 0\n"
            "mouse 312 425 1\nmouse 312 425 0\n");  // Colorea
}

TEST(GuionDibujo, AnEmptyDrawingIsOnlyTheHeadingOrAColoreaPress) {
  EXPECT_EQ(platform::write_script(guion_dibujo({}, {}, false)), "");
  EXPECT_EQ(platform::write_script(guion_dibujo({}, {}, true)),
            "mouse 312 425 1\nmouse 312 425 0\n");
}

// Drawings the editor can make that a plain click per node and two per edge
// would not rebuild, or only just.
TEST(GuionDibujo, RebuildsEveryRecordExactly) {
  struct Caso {
    const char* nombre;
    std::vector<Punto> nodos;
    Aristas aristas;
  };
  std::vector<Punto> treinta, en_fila;
  for (int i = 0; i < 30; i++) treinta.push_back({static_cast<std::int16_t>(20 + 20 * i), 300});
  for (int i = 0; i < 6; i++) en_fila.push_back({static_cast<std::int16_t>(50 + 90 * i), 100});
  const Caso casos[] = {
      {"one node", {{320, 150}}, {}},
      {"on the region's bounds",
       {{2, 28}, {638, 327}, {2, 327}, {638, 28}},
       {{{2, 28}, {638, 327}}}},
      {"same x, then same y, then both", {{100, 100}, {100, 200}, {300, 200}, {300, 200}}, {}},
      {"thirty in a row, sharing y", treinta, {{{20, 300}, {600, 301}}}},
      {"edges near no node, one over the other",
       en_fila,
       {{{400, 250}, {401, 251}}, {{400, 250}, {401, 251}}, {{600, 50}, {10, 320}}}},
      {"edges with no node at all", {}, {{{50, 50}, {300, 300}}}},
  };
  for (const Caso& c : casos) {
    juega(guion_dibujo(c.nodos, c.aristas, false));
    EXPECT_EQ(registros(), sin_colorear(c.nodos, c.aristas)) << c.nombre;
    EXPECT_FALSE(dibujo_del_almacen().bloqueado) << c.nombre;
  }
}

TEST(GuionDibujo, EndsWithColoreaWhenAsked) {
  const std::vector<Punto> nodos = {{100, 100}, {200, 200}, {300, 100}};
  const Aristas aristas = {{{100, 100}, {200, 200}}, {{200, 200}, {300, 100}}};
  juega(guion_dibujo(nodos, aristas, true));
  EXPECT_TRUE(dibujo_del_almacen().bloqueado);
  const Registros r = registros();
  ASSERT_EQ(r.nodos.size(), 3u);
  for (const auto& [x, y, color] : r.nodos) EXPECT_NE(color, -1) << x << ", " << y;
  EXPECT_NE(std::get<2>(r.nodos[0]), std::get<2>(r.nodos[1]));
}

TEST(GuionDibujo, RefusesWhatTheEditorCannotDraw) {
  struct Caso {
    const char* nombre;
    std::vector<Punto> nodos;
    Aristas aristas;
    const char* motivo;
  };
  const std::vector<Punto> treinta_y_uno(31, Punto{100, 100});
  const Caso casos[] = {
      {"31 nodes", treinta_y_uno, {}, "31 nodes, more than 30"},
      {"a node on the bound", {{100, 100}, {639, 200}}, {}, "node 2 at (639, 200) lies outside"},
      {"a click below the region", {}, {{{100, 100}, {200, 328}}}, "edge 1: its second click"},
      {"an upright edge",
       {},
       {{{100, 100}, {101, 101}}, {{100, 100}, {100, 200}}},
       "edge 2: its two clicks share an x or a y"},
      {"a level edge", {}, {{{100, 100}, {200, 100}}}, "edge 1: its two clicks share"},
  };
  for (const Caso& c : casos) {
    try {
      guion_dibujo(c.nodos, c.aristas, false);
      ADD_FAILURE() << c.nombre << " was not refused";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos)
          << c.nombre << ": " << e.what();
    }
  }
}

// Where a session was left when its steps ran out, told by the screen, and
// how to bring it back to the command loop without changing the drawing: a
// key for the clause view, the mode's own button, once off it, for node and
// edge mode.
struct Vuelta {
  int en_vista = 0, en_nodo = 0, en_arista = 0;

  platform::Script tras(platform::Script s) {
    if (harness::pixel(20, 460) != 7) {  // the options panel is gone
      en_vista++;
      return s.add_key(' ');
    }
    const auto pulsa = [&](std::int16_t x) {
      s.add_reading({320, 460, 0}).add_reading({x, 425, 1}).add_reading({x, 425, 0});
    };
    if (harness::pixel(162, 440) == 15) {  // a pressed button has a white bottom edge
      pulsa(162);
      en_nodo++;
    } else if (harness::pixel(237, 440) == 15) {
      pulsa(237);
      en_arista++;
    }
    return s;
  }
};

platform::Script mas(platform::Script a, const platform::Script& b) {
  a.steps.insert(a.steps.end(), b.steps.begin(), b.steps.end());
  return a;
}

// Refresh redraws the drawing area alone, and outside it the screen keeps
// traces of a session's past that no drawing decides: bits of the circles of
// erased nodes over the title bar, rubber bands ending in column 0, and the
// edge line two buttons share, which shows the one of them drawn last. So
// the frames must be equal inside the drawing area and on the shared lines'
// ends, and elsewhere a pixel of the saved drawing's frame must be the
// session's or the fresh main screen's.
bool en_area(int x, int y) {
  return x >= 1 && x <= 639 && y >= 27 && y <= 348;
}
bool en_linea_compartida(int x, int y) {
  return y > 410 && y < 440 && x >= 125 && x <= 500 && (x - 50) % 75 == 0;
}

// The first pixel that breaks that, or "".
std::string diferencia(const platform::Framebuffer& guardado, const platform::Framebuffer& sesion,
                       const platform::Framebuffer& limpio) {
  for (int y = 0; y < platform::screen_height; y++)
    for (int x = 0; x < platform::screen_width; x++) {
      const int i = y * platform::screen_width + x;
      if (guardado[i] == sesion[i] || en_linea_compartida(x, y)) continue;
      if (en_area(x, y) || guardado[i] != limpio[i])
        return "(" + std::to_string(x) + ", " + std::to_string(y) +
               "): " + std::to_string(guardado[i]) + " against " + std::to_string(sesion[i]);
    }
  return "";
}

platform::Script sin_teclas(const platform::Script& s) {
  platform::Script r;
  for (const platform::Step& paso : s.steps)
    if (std::holds_alternative<platform::MouseStep>(paso)) r.steps.push_back(paso);
  return r;
}

TEST(GuardadoAlAzar, ASavedSessionPlayedAndRefreshedGivesTheSessionsFrame) {
  const platform::Script refresh =
      platform::Script().add_reading({387, 425, 1}).add_reading({387, 425, 0});
  harness::ejecuta(platform::Script());
  const platform::Framebuffer limpio = platform::framebuffer();
  const std::vector<Punto> pentagono = {{320, 60}, {480, 155}, {430, 300}, {210, 290}, {160, 150}};
  Aristas todas;
  for (int i = 0; i < 5; i++)
    for (int j = i + 1; j < 5; j++) todas.push_back({pentagono[i], pentagono[j]});
  const platform::Script cinco_unidos = guion_dibujo(pentagono, todas, true);
  Vuelta vuelta;
  int coloreadas = 0, rechazadas = 0, grandes = 0;
  for (std::uint64_t semilla = 1; semilla <= 120; semilla++) {
    SCOPED_TRACE("seed " + std::to_string(semilla));
    const long lecturas = 200 + static_cast<long>(semilla * 7919 % 12000);
    // Every fourth session starts from five joined nodes refused by Colorea,
    // locked until it presses Borrar; without keys, which could take the
    // colouring back.
    const platform::Script azar = uso_al_azar::Generador(semilla, false).guion(lecturas);
    const platform::Script sesion = semilla % 4 == 0 ? mas(cinco_unidos, sin_teclas(azar)) : azar;
    harness::ejecuta(sesion);
    harness::ejecuta(mas(vuelta.tras(sesion), refresh));
    const platform::Framebuffer esperado = platform::framebuffer();
    const Registros originales = registros();
    const Dibujo original = dibujo_del_almacen();
    const bool cerrado = original.bloqueado;
    coloreadas += cerrado && !originales.nodos.empty() && std::get<2>(originales.nodos[0]) != -1;
    rechazadas += cerrado && !originales.nodos.empty() && std::get<2>(originales.nodos[0]) == -1;
    grandes += originales.nodos.size() >= 20;

    juega(mas(guion_dibujo(original), refresh));
    EXPECT_EQ(registros(), originales);
    EXPECT_TRUE(dibujo_del_almacen() == original) << "the history or the lock differs";
    EXPECT_EQ(diferencia(platform::framebuffer(), esperado, limpio), "");
  }
  std::cout << "ended in the clause view " << vuelta.en_vista << ", node mode " << vuelta.en_nodo
            << ", edge mode " << vuelta.en_arista << "; coloured " << coloreadas << ", refused "
            << rechazadas << "; 20 nodes or more " << grandes << "\n";
  // The sessions reach the states the round trip has to survive.
  EXPECT_GT(vuelta.en_vista, 0);
  EXPECT_GT(vuelta.en_nodo, 0);
  EXPECT_GT(vuelta.en_arista, 0);
  EXPECT_GT(coloreadas, 0);
  EXPECT_GT(rechazadas, 0);
  EXPECT_GT(grandes, 0);
}

}  // namespace
