// The history beyond the newest node or edge: Borrar and Colorea taken back
// with Ctrl+Z, what was taken back done again with Ctrl+Y until a new change,
// and the drawing modes, which never take a step that locks the drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/almacen.h"
#include "graph/dibujo.h"
#include "platform/screen.h"
#include "shell_base/interfaz.h"
#include "tests/support/harness.h"

using harness::Guion;

namespace {

constexpr int control_z = 26, control_y = 25;

Guion triangulo() {
  return Guion()
      .boton("Nodo")
      .click(100, 100)
      .click(300, 150)
      .click(200, 250)
      .boton("Nodo")
      .boton("Arista")
      .click(101, 101)
      .click(299, 149)
      .boton("Arista")
      .click(299, 151)
      .click(201, 249);
}

// Five mutually joined nodes: refused, the part to blame in red.
Guion cinco_unidos() {
  const int x[] = {100, 220, 340, 460, 580}, y[] = {80, 200, 90, 210, 100};
  Guion g;
  g.boton("Nodo");
  for (int i = 0; i < 5; i++) g.click(x[i], y[i]);
  g.boton("Nodo");
  for (int i = 0; i < 5; i++)
    for (int j = i + 1; j < 5; j++)
      g.boton("Arista").click(x[i] + 1, y[i] + 1).click(x[j] - 1, y[j] - 1);
  return g;
}

struct Estado {
  platform::Framebuffer marco;
  Dibujo dibujo;
};

Estado tras(const Guion& g) {
  harness::ejecuta(g);
  return {platform::framebuffer(), dibujo_del_almacen()};
}

Guion con(Guion g, std::vector<int> teclas) {
  for (int t : teclas) g.key(t);
  return g;
}

// The first pixel where two frames differ above the options panel, or "":
// the buttons' shared edges show which was pressed last.
std::string diferencia(const platform::Framebuffer& a, const platform::Framebuffer& b) {
  for (int i = 0; i < platform::screen_width * 350; i++)
    if (a[i] != b[i])
      return "(" + std::to_string(i % 640) + ", " + std::to_string(i / 640) + ") is " +
             std::to_string(a[i]) + ", not " + std::to_string(b[i]);
  return "";
}

// Each case: a session with keys, and one without that must leave the very
// same frame and drawing (the Refresh or the press in it redraws what the
// keys redraw).
struct Caso {
  const char* que;
  Guion con_teclas, sin_teclas;
};

std::vector<Caso> casos() {
  const auto coloreado = [] { return triangulo().boton("Colorea"); };
  const auto refusado = [] { return cinco_unidos().boton("Colorea"); };
  return {
      {"Borrar taken back: the drawing again", con(triangulo().boton("Borrar"), {control_z}),
       triangulo().boton("Refresh")},
      {"Borrar held: one step",
       con(triangulo().mouse(87, 425, 1, 5).mouse(87, 425, 0), {control_z}),
       triangulo().boton("Refresh")},
      {"Borrar after Colorea taken back: coloured and locked again",
       con(coloreado().boton("Borrar"), {control_z}), coloreado()},
      {"Borrar after a refusal taken back: the part to blame again",
       con(refusado().boton("Borrar"), {control_z}), refusado()},
      {"Colorea taken back: as Refresh draws it, unlocked", con(coloreado(), {control_z}),
       triangulo().boton("Refresh")},
      {"a refusal taken back", con(refusado(), {control_z}), cinco_unidos().boton("Refresh")},
      {"Colorea taken back and done again", con(coloreado(), {control_z, control_y}), coloreado()},
      {"a refusal taken back and done again", con(refusado(), {control_z, control_y}), refusado()},
      {"Colorea on nothing, taken back and done again",
       con(Guion().boton("Colorea"), {control_z, control_y}), Guion().boton("Colorea")},
      {"Colorea taken back, the drawing corrected and coloured anew",
       con(coloreado(), {control_z}).boton("Nodo").click(400, 300).boton("Nodo").boton("Colorea"),
       triangulo().boton("Nodo").click(400, 300).boton("Nodo").boton("Colorea")},
      {"Borrar, then Colorea: both taken back and both done again",
       con(triangulo().boton("Borrar").boton("Colorea"),
           {control_z, control_z, control_y, control_y}),
       triangulo().boton("Borrar").boton("Colorea")},
      {"every step back and forth",
       con(coloreado(), {control_z, control_z, control_z, control_z, control_z, control_z,
                         control_y, control_y, control_y, control_y, control_y, control_y}),
       coloreado()},
      {"a new step forgets what was taken back",
       con(triangulo(), {control_z, control_z})
           .boton("Nodo")
           .click(400, 300)
           .boton("Nodo")
           .key(control_y),
       triangulo().key(control_z).key(control_z).boton("Nodo").click(400, 300).boton("Nodo")},
      {"node mode does the node again and remembers it: a click on its x is refused",
       con(Guion().boton("Nodo").click(100, 100).click(300, 150), {control_z, control_y})
           .click(300, 250)
           .boton("Nodo"),
       Guion().boton("Nodo").click(100, 100).click(300, 150).boton("Refresh")},
      {"node mode does not do Colorea again",
       con(coloreado(), {control_z}).boton("Nodo").key(control_y).boton("Nodo"),
       triangulo().boton("Refresh").boton("Nodo").boton("Nodo")},
      {"node mode does not take back a Borrar of a locked drawing",
       con(coloreado().boton("Borrar").boton("Nodo"), {control_z}).boton("Nodo"),
       coloreado().boton("Borrar").boton("Nodo").boton("Nodo")},
      {"edge mode does the edge again",
       con(triangulo().boton("Arista"), {control_z, control_y}).boton("Arista"),
       triangulo().boton("Refresh")},
      {"keys with nothing to do", con(Guion(), {control_y, control_z, control_y}), Guion()},
  };
}

TEST(Historia, EachSessionEndsAsTheSameWorkWithoutKeys) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.que);
    const Estado esperado = tras(c.sin_teclas);
    const Estado visto = tras(c.con_teclas);
    EXPECT_EQ(diferencia(visto.marco, esperado.marco), "");
    EXPECT_EQ(visto.dibujo, esperado.dibujo);
  }
}

// After a step back the lock follows the drawing: a Colorea taken back lets
// Nodo act, a Borrar taken back over a locked drawing keeps Nodo refused.
TEST(Historia, TheLockFollowsTheStepTakenBack) {
  harness::ejecuta(
      con(triangulo().boton("Colorea"), {control_z}).boton("Nodo").click(400, 300).boton("Nodo"));
  EXPECT_EQ(nnodos, 4);
  EXPECT_FALSE(bloqueo_almacen());
  harness::ejecuta(
      con(triangulo().boton("Colorea").boton("Borrar"), {control_z}).boton("Nodo").click(400, 300));
  EXPECT_EQ(nnodos, 3);
  EXPECT_TRUE(bloqueo_almacen());
  EXPECT_NE(ultimo->color, -1) << "the colours came back with the drawing";
}

}  // namespace
