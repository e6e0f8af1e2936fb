// Reading a graph to draw: what each form gives, and every kind of line
// refused, with its number.
#include "layout/lee_grafo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each text goes through lee_grafo once, and both results are compared with the row. An
// ErrorDeGrafo here is not caught, so it would fail the whole test and leave the later rows
// unread.
TEST(LeeGrafo, ReadsEitherFormIntoNodesAndDistinctPairs) {
  struct Caso {
    const char* nombre;
    std::string texto;
    // With a p line this is the N it declares, so a node in no pair still counts: the first row
    // has 4 nodes though no e line names node 4. The M beside it need not match the e lines, as
    // that row says 6 and has five.
    int nodos;
    // Numbered from 0, smaller node first, in ascending order and without repeats. In the fifth
    // row "2 5" and "5 2" give one {1, 4}, and "1 2", read last, comes out first as {0, 1}.
    Pares pares;
  };
  const Caso casos[] = {
      {"DIMACS, pairs twice and either way round",
       "c a triangle\nc\np edge 4 6\ne 1 2\ne 2 1\ne 3 2\ne 1 3\ne 1 3\n",
       4,
       {{0, 1}, {0, 2}, {1, 2}}},
      {"p col, comments and blank lines anywhere",
       "\n# from elsewhere\np col 3 1\n\nc late\ne 3 1\n",
       3,
       {{0, 2}}},
      {"DIMACS without a pair", "p edge 30 0\n", 30, {}},
      {"DIMACS with no node", "p edge 0 0\n", 0, {}},
      {"pairs: as many nodes as the largest number",
       "# pairs\n2 5\n5 2  # again\n\t1\t2 \r\n",
       5,
       {{0, 1}, {1, 4}}},
      {"pairs: thirty nodes", "30 1", 30, {{0, 29}}},
  };
  for (const Caso& c : casos) {
    const GrafoLeido g = lee_grafo(c.texto);
    EXPECT_EQ(g.nodos, c.nodos) << c.nombre;
    EXPECT_EQ(g.pares, c.pares) << c.nombre;
  }
}

TEST(LeeGrafo, RefusesEachKindOfBadLineWithItsNumber) {
  struct Caso {
    std::string texto;
    int linea;
    std::string problema;
  };
  const Caso casos[] = {
      {"p edge 31 0\n", 1, "more than 30 nodes (31)"},
      {"c\np edge 3 1\ne 1 4\n", 3, "node 4 is out of range 1..3"},
      {"p edge 3 1\ne 0 2\n", 2, "node 0 is out of range 1..3"},
      {"p edge 3 1\ne 2 2\n", 2, "node 2 is joined to itself"},
      {"p edge 3 1\ne 1\n", 2, "expected 'e I J'"},
      {"p edge 3 1\ne 1 2 3\n", 2, "expected 'e I J'"},
      {"p edge 3 1\ne 1 x\n", 2, "J is not a whole number: 'x'"},
      {"p edge 3 1\n1 2\n", 2, "expected 'c', 'p edge N M' or 'e I J', not a line starting '1'"},
      {"p graph 3 1\n", 1, "expected 'p edge N M'"},
      {"p edge 3\n", 1, "expected 'p edge N M'"},
      {"p edge -1 0\n", 1, "N must be 0 or more"},
      {"p edge 3 many\n", 1, "M is not a whole number: 'many'"},
      {"p edge 3 1\np edge 3 1\n", 2, "a second p line"},
      {"c\ne 1 2\np edge 3 1\n", 2, "an e line before the p line"},
      {"1 2\n2 31\n", 2, "more than 30 nodes (31)"},
      {"1 2\n2 34\n46 1\n40 41\n3 46\n", 3, "more than 30 nodes (46)"},
      {"p edge 0000000000000000000000000000000000000000000000046 0\n", 1,
       "more than 30 nodes (46)"},
      {"1 2\n1 " + std::string(5000, '0') + "99\n", 2, "more than 30 nodes (99)"},
      {"1 2\n1 " + std::string(5000, '0') + "x\n", 2,
       "J is not a whole number: '" + std::string(40, '0') + "'"},
      {"p edge 3 1\ne 1 " + std::string(5000, '0') + "7\n", 2, "node 7 is out of range 1..3"},
      {"1 2\n" + std::string(5000, '0') + " 1\n", 2,
       "node 0 is out of range: nodes are numbered from 1"},
      {"c comment\ne\x01 1 2\n", 2, "the line holds a control character"},
      {"1 2\n0 1\n", 2, "node 0 is out of range: nodes are numbered from 1"},
      {"1 2\n-4 1\n", 2, "node -4 is out of range: nodes are numbered from 1"},
      {"1 2\n3 3\n", 2, "node 3 is joined to itself"},
      {"1 2\n3\n", 2, "expected a pair of node numbers 'I J'"},
      {"1 2\n3 4 5\n", 2, "expected a pair of node numbers 'I J'"},
      {"1 2\n1 2.5\n", 2, "J is not a whole number: '2.5'"},
      {"1 2\ne 1 2\n", 2, "expected a pair of node numbers 'I J'"},
      {"1 2\n99999999999999999999 1\n", 2, "I is not a whole number: '99999999999999999999'"},
      {"1 2\n1\x01 2\n", 2, "the line holds a control character"},
      {std::string("p edge 3 1\ne 1 \xff\n"), 2, "J is not a whole number: '\\xff'"},
  };
  for (const Caso& c : casos) {
    try {
      lee_grafo(c.texto);
      // Reached only when nothing was thrown; it records the failure and lets the loop go on to
      // the next text.
      ADD_FAILURE() << c.texto << " was read";
    } catch (const ErrorDeGrafo& e) {
      EXPECT_EQ(e.linea, c.linea) << c.texto;
      EXPECT_EQ(std::string(e.what()), c.problema) << c.texto;
    }
  }
}

// Nothing but comments and blank lines is no graph at all, and no line of it
// is to blame.
TEST(LeeGrafo, RefusesATextWithoutAGraphAsAWhole) {
  for (const std::string texto : {"", "\n\n", "# a title\n", "c only comments\nc\n"}) {
    try {
      lee_grafo(texto);
      ADD_FAILURE() << texto << " was read";
    } catch (const ErrorDeGrafo& e) {
      // Real lines start at 1, so 0 cannot be mistaken for one.
      EXPECT_EQ(e.linea, 0) << texto;
      EXPECT_STREQ(e.what(), "no graph in it") << texto;
    }
  }
}

// A comment is the writer's: any byte may stand in it, as in a script.
TEST(LeeGrafo, ReadsAnyByteInsideAComment) {
  // The length is given because the second byte is zero: without it the string would end after the
  // first byte.
  const std::string raros("\x01\x00\xff\x1b\r", 5);
  for (const std::string& texto :
       {"c " + raros + "\np edge 2 1\ne 1 2\n", "p edge 2 1 # " + raros + "\ne 1 2\n",
        "# " + raros + "\n1 2 #" + raros + "\n"}) {
    const GrafoLeido g = lee_grafo(texto);
    EXPECT_EQ(g.nodos, 2);
    EXPECT_EQ(g.pares, (Pares{{0, 1}}));
  }
}

}  // namespace
