// coloreador-replay --trace on the docs drawings and the named graphs of
// docs/grafos: the independent checker replays what the tool writes against
// the clauses and pairs the same tool writes, and against what Colorea did
// when the program ran the same script.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/script.h"
#include "tests/apps/replay_fixture.h"
#include "tests/support/comprueba_traza.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// A key first, which leaves the clause view where a script ends in it and
// does nothing on the main screen; then a press of Colorea.
constexpr const char* colorea = "key\nmouse 312 425 1\nmouse 312 425 0\n";

FinEsperado fin_de(const std::string& guion) {
  harness::ejecuta(guion);
  return harness::fin_de_colorea();
}

class ReplayTraza : public replay::Herramienta {
 protected:
  void comprueba(const std::string& nombre, const std::string& guion) {
    SCOPED_TRACE(nombre);
    const fs::path g = escribe(guion + colorea);
    const fs::path t = dir_ / "t.jsonl", c = dir_ / "c.cnf", p = dir_ / "p.col";
    ASSERT_EQ(corre(g.string() + " --trace " + t.string() + " --cnf " + c.string() + " --col " +
                    p.string())
                  .estado,
              0);
    const std::string traza = lee(t);
    EXPECT_FALSE(traza.empty());
    EXPECT_EQ(fallo_de_traza(traza, lee(c), lee(p), fin_de(lee(g))), "");
  }
};

TEST_F(ReplayTraza, EveryDocsDrawingsTraceHolds) {
  for (const auto& e : fs::directory_iterator(fs::path(GRAPHS_DIR).parent_path()))
    if (e.path().extension() == ".txt") comprueba(e.path().filename(), lee(e.path()));
}

TEST_F(ReplayTraza, EveryNamedGraphsTraceHolds) {
  int vistos = 0;
  for (const auto& e : fs::directory_iterator(GRAPHS_DIR)) {
    if (e.path().extension() != ".col") continue;
    const fs::path guion = dir_ / "dibujo.txt";
    ASSERT_EQ(corre_programa(DRAW_TOOL, e.path().string() + " -o " + guion.string()).estado, 0);
    comprueba(e.path().filename(), lee(guion));
    vistos++;
  }
  EXPECT_GE(vistos, 6);
}

}  // namespace
