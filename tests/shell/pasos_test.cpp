// The step view through the whole program: what its pictures show, that
// going forward and back gives the same frames, and that Esc leaves the
// screen, the lock and the program exactly as they were before p.
#include "shell/pasos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/almacen.h"
#include "graph/dibujo.h"
#include "platform/screen.h"
#include "tests/colouring/a_mano.h"
#include "tests/support/harness.h"

using harness::Guion;
using harness::pixel;

namespace {

platform::Framebuffer frame_de(const Guion& g) {
  harness::ejecuta(g);
  return platform::framebuffer();
}

Guion teclas(Guion g, const std::string& t) {
  for (char c : t) g.key(c);
  return g;
}

Guion veces(Guion g, char c, int n) {
  for (int k = 0; k < n; k++) g.key(c);
  return g;
}

// Two joined nodes: node 1 at (40, 45), node 2 at (140, 49).
Guion par() {
  return a_mano(2, {{1, 2}});
}

// Five mutually joined nodes, coloured and refused.
Guion cinco_unidos() {
  Aristas a;
  for (int i = 1; i <= 5; i++)
    for (int j = i + 1; j <= 5; j++) a.push_back({i, j});
  return a_mano(5, a).boton("Colorea");
}

struct Imagen {
  const char* que;
  Guion guion;
  int x0, y0, x1, y1;
  const char* filas;
};

// Colours are palette digits: f white, 0 black, 1 blue .. 4 red, 5 magenta
// for what the step reads, 8 the pairs as the engine reads them.
std::vector<Imagen> imagenes() {
  return {
      {"at the start each node shows its four colours open", teclas(par(), "p"), 27, 50, 52, 54,
       "11111ff22222ff33333ff44444\n"
       "11111ff22222ff33333ff44444\n"
       "11111ff22222ff33333ff44444\n"
       "11111ff22222ff33333ff44444\n"
       "11111ff22222ff33333ff44444\n"},
      {"a colour ruled out leaves its mark blank: node 2 cannot be blue", teclas(par(), "p  "), 127,
       54, 152, 58,
       "fffffff22222ff33333ff44444\n"
       "fffffff22222ff33333ff44444\n"
       "fffffff22222ff33333ff44444\n"
       "fffffff22222ff33333ff44444\n"
       "fffffff22222ff33333ff44444\n"},
      {"a decision paints a disc and rings its node", teclas(par(), "p "), 50, 45, 63, 45,
       "11111110ff55ff\n"},
      {"the pair whose clause propagates is drawn in magenta, two pixels wide",
       teclas(par(), "p  "), 88, 46, 92, 48,
       "fffff\n"
       "55555\n"
       "55555\n"},
      {"and the pair in dark grey otherwise", teclas(par(), "p "), 88, 46, 92, 48,
       "fffff\n"
       "88888\n"
       "fffff\n"},
  };
}

TEST(VistaPasos, PicturesOfSteps) {
  for (const Imagen& im : imagenes()) {
    harness::ejecuta(im.guion);
    EXPECT_EQ(harness::zona(im.x0, im.y0, im.x1, im.y1), im.filas) << im.que;
  }
}

// The step of the first kind `c` in the trace of the drawing a run left.
int primer_paso(Nivel nivel, Clase c) {
  const Traza t = traza_de(dibujo_del_almacen(), nivel);
  for (std::size_t k = 0; k < t.pasos.size(); k++)
    if (t.pasos[k].clase == c) return static_cast<int>(k) + 1;
  return 0;
}

std::string linea_1(int paso, int de, const std::string& que) {
  return "Paso " + std::to_string(paso) + " de " + std::to_string(de) + " - " + que;
}

// The search's first conflict on five mutually joined nodes: node 5 has no
// colour left and is ringed red, its some-colour clause named below.
TEST(VistaPasos, AConflictRingsItsNodeRedAndNamesItsClause) {
  harness::ejecuta(cinco_unidos());
  const int k = primer_paso(Nivel::descenso, Clase::conflicto);
  const int de = static_cast<int>(traza_de(dibujo_del_almacen(), Nivel::descenso).pasos.size());
  ASSERT_GT(k, 0);
  harness::ejecuta(veces(teclas(cinco_unidos(), "p"), ' ', k));
  EXPECT_TRUE(harness::texto_dibujado(8, 329, linea_1(k, de, "Conflicto: nodo 5 sin colores"), 0));
  EXPECT_TRUE(harness::texto_dibujado(8, 339, "clausula 5: nodo 5 tiene algun color", 0));
  const int x = cx(5), y = cy(5);
  EXPECT_EQ(pixel(x + 20, y), 4);
  EXPECT_EQ(pixel(x + 21, y), 4);
  EXPECT_EQ(harness::pixeles_distintos(x - 13, y + 5, x + 12, y + 9, 15), 0) << "no colour open";
}

TEST(VistaPasos, ForwardNThenBackNGivesTheSameFrame) {
  for (const Guion& g : {par(), cinco_unidos()}) {
    for (int desde : {0, 2})
      for (int n : {1, 3, 7}) {
        const platform::Framebuffer antes = frame_de(veces(teclas(g, "p"), ' ', desde));
        const Guion ida = veces(veces(teclas(g, "p"), ' ', desde + n), '\b', n);
        EXPECT_EQ(frame_de(ida), antes) << "from step " << desde << ", " << n << " on and back";
      }
    EXPECT_EQ(frame_de(teclas(g, "p   i")), frame_de(teclas(g, "p"))) << "i is the start";
    EXPECT_EQ(frame_de(teclas(g, "pf")), frame_de(veces(teclas(g, "p"), ' ', 500))) << "f the end";
    EXPECT_EQ(frame_de(teclas(g, "pa")), frame_de(teclas(g, "pf"))) << "a plays to the end";
  }
}

// d skips the propagations: from the start, the first decision.
TEST(VistaPasos, DGoesToTheNextDecision) {
  harness::ejecuta(teclas(par(), "pd d"));
  EXPECT_TRUE(harness::texto_dibujado(8, 329, "Paso 3 de 9 - Decision: nodo 2 = verde", 0));
}

TEST(VistaPasos, ThreeShowsTheClauseSearchAndOneGoesBack) {
  harness::ejecuta(teclas(cinco_unidos(), "p3"));
  EXPECT_TRUE(harness::texto_dibujado(8, 339, "Nivel 3: busqueda de clausulas con aprendizaje", 0));
  const int de = static_cast<int>(traza_de(dibujo_del_almacen(), Nivel::clausulas).pasos.size());
  harness::ejecuta(teclas(cinco_unidos(), "p3f"));
  EXPECT_TRUE(
      harness::texto_dibujado(8, 329, linea_1(de, de, "No se puede colorear con 4 colores"), 0));
  const int k = primer_paso(Nivel::clausulas, Clase::aprende);
  harness::ejecuta(veces(teclas(cinco_unidos(), "p3"), ' ', k));
  EXPECT_TRUE(harness::texto_dibujado(8, 329, linea_1(k, de, "Aprende la clausula 51"), 0));
  EXPECT_EQ(frame_de(teclas(cinco_unidos(), "p3 1")), frame_de(teclas(cinco_unidos(), "p")));
}

// Esc puts back the frame, and the program goes on as if p had never been
// pressed: unlocked it takes back a step, locked it refuses Nodo.
TEST(VistaPasos, EscGivesBackTheFrameTheLockAndTheProgram) {
  const std::string vista = std::string("p   d 3 a") + '\x1b';
  struct Caso {
    const char* que;
    Guion antes, despues;
  };
  const std::vector<Caso> casos = {
      {"unlocked, then Backspace", par(), Guion().key('\b').boton("Refresh")},
      {"unlocked, then Colorea", par(), Guion().boton("Colorea")},
      {"locked after a colouring", a_mano(2, {{1, 2}}).boton("Colorea"), Guion().boton("Nodo")},
      {"locked after a refusal", cinco_unidos(), Guion().boton("Nodo").boton("Colorea")},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(frame_de(teclas(c.antes, vista)), frame_de(c.antes)) << c.que;
    EXPECT_EQ(frame_de(Guion(teclas(c.antes, vista)).sigue(c.despues)),
              frame_de(Guion(c.antes).sigue(c.despues)))
        << c.que;
    const int nodos_con = nnodos;
    harness::ejecuta(Guion(c.antes).sigue(c.despues));
    EXPECT_EQ(nodos_con, nnodos) << c.que;
  }
}

}  // namespace
