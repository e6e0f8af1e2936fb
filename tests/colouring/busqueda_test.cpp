// The clause search on small named formulas, its learnt clauses, and the
// checker that holds it to them.
#include "colouring/busqueda.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "colouring/comprobador.h"

namespace {

using Clausulas = std::vector<std::vector<Literal>>;

// An empty inner list is passed on as a clause with no literals, which the empty-clause case below
// counts on. The variable count is given apart from the clauses, so a variable may appear in none
// of them.
Formula formula(int variables, const Clausulas& clausulas) {
  Formula f(variables);
  for (const auto& c : clausulas) f.agrega(std::span<const Literal>(c));
  return f;
}

// p pigeons into h holes: each pigeon in some hole, no hole holds two.
Formula palomar(int p, int h) {
  // Variable i * h + j says that pigeon i sits in hole j: with four holes, pigeon 2 in hole 3 is
  // variable 11.
  Formula f(p * h);
  // These clauses go in first, so clause i is the "some hole" clause of pigeon i.
  // FailedAssumptionsAloneRefuteTheClauses finds them by that index, so the order must stay.
  for (int i = 0; i < p; i++) {
    std::vector<Literal> alguno;
    for (int j = 0; j < h; j++) alguno.push_back(positivo(i * h + j));
    f.agrega(std::span<const Literal>(alguno));
  }
  // One clause for each pair of pigeons in each hole: 5 pigeons into 4 holes give 4 * 10 = 40 of
  // them, after the 5 above.
  for (int j = 0; j < h; j++)
    for (int a = 0; a < p; a++)
      for (int b = a + 1; b < p; b++) f.agrega({negativo(a * h + j), negativo(b * h + j)});
  return f;
}

// Empty when every clause has a true literal under the model.
std::string fallo_de_modelo(const Formula& f, const std::vector<bool>& modelo) {
  // The size is checked first because the loop below indexes the model by variable and would read
  // past the end of a short one.
  if (static_cast<int>(modelo.size()) != f.variables()) return "model of the wrong size";
  for (int k = 0; k < f.clausulas(); k++) {
    const auto c = f.clausula(k);
    // Even literals are the positive ones, so a literal is true when its variable's value equals l
    // % 2 == 0. On an empty clause none_of returns true, so that clause is reported as false, as
    // it should be.
    if (std::none_of(c.begin(), c.end(),
                     [&](Literal l) { return modelo[variable(l)] == (l % 2 == 0); }))
      return "clause " + std::to_string(k) + " is false";
  }
  return "";
}

// The formula is held as a function, so each one is built only when its case is run.
struct Nombrada {
  const char* nombre;
  std::function<Formula()> formula;
  bool satisfacible;
};

TEST(BusquedaClausulas, DecidesSmallNamedFormulas) {
  const Nombrada casos[] = {
      {"no clauses", [] { return Formula(3); }, true},
      {"no variables, no clauses", [] { return Formula(0); }, true},
      {"the empty clause",
       [] {
         // The inner {} is the empty clause: no assignment makes it true, whatever the unit beside
         // it says.
         return formula(2, {{positivo(0)}, {}});
       },
       false},
      {"a unit conflict",
       [] {
         return formula(1, {{positivo(0)}, {negativo(0)}});
       },
       false},
      {"units that propagate to a conflict",
       [] {
         // Variable 0 forces 1, 1 forces 2, and 2 forces not 0: the conflict comes with no
         // decision taken.
         return formula(3, {{positivo(0)},
                            {negativo(0), positivo(1)},
                            {negativo(1), positivo(2)},
                            {negativo(2), negativo(0)}});
       },
       false},
      {"every sign of two variables",
       [] {
         // No clause is a unit, so nothing propagates until a decision is taken. Each of the four
         // assignments breaks exactly one clause.
         return formula(2, {{positivo(0), positivo(1)},
                            {positivo(0), negativo(1)},
                            {negativo(0), positivo(1)},
                            {negativo(0), negativo(1)}});
       },
       false},
      {"a literal repeated and a clause that always holds",
       [] {
         // Three copies of one literal amount to a unit, so variable 1 is true. The last clause
         // then forces variable 0 false, and the middle one rules nothing out, which leaves a
         // single model.
         return formula(2, {{positivo(1), positivo(1), positivo(1)},
                            {positivo(0), negativo(0)},
                            {negativo(1), negativo(0), negativo(0)}});
       },
       true},
      {"pigeonhole 4 into 4", [] { return palomar(4, 4); }, true},
      {"pigeonhole 5 into 4", [] { return palomar(5, 4); }, false},
      {"pigeonhole 6 into 5", [] { return palomar(6, 5); }, false},
  };
  for (const Nombrada& c : casos) {
    const Formula f = c.formula();
    std::vector<bool> modelo;
    ASSERT_EQ(busca_modelo(f, &modelo), c.satisfacible) << c.nombre;
    if (c.satisfacible) {
      EXPECT_EQ(fallo_de_modelo(f, modelo), "") << c.nombre;
    }
    // The model pointer is optional, and leaving it out must not change the answer.
    EXPECT_EQ(busca_modelo(f, nullptr), c.satisfacible) << c.nombre << ", without a model";
  }
}

// Decisions are taken in the order of the head starts, each making its
// variable false first (a decision on v makes positivo(v) false).
constexpr int a = 0, b = 1, c = 2, m = 3, l = 4, x = 5;

// Runs the search with the given head starts and returns the clauses it reports as learnt, in the
// order learnt. The formula must have a model, since that is checked here too.
std::vector<std::vector<Literal>> aprendidas(const Formula& f, std::vector<double> adelanto) {
  std::vector<std::vector<Literal>> vistas;
  OpcionesBusqueda opciones{adelanto, [&](std::span<const Literal> clausula) {
                              std::vector<Literal> v(clausula.begin(), clausula.end());
                              // The asserting literal keeps its place at the front. The others are
                              // sorted so that the comparison does not hang on the order the
                              // search happens to list them in.
                              std::sort(v.begin() + 1, v.end());
                              vistas.push_back(v);
                            }};
  std::vector<bool> modelo;
  EXPECT_TRUE(busca_modelo(f, &modelo, opciones));
  EXPECT_EQ(fallo_de_modelo(f, modelo), "");
  return vistas;
}

// The head starts are indexed by variable, in the order a, b, c, m, l, x: {0, 2, 1, 0, 0, 0}
// decides b first and then c.
struct Aprendizaje {
  const char* caso;
  Clausulas clausulas;
  std::vector<double> adelanto;
  Clausulas esperadas;  // asserting literal first, the rest in rising order
};

// Deciding b then c meets a conflict at c's level between x and not x. The
// first cut gives "not c, or not l, or not b"; whether l can be left out
// depends on what forced it.
TEST(BusquedaClausulas, MinimisesALearntClauseOnlyWhereItStillFollows) {
  // In both cases b false leads to l true, and c false then forces x both ways, so the cut holds
  // c, b and not l. In the first, l was forced by (b or l) and b is already in the cut, so not l
  // can go. In the second, l also needed m, which came from deciding a false. Neither m nor a is
  // in the cut, so dropping not l would claim more than the clauses say.
  const Aprendizaje casos[] = {
      {"l forced by b alone: l adds nothing",
       {{positivo(b), positivo(l)},
        {positivo(c), negativo(l), positivo(b), positivo(x)},
        {positivo(c), negativo(l), positivo(b), negativo(x)}},
       {0, 2, 1, 0, 0, 0},
       {{positivo(c), positivo(b)}}},
      {"l forced by b and by m, implied at the level of a: l stays",
       {{positivo(a), positivo(m)},
        {negativo(m), positivo(b), positivo(l)},
        {positivo(c), negativo(l), positivo(b), positivo(x)},
        {positivo(c), negativo(l), positivo(b), negativo(x)}},
       {3, 2, 1, 0, 0, 0},
       {{positivo(c), positivo(b), negativo(l)}}},
  };
  for (const Aprendizaje& k : casos)
    EXPECT_EQ(aprendidas(formula(6, k.clausulas), k.adelanto), k.esperadas) << k.caso;
}

// Each call starts afresh: what one formula taught is not there for the next.
TEST(BusquedaClausulas, KeepsNothingFromOneCallToTheNext) {
  // The formula of the first case above, whose learnt clause is (c or b). Were that clause still
  // held on the second run, b false would force c true, no conflict would be met and the list
  // would come back empty.
  const Formula f = formula(6, {{positivo(b), positivo(l)},
                                {positivo(c), negativo(l), positivo(b), positivo(x)},
                                {positivo(c), negativo(l), positivo(b), negativo(x)}});
  const std::vector<double> adelanto{0, 2, 1, 0, 0, 0};
  const auto primera = aprendidas(f, adelanto);
  EXPECT_FALSE(busca_modelo(palomar(5, 4), nullptr));
  // The pigeonhole refutation in between would also show here if its clauses or variable scores
  // were carried over.
  EXPECT_EQ(aprendidas(f, adelanto), primera);
}

// Run a few conflicts at a time, the search goes on where it stopped: the
// same answer as in one go, and a model where there is one.
TEST(BusquedaPorTramos, GoesOnWhereItStoppedAndAnswersAsInOneGo) {
  const Nombrada casos[] = {
      {"pigeonhole 4 into 4", [] { return palomar(4, 4); }, true},
      {"pigeonhole 6 into 5", [] { return palomar(6, 5); }, false},
      {"pigeonhole 7 into 6", [] { return palomar(7, 6); }, false},
  };
  for (const Nombrada& c : casos) {
    const Formula f = c.formula();
    BusquedaPorTramos busqueda(f);
    int tramos = 0;
    // Starting undecided lets the loop make its first call. The cap on rounds makes a search that
    // gets nowhere fail the assertion below instead of running for ever.
    Resultado r = Resultado::sin_decidir;
    while (r == Resultado::sin_decidir && tramos < 100000) r = busqueda.avanza(3), tramos++;
    ASSERT_EQ(r, c.satisfacible ? Resultado::modelo : Resultado::sin_modelo) << c.nombre;
    if (!c.satisfacible) {
      // More than 10 rounds of 3 conflicts means at least 10 calls returned undecided, so stopping
      // and resuming was really exercised.
      EXPECT_GT(tramos, 10) << c.nombre << ": it must have stopped on the way";
    }
    EXPECT_EQ(busqueda.avanza(3), r) << c.nombre << ": once decided it stays decided";
    if (c.satisfacible) {
      std::vector<bool> modelo(f.variables());
      // The model is read after the extra call above, so that call must leave the assignment as it
      // was.
      for (int v = 0; v < f.variables(); v++) modelo[v] = busqueda.es_verdadera(v);
      EXPECT_EQ(fallo_de_modelo(f, modelo), "") << c.nombre;
    }
  }
  // No conflict to spend: undecided, and the same search goes on afterwards.
  const Formula f = palomar(5, 4);
  // This formula has no unit clause, so refuting it takes at least one conflict and a budget of 0
  // cannot reach the answer.
  BusquedaPorTramos busqueda(f);
  EXPECT_EQ(busqueda.avanza(0), Resultado::sin_decidir);
  EXPECT_EQ(busqueda.avanza(1000000), Resultado::sin_modelo);
}

// The failed list is empty both when there is a model and when the clauses have none even without
// assumptions.
struct Supuestos {
  const char* caso;
  Clausulas clausulas;
  std::vector<Literal> supuestos;
  bool satisfacible;
  std::vector<Literal> fallidos;  // in rising order
};

// Variables s, t, u stand for assumptions, x and y for what they force.
constexpr int s = 0, t = 1, u = 2, y = 4;

TEST(BusquedaPorTramos, NamesTheAssumptionsARefusalRestsOn) {
  // In the third case s forces x, and x forces t false before t is assumed. The chain back from t
  // reaches s and never meets u, although u was assumed between them. In the fifth, not s forces x
  // and x forces t false, so the literal is named with the sign it was assumed with.
  const Supuestos casos[] = {
      {"no assumption, no model", {{positivo(x)}, {negativo(x)}}, {}, false, {}},
      {"the clauses alone refute: no assumption to blame",
       {{positivo(x)}, {negativo(x)}},
       {positivo(s), positivo(t)},
       false,
       {}},
      {"s and t force x both ways; u is no part of it",
       {{negativo(s), positivo(x)}, {negativo(t), negativo(x)}, {negativo(u), positivo(y)}},
       {positivo(s), positivo(u), positivo(t)},
       false,
       {positivo(s), positivo(t)}},
      {"an assumption false at the first level",
       {{negativo(t)}},
       {positivo(s), positivo(t)},
       false,
       {positivo(t)}},
      {"an assumption made twice, and one of a negative literal",
       {{positivo(s), positivo(x)}, {negativo(x), negativo(t)}},
       {negativo(s), negativo(s), positivo(t)},
       false,
       {negativo(s), positivo(t)}},
      {"assumptions that hold together",
       {{negativo(s), positivo(x)}, {negativo(t), positivo(y)}},
       {positivo(s), positivo(t)},
       true,
       {}},
  };
  for (const Supuestos& k : casos) {
    const Formula f = formula(6, k.clausulas);
    BusquedaPorTramos busqueda(f, {}, k.supuestos);
    const Resultado r = busqueda.avanza(1000);
    ASSERT_EQ(r, k.satisfacible ? Resultado::modelo : Resultado::sin_modelo) << k.caso;
    if (k.satisfacible) {
      // A positive assumption must come out true in the model and a negative one false. The
      // comparison with positivo gives the sign expected.
      for (Literal l : k.supuestos)
        EXPECT_EQ(busqueda.es_verdadera(variable(l)), l == positivo(variable(l))) << k.caso;
      continue;
    }
    std::vector<Literal> fallidos(busqueda.supuestos_fallidos().begin(),
                                  busqueda.supuestos_fallidos().end());
    // Neither order nor repeats count in the comparison. Sorting comes first because std::unique
    // drops only equal neighbours.
    std::sort(fallidos.begin(), fallidos.end());
    fallidos.erase(std::unique(fallidos.begin(), fallidos.end()), fallidos.end());
    EXPECT_EQ(fallidos, k.fallidos) << k.caso;
  }
}

// On pigeonhole formulas whose "some hole" clauses each have an assumption
// of their own, the failed ones are pigeons that cannot all be placed: more
// than there are holes, and the clauses with only them assumed have no model.
TEST(BusquedaPorTramos, FailedAssumptionsAloneRefuteTheClauses) {
  for (const auto& [palomas, huecos] : {std::pair{5, 3}, std::pair{7, 4}, std::pair{8, 5}}) {
    const Formula llano = palomar(palomas, huecos);
    // The assumption variables are numbered after those of the plain formula: for 5 pigeons and 3
    // holes, 15 to 19 follow 0 to 14.
    const int base = llano.variables();
    // Builds the formula with the given assumptions fixed as unit clauses. With none given it has
    // a model, every variable false, so a refusal can only come from what is assumed.
    auto guardada = [&](std::vector<Literal> asumidos) {
      Formula f(base + palomas);
      for (int k = 0; k < llano.clausulas(); k++) {
        std::vector<Literal> c(llano.clausula(k).begin(), llano.clausula(k).end());
        // Pigeon k needs a hole only while variable base + k is true. The pair clauses, from index
        // palomas on, stay as they are.
        if (k < palomas) c.push_back(negativo(base + k));
        f.agrega(std::span<const Literal>(c));
      }
      for (Literal l : asumidos) f.agrega({l});
      return f;
    };
    std::vector<Literal> todos;
    for (int i = 0; i < palomas; i++) todos.push_back(positivo(base + i));
    const Formula f = guardada({});
    BusquedaPorTramos busqueda(f, {}, todos);
    ASSERT_EQ(busqueda.avanza(1000000), Resultado::sin_modelo);
    const std::vector<Literal> fallidos(busqueda.supuestos_fallidos().begin(),
                                        busqueda.supuestos_fallidos().end());
    SCOPED_TRACE(std::to_string(palomas) + " pigeons, " + std::to_string(huecos) + " holes");
    // As many pigeons as holes can still be placed, so a sound refusal names at least one more: 4
    // or 5 of the 5 pigeons when there are 3 holes.
    EXPECT_GT(static_cast<int>(fallidos.size()), huecos);
    for (Literal l : fallidos) EXPECT_NE(std::find(todos.begin(), todos.end(), l), todos.end());
    // A fresh search, given only the named assumptions, must refuse too. A list that left out a
    // needed pigeon would give a model here.
    EXPECT_FALSE(busca_modelo(guardada(fallidos), nullptr));
  }
}

struct Deduccion {
  const char* caso;
  Clausulas tenidas;
  std::vector<Literal> clausula;
  bool se_deduce;
};

// To test a clause, its literals are taken as false and the held clauses are propagated; it is
// accepted when that ends in a conflict. In the chain case a true and x false give b, then c, then
// x against not x.
TEST(Comprobador, AcceptsExactlyTheClausesThatUnitPropagationRefutes) {
  // The last case is the clause that dropping l would have given in the second learning case. With
  // c and b false no held clause becomes a unit, and a true with m and l false is a model, so the
  // clause does not follow.
  const Deduccion casos[] = {
      {"nothing held, the empty clause", {}, {}, false},
      {"nothing held, a unit", {}, {positivo(a)}, false},
      {"a held clause itself", {{positivo(a), negativo(b)}}, {positivo(a), negativo(b)}, true},
      {"a longer clause than one held", {{positivo(a)}}, {positivo(a), positivo(b)}, true},
      {"a clause that always holds", {}, {positivo(a), negativo(a)}, true},
      {"two units against each other", {{positivo(a)}, {negativo(a)}}, {}, true},
      {"a resolvent",
       {{positivo(a), positivo(b)}, {negativo(a), positivo(b)}},
       {positivo(b)},
       true},
      {"not the other side of a resolvent",
       {{positivo(a), positivo(b)}, {negativo(a), positivo(b)}},
       {positivo(a)},
       false},
      {"a chain of implications",
       {{negativo(a), positivo(b)}, {negativo(b), positivo(c)}, {negativo(c), positivo(x)}},
       {negativo(a), positivo(x)},
       true},
      {"a repeated literal held",
       {{positivo(b), positivo(b)}, {negativo(b), positivo(c)}},
       {positivo(c)},
       true},
      {"unsatisfiable, but not by unit propagation alone",
       {{positivo(a), positivo(b)},
        {positivo(a), negativo(b)},
        {negativo(a), positivo(b)},
        {negativo(a), negativo(b)}},
       {},
       false},
      {"the wrong minimisation above",
       {{positivo(a), positivo(m)},
        {negativo(m), positivo(b), positivo(l)},
        {positivo(c), negativo(l), positivo(b), positivo(x)},
        {positivo(c), negativo(l), positivo(b), negativo(x)}},
       {positivo(c), positivo(b)},
       false},
  };
  for (const Deduccion& k : casos) {
    Comprobador comprobador(formula(6, k.tenidas));
    EXPECT_EQ(comprobador.se_deduce(k.clausula), k.se_deduce) << k.caso;
    // Asking twice shows that the values assumed for one question are undone before the next.
    EXPECT_EQ(comprobador.se_deduce(k.clausula), k.se_deduce) << k.caso << ", asked again";
  }
}

TEST(Comprobador, UsesTheClausesAddedSinceAsWell) {
  // Assuming a false makes b both true and false, so a follows, while the empty clause does not,
  // as no held clause is a unit. Once a is added the clauses still have a model, and only adding
  // not a lets the empty clause follow.
  Comprobador comprobador(formula(3, {{positivo(a), positivo(b)}, {positivo(a), negativo(b)}}));
  EXPECT_FALSE(comprobador.se_deduce({}));
  ASSERT_TRUE(comprobador.se_deduce(std::vector<Literal>{positivo(a)}));
  comprobador.agrega(std::vector<Literal>{positivo(a)});
  EXPECT_TRUE(comprobador.se_deduce(std::vector<Literal>{positivo(a), positivo(c)}));
  EXPECT_FALSE(comprobador.se_deduce({}));
  comprobador.agrega(std::vector<Literal>{negativo(a)});
  EXPECT_TRUE(comprobador.se_deduce({}));
}

// p or q; under either, a or b; under each of those a conflict between c
// and not c, or d and not d. Swapping a with b and c with d maps the
// clauses onto themselves, and so does swapping p with q.
namespace dos_niveles {
// Here a is 2, while in the enclosing namespace a is 0. The tests below therefore write dn::
// before these names.
constexpr int p = 0, q = 1, a = 2, b = 3, c = 4, d = 5;

// The two clauses to split on come first, as clause 0 and clause 1, because the trees name them by
// index. Eight more follow, two for each pairing of p or q with a or b.
Formula clausulas() {
  Clausulas cs = {{positivo(p), positivo(q)}, {positivo(a), positivo(b)}};
  for (int arriba : {p, q})
    for (auto [abajo, choque] : {std::pair{a, c}, std::pair{b, d}}) {
      cs.push_back({negativo(arriba), negativo(abajo), positivo(choque)});
      cs.push_back({negativo(arriba), negativo(abajo), negativo(choque)});
    }
  return formula(6, cs);
}

// Starts from the renaming that leaves all six variables in place and swaps each pair. The pairs
// must not share a variable, or a later swap would overwrite part of an earlier one.
Renombre cambia(std::initializer_list<std::pair<int, int>> pares) {
  Renombre r = {0, 1, 2, 3, 4, 5};
  for (auto [x, y] : pares) r[x] = y, r[y] = x;
  return r;
}
}  // namespace dos_niveles

using T = PasoRefutacion::Tipo;

// The number in a step depends on its kind: an index of a clause here, a literal in prueba, and
// nothing of use in fin, which closes the innermost open split.
PasoRefutacion parte(int clausula) {
  return {T::parte, clausula};
}
PasoRefutacion prueba(Literal l) {
  return {T::prueba, l};
}
const PasoRefutacion fin{T::fin, 0};

struct Arbol {
  const char* caso;
  std::vector<PasoRefutacion> pasos;
  std::vector<Renombre> simetrias;
  bool refuta;
};

TEST(Comprobador, AcceptsATreeOfSplitsOnlyWhereEveryBranchIsRefuted) {
  namespace dn = dos_niveles;
  const Literal lp = positivo(dn::p), lq = positivo(dn::q), la = positivo(dn::a),
                lb = positivo(dn::b);
  // Both map the clauses onto themselves. The first leaves p and q alone, so it still applies once
  // p is assumed; the second is of use only at the top split.
  const Renombre ab = dn::cambia({{dn::a, dn::b}, {dn::c, dn::d}}),
                 pq = dn::cambia({{dn::p, dn::q}});
  // Also maps the clauses onto themselves, but it sends p to q, so under p it turns the branch of
  // a into the branch of b under q, not under p.
  const Renombre todo = dn::cambia({{dn::p, dn::q}, {dn::a, dn::b}, {dn::c, dn::d}});
  // The subtree that refutes p: with a, c is forced both ways, and with b, d is. The same steps
  // serve under q, so the full tree below uses them twice.
  const std::vector<PasoRefutacion> bajo_p = {parte(1), prueba(la), prueba(lb), fin};
  std::vector<PasoRefutacion> entero = {parte(0), prueba(lp)};
  entero.insert(entero.end(), bajo_p.begin(), bajo_p.end());
  entero.push_back(prueba(lq));
  entero.insert(entero.end(), bajo_p.begin(), bajo_p.end());
  entero.push_back(fin);
  // A branch may be left out only where a renaming carries a refuted one onto it while keeping the
  // clauses and the literals assumed above. Swapping p with a fails the first condition, since (p
  // or q) would become (a or q), which is not held. Under p alone nothing propagates, so that
  // branch needs a split of its own. The tree left open has two splits and a single fin.
  const Arbol casos[] = {
      {"every branch tried", entero, {}, true},
      {"q left out", {parte(0), prueba(lp), parte(1), prueba(la), prueba(lb), fin, fin}, {}, false},
      {"q as the image of p",
       {parte(0), prueba(lp), parte(1), prueba(la), prueba(lb), fin, fin},
       {pq},
       true},
      {"b as the image of a, which fixes p",
       {parte(0), prueba(lp), parte(1), prueba(la), fin, fin},
       {pq, ab},
       true},
      {"b as the image of a by a renaming that moves p",
       {parte(0), prueba(lp), parte(1), prueba(la), fin, fin},
       {pq, todo},
       false},
      {"a renaming that does not map the clauses onto themselves",
       {parte(0), prueba(lp), fin},
       {dn::cambia({{dn::p, dn::a}})},
       false},
      {"a branch that neither conflicts nor splits",
       {parte(0), prueba(lp), prueba(lq), fin},
       {},
       false},
      {"a split on a literal outside the clause",
       {parte(0), prueba(la), prueba(lp), prueba(lq), fin},
       {},
       false},
      {"a split left open",
       {parte(0), prueba(lp), parte(1), prueba(la), prueba(lb), fin},
       {},
       false},
      {"no tree", {}, {}, false},
  };
  for (const Arbol& k : casos)
    EXPECT_EQ(Comprobador(dn::clausulas()).refuta(k.pasos, k.simetrias), k.refuta) << k.caso;
}

TEST(Comprobador, NeedsNoTreeWhereUnitPropagationAloneRefutes) {
  // The two units conflict before any split, so an empty list of steps is enough, unlike the "no
  // tree" case above, where propagation alone finds nothing.
  EXPECT_TRUE(Comprobador(formula(1, {{positivo(a)}, {negativo(a)}})).refuta({}, {}));
}

}  // namespace
