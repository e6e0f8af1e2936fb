// The Colorea command through the whole program: the colours painted and
// stored, the mended faults, and the failure message.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "graph/almacen.h"
#include "tests/colouring/a_mano.h"
#include "tests/support/grafos.h"
#include "tests/support/harness.h"

using harness::Guion;
using harness::pixel;

namespace {

// Stored colours by label.
std::vector<int> colores_guardados() {
  std::vector<int> color;
  for (const datos* d : harness::nodos()) color.push_back(d->color);
  return color;
}

TEST(Colorea, PaintsTheColoursOfTheFirstDescent) {
  for (const DescensoConocido& c : descensos_conocidos()) {
    const auto run = harness::ejecuta(a_mano(c.g.nodos, por_etiquetas(c.g)).boton("Colorea"));
    EXPECT_EQ(colores_guardados(), c.colores) << c.grafo;
    for (int k = 1; k <= c.g.nodos; k++) {
      EXPECT_EQ(pixel(cx(k), cy(k) + 12), c.colores[k - 1]) << c.grafo << ": disc of node " << k;
      EXPECT_EQ(pixel(cx(k) - 17, cy(k)), 0) << c.grafo << ": outline of node " << k;
      EXPECT_TRUE(harness::texto_dibujado(cx(k) - 7, cy(k) - 5, std::to_string(k), 0)) << c.grafo;
    }
    EXPECT_TRUE(harness::texto_dibujado(220, 340, "Presione Borrar o Salir ", 0)) << c.grafo;
    EXPECT_TRUE(run.device->hidden_readings().empty()) << c.grafo;
  }
}

// The discs are drawn over the edges: inside a disc an edge does not show.
TEST(Colorea, DiscsCoverTheEdgesInsideThemAndEdgesShowOutside) {
  harness::ejecuta(a_mano(2, {{1, 2}}).boton("Colorea"));
  const int xm = (cx(1) + cx(2)) / 2, ym = (cy(1) + cy(2)) / 2;
  EXPECT_LT(harness::pixeles_distintos(xm, ym - 2, xm, ym + 2, 15), 5)
      << "the edge between the discs";
  EXPECT_GT(harness::pixeles_distintos(xm, ym - 2, xm, ym + 2, 15), 0)
      << "the edge between the discs";
  EXPECT_EQ(pixel(cx(1) + 12, cy(1)), 4) << "no edge inside the disc";
}

// An edge end near no node joins nothing: node 3 into empty space leaves the
// three nodes unjoined, so all three take the same colour.
TEST(Colorea, AnEdgeIntoEmptySpaceJoinsNothing) {
  Guion g = a_mano(3, {});
  g.boton("Arista").click(cx(3), cy(3)).click(cx(3) + 150, cy(3) + 200).boton("Colorea");
  harness::ejecuta(g);
  EXPECT_EQ(colores_guardados(), (std::vector<int>{3, 3, 3}));
}

// The first descent fails here although a four-colouring exists; the complete
// search finds one.
TEST(Colorea, ColoursTheSixNodeGraphTheFirstDescentGivesUpOn) {
  const Aristas aristas = por_etiquetas(seis_nodos);
  harness::ejecuta(a_mano(6, aristas).boton("Colorea"));
  const auto color = colores_guardados();
  EXPECT_EQ(fallo_de_coloreo(por_indices(6, aristas), color), "");
  for (int k = 1; k <= 6; k++) EXPECT_EQ(pixel(cx(k), cy(k) + 12), color[k - 1]) << "node " << k;
  EXPECT_EQ(harness::pixeles_distintos(220, 330, 491, 337, 15), 0) << "no failure message";
}

TEST(Colorea, ReportsFiveMutuallyJoinedNodesInRedAndPaintsNone) {
  Aristas aristas;
  for (int a = 1; a <= 5; a++)
    for (int b = a + 1; b <= 5; b++) aristas.push_back({a, b});
  const auto run =
      harness::ejecuta(a_mano(5, aristas).boton("Colorea").boton("Nodo").click(600, 300));
  EXPECT_EQ(colores_guardados(), (std::vector<int>(5, -1)));
  for (int k = 1; k <= 5; k++)
    EXPECT_EQ(pixel(cx(k), cy(k) + 12), 15) << "node " << k << " not filled";
  EXPECT_TRUE(harness::texto_dibujado(220, 330, "No se puede colorear con 4 colores", 4));
  EXPECT_TRUE(harness::texto_dibujado(220, 340, "Presione Borrar o Salir ", 0));
  EXPECT_EQ(nnodos, 5) << "locked all the same";
  EXPECT_TRUE(run.device->hidden_readings().empty());
}

TEST(Colorea, WithEdgesButNoNodesRedrawsTheEdgesInBlack) {
  harness::ejecuta(Guion().boton("Arista").click(100, 100).click(300, 200).boton("Colorea"));
  EXPECT_EQ(pixel(100, 100), 0);
  EXPECT_EQ(pixel(300, 200), 0);
  EXPECT_TRUE(harness::texto_dibujado(220, 340, "Presione Borrar o Salir ", 0));
}

}  // namespace
