// The prompt of Ctrl+S and Ctrl+O: the name as typed (Backspace takes the
// last character back, Esc gives up, Enter hands it over), drawn on one line
// at the foot of the options panel and gone afterwards; a failure is one red
// line there; the drawing is not touched, wherever the keys come.
#include "graph/pide_archivo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/dibujo.h"
#include "platform/screen.h"
#include "tests/support/harness.h"

using harness::Guion;

namespace {

constexpr int control_s = 19, control_o = 15, intro = 13, escape = 27, retroceso = 8;

Guion teclea(Guion g, int orden, const std::string& texto, int fin) {
  g.key(orden);
  for (char c : texto) g.key(c);
  return g.key(fin);
}

Guion dibujo() {
  return Guion().boton("Nodo").click(100, 100).click(300, 150).boton("Nodo");
}

struct Pedido {
  std::vector<std::string> guardados, abiertos;
  std::string respuesta;  // what the hooks answer
};

Pedido& pedidos() {
  static Pedido p;
  return p;
}

void escucha(const std::string& respuesta) {
  pedidos() = Pedido{{}, {}, respuesta};
  fija_archivos({[](const std::string& n) {
                   pedidos().guardados.push_back(n);
                   return pedidos().respuesta;
                 },
                 [](const std::string& n) {
                   pedidos().abiertos.push_back(n);
                   return pedidos().respuesta;
                 }});
}

class Indicador : public ::testing::Test {
 protected:
  void TearDown() override { fija_archivos({}); }
};

TEST_F(Indicador, TheNameAsTypedReachesTheWindowAndTheScreenIsAsBefore) {
  escucha("");
  harness::ejecuta(dibujo());
  const platform::Framebuffer antes = platform::framebuffer();
  const Dibujo dibujado = dibujo_del_almacen();
  harness::ejecuta(teclea(dibujo(), control_s,
                          std::string("dibuxo") + char(retroceso) + char(retroceso) + "jo.txt",
                          intro));
  EXPECT_EQ(pedidos().guardados, std::vector<std::string>{"dibujo.txt"});
  harness::ejecuta(teclea(dibujo(), control_o, "otro.col", intro));
  EXPECT_EQ(pedidos().abiertos, std::vector<std::string>{"otro.col"});
  EXPECT_TRUE(platform::framebuffer() == antes) << "the prompt's line is gone";
  EXPECT_EQ(dibujo_del_almacen(), dibujado);
  harness::ejecuta(teclea(dibujo(), control_s, "nada", escape));
  harness::ejecuta(teclea(dibujo(), control_s, "", intro));
  EXPECT_EQ(pedidos().guardados.size(), 1u) << "Esc, or Enter on nothing, gives up";
  EXPECT_TRUE(platform::framebuffer() == antes);
}

// While the prompt waits, Backspace is the name's and no step is taken back;
// inside node mode the mode goes on afterwards.
TEST_F(Indicador, KeysAtThePromptAreTheNamesAndTheModeGoesOn) {
  escucha("");
  harness::ejecuta(teclea(Guion().boton("Nodo").click(100, 100), control_s,
                          std::string("ab") + char(retroceso), intro)
                       .click(300, 150)
                       .boton("Nodo"));
  EXPECT_EQ(pedidos().guardados, std::vector<std::string>{"a"});
  EXPECT_EQ(dibujo_del_almacen().nodos.size(), 2u);
}

TEST_F(Indicador, WhileTypingTheLineShowsTheLabelAndTheName) {
  escucha("");
  Guion g = dibujo().key(control_o);
  for (char c : std::string("mi.col")) g.key(c);
  harness::ejecuta(g);  // the script runs out while the prompt waits
  EXPECT_EQ(harness::fallo_de_texto(10, 460, "Abrir: mi.col_", 0, 7), "");
  const std::string largo(100, 'x');
  g = dibujo().key(control_s);
  for (char c : largo) g.key(c);
  harness::ejecuta(g);
  const std::string visto = "Guardar como: " + std::string(78 - 14 - 1, 'x') + "_";
  EXPECT_EQ(harness::fallo_de_texto(10, 460, visto, 0, 7), "") << "the end of a long name";
}

TEST_F(Indicador, AFailureIsOneRedLineUntilTheNextPrompt) {
  escucha("otro.col no existe");
  harness::ejecuta(dibujo());
  const platform::Framebuffer antes = platform::framebuffer();
  harness::ejecuta(teclea(dibujo(), control_o, "otro.col", intro));
  EXPECT_EQ(harness::fallo_de_texto(10, 460, "otro.col no existe", 4, 7), "");
  int distintos = 0;
  for (int i = 0; i < platform::screen_width * platform::screen_height; i++)
    distintos += platform::framebuffer()[i] != antes[i] && i / 640 < 451;
  EXPECT_EQ(distintos, 0) << "only the foot of the panel";
  escucha("");
  harness::ejecuta(teclea(teclea(dibujo(), control_o, "otro.col", intro), control_s, "x", intro));
  EXPECT_TRUE(platform::framebuffer() == antes);
}

}  // namespace
