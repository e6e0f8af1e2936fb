/*
 * Replays a solver's trace against the formula and the drawing it was made from, and returns the
 * first disagreement as text, or an empty text if there is none. The clauses and the graph are
 * read once; then each line is parsed and handed to a checker that keeps its own values, decisions
 * and search state, works out what the step has to be, and throws if the trace says otherwise.
 * Each step is judged by the state the earlier ones left, so lines must go in from the first and
 * in order, and the replay stops at the first failure. A last check makes sure the trace reached
 * an outcome.
 */
#include "tests/support/comprueba_traza.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// One line of the trace: numbers (true and false as 1 and 0), texts and lists of numbers.
struct Objeto {
  std::map<std::string, long> numero;
  std::map<std::string, std::string> texto;
  std::map<std::string, std::vector<long>> lista;

  // A required field that is absent throws, which fails the step. The overload with a default is
  // for optional marks such as "restart", and t gives an empty text for an absent key.
  long n(const std::string& k) const {
    const auto it = numero.find(k);
    if (it == numero.end()) throw std::runtime_error("no " + k);
    return it->second;
  }
  long n(const std::string& k, long otro) const { return numero.count(k) ? numero.at(k) : otro; }
  std::string t(const std::string& k) const { return texto.count(k) ? texto.at(k) : ""; }
  std::vector<long> l(const std::string& k) const {
    if (!lista.count(k)) throw std::runtime_error("no list " + k);
    return lista.at(k);
  }
};

// Reads one flat object written without spaces between its parts; texts have no escapes. On a line
// cut short, s[i] at the end is a null character, which matches no case and ends in a throw from
// numero or espera.
Objeto lee_objeto(const std::string& s) {
  Objeto o;
  std::size_t i = 0;
  auto espera = [&](char c) {
    if (i >= s.size() || s[i] != c) throw std::runtime_error(std::string("expected ") + c);
    i++;
  };
  auto cadena = [&] {
    espera('"');
    const std::size_t fin = s.find('"', i);
    if (fin == std::string::npos) throw std::runtime_error("unended text");
    std::string r = s.substr(i, fin - i);
    i = fin + 1;
    return r;
  };
  auto numero = [&] {
    std::size_t usados = 0;
    const long v = std::stol(s.substr(i), &usados);
    i += usados;
    return v;
  };
  espera('{');
  while (true) {
    const std::string k = cadena();
    espera(':');
    if (s[i] == '"') {
      o.texto[k] = cadena();
    } else if (s[i] == '[') {
      i++;
      // Creating the entry before reading the numbers keeps an empty list apart from a missing
      // one, which l() rejects.
      std::vector<long>& v = o.lista[k];
      while (s[i] != ']') {
        v.push_back(numero());
        if (s[i] == ',') i++;
      }
      i++;
    } else if (s.compare(i, 4, "true") == 0) {
      o.numero[k] = 1, i += 4;
    } else if (s.compare(i, 5, "false") == 0) {
      o.numero[k] = 0, i += 5;
    } else {
      o.numero[k] = numero();
    }
    if (s[i] == '}') break;
    espera(',');
  }
  return o;
}

std::vector<std::string> lineas(const std::string& texto) {
  std::vector<std::string> r;
  std::istringstream s(texto);
  for (std::string l; std::getline(s, l);)
    if (!l.empty()) r.push_back(l);
  return r;
}

using Clausula = std::vector<int>;

// Each line is one clause, closed by 0: "-1 -5 0" becomes {-1, -5}, and a lone 0 the empty clause.
std::vector<Clausula> lee_cnf(const std::string& cnf) {
  std::vector<Clausula> c;
  for (const std::string& l : lineas(cnf)) {
    if (l[0] == 'c' || l[0] == 'p') continue;
    std::istringstream s(l);
    Clausula cl;
    for (int x; s >> x && x != 0;) cl.push_back(x);
    c.push_back(cl);
  }
  return c;
}

// Bit j of vecinos[i] is set when nodes i and j are joined, both counted from 0. The 32-bit masks
// limit a drawing to 32 nodes.
struct Grafo {
  int n = 0;
  std::vector<std::uint32_t> vecinos;
};

// The "p" line has to come before the edges because it sizes vecinos. Nodes count from 1 in the
// text, so "e 1 3" sets bit 2 of vecinos[0] and bit 0 of vecinos[2].
Grafo lee_col(const std::string& col) {
  Grafo g;
  for (const std::string& l : lineas(col)) {
    std::istringstream s(l);
    std::string tipo;
    s >> tipo;
    if (tipo == "p") {
      std::string edge;
      s >> edge >> g.n;
      g.vecinos.assign(g.n, 0);
    } else if (tipo == "e") {
      int a, b;
      s >> a >> b;
      g.vecinos[a - 1] |= 1u << (b - 1);
      g.vecinos[b - 1] |= 1u << (a - 1);
    }
  }
  return g;
}

// Nodes count from 0 and colours from 1, so variables run from 1 to 4n. Node 2 with colour 3 is
// variable 11, and back again (11 - 1) / 4 = 2 and (11 - 1) % 4 + 1 = 3.
int var(int nodo, int color) {
  return 4 * nodo + color;
}

// A point where the search splits: the node, the colours worth trying there and those already
// given up, as masks with bit k for colour k, and the colour being tried now.
struct Intento {
  int nodo;
  unsigned opciones, probados = 0;
  int actual = 0;
};

class Repaso {
 public:
  // originales takes its size from the member cl, so cl must stay declared before it. fin is kept
  // by reference and must outlive the object.
  Repaso(std::vector<Clausula> c, Grafo g, const FinEsperado& fin)
      : cl(std::move(c)), originales(cl.size()), g(std::move(g)), fin(fin) {
    limpia();
  }
  void paso(const Objeto& o, std::size_t k);
  void final() const;

 private:
  std::vector<Clausula> cl;
  // Learnt clauses are appended to cl after this many; checks about the formula itself stop here.
  std::size_t originales;
  Grafo g;
  const FinEsperado& fin;
  std::vector<int> val;  // by variable: -1 none, 0, 1
  // Variables in the order they got their values. inicio[d] is the length of this list just before
  // decision d, so rastro[inicio[d]] is the decision's own variable.
  std::vector<int> rastro;
  std::vector<std::size_t> inicio;
  // The nodes set aside, and how many entries orden_aparte had, just before each decision of the
  // search, so that retrocede can restore both.
  std::vector<std::uint32_t> aparte_en;
  std::vector<std::size_t> orden_en;
  std::uint32_t aparte = 0;
  // The newest node, while the search is on the drawing less it.
  std::uint32_t fuera = 0;
  std::vector<int> orden_aparte;
  // Connected parts of what was left to colour at the first split. They are worked out once and
  // kept through backtracking, until limpia.
  std::vector<std::uint32_t> partes;
  // By depth of decision. After a backtrack it is one longer than inicio, because the point
  // returned to stays here with its colour marked as tried.
  std::vector<Intento> intentos;
  // Per node, three for each of the search's conflicts it was left without a
  // colour in or whose last colour it had just taken, one for each other
  // that rested on it; per node coloured, the nodes its colour rests on (its
  // own, or where a clause gave it, the reasons of the lowest neighbours of
  // each colour it lost); the node coloured last.
  std::vector<int> choques;
  std::vector<std::uint32_t> razon;
  int ultimo_coloreado = -1;
  // The splits of the search's turn under way, and the splits it may make:
  // 64, then twice as many at each turn. A turn is made of the search begun
  // at the turn before, from the conflicts it began with, then a new one
  // from those that one had met by the end of its first turn.
  long partes_del_tramo = 0, tramo = 64;
  std::vector<std::vector<int>> desde;
  std::size_t en_el_tramo = 0;
  std::string nivel, ultima;
  // Totals of decisions, propagations, conflicts and backtracks. limpia leaves them alone, since
  // the trace goes on counting when the search starts over.
  long cuentas[4] = {};
  bool empezada = false;

  void limpia() {
    val.assign(4 * g.n + 1, -1);
    rastro.clear();
    inicio.clear();
    aparte_en.clear();
    orden_en.clear();
    aparte = 0;
    fuera = 0;
    orden_aparte.clear();
    partes.clear();
    intentos.clear();
    choques.assign(g.n, 0);
    razon.assign(g.n, 0);
    ultimo_coloreado = -1;
    partes_del_tramo = 0;
    tramo = 64;
    desde.assign(1, choques);
    en_el_tramo = 0;
  }
  static void exige(bool b, const std::string& por) {
    if (!b) throw std::runtime_error(por);
  }
  bool cierto(int l) const { return val[std::abs(l)] == (l > 0 ? 1 : 0); }
  bool libre(int l) const { return val[std::abs(l)] < 0; }
  bool cumple(const Clausula& c) const {
    for (int l : c)
      if (cierto(l)) return true;
    return false;
  }
  // An empty clause counts as false, which is what lets a learnt empty clause stand for a refusal.
  bool falsa(const Clausula& c) const {
    for (int l : c)
      if (cierto(l) || libre(l)) return false;
    return true;
  }
  const Clausula& clausula(long c) const {
    exige(c >= 1 && c <= static_cast<long>(cl.size()), "no clause " + std::to_string(c));
    return cl[c - 1];
  }
  // Refusing to overwrite a value keeps each variable at most once in rastro, so undoing its tail
  // restores the earlier state exactly. Giving a colour, unlike ruling one out, also marks the
  // node as the last coloured, which conflicts use.
  void asigna(int v, bool b) {
    exige(v >= 1 && v <= 4 * g.n && val[v] < 0, "variable already has a value");
    val[v] = b;
    rastro.push_back(v);
    if (b) ultimo_coloreado = (v - 1) / 4;
  }
  // Why node i has none of `colores` (bit k for colour k).
  std::uint32_t sin_colores(int i, unsigned colores) const {
    std::uint32_t r = 0;
    for (int k = 1; k <= 4; k++) {
      if (!(colores >> k & 1)) continue;
      int x = 0;
      while (x < g.n && !((g.vecinos[i] >> x & 1) && val[var(x, k)] == 1)) x++;
      exige(x < g.n, "a colour lost that no neighbour has");
      r |= razon[x];
    }
    return r;
  }
  bool coloreado(int i) const {
    for (int k = 1; k <= 4; k++)
      if (val[var(i, k)] == 1) return true;
    return false;
  }
  // Colours not ruled out, so a coloured node still shows its own. Bit 0 is unused.
  unsigned abiertos(int i) const {
    unsigned a = 0;
    for (int k = 1; k <= 4; k++)
      if (val[var(i, k)] != 0) a |= 1u << k;
    return a;
  }
  // The nodes the search must still colour.
  std::uint32_t sin_color() const {
    std::uint32_t r = 0;
    for (int i = 0; i < g.n; i++)
      if (!coloreado(i)) r |= 1u << i;
    return r & ~fuera;
  }
  void decide_descenso(const Objeto& o);
  void decide_busqueda(const Objeto& o);
  void retrocede(const Objeto& o);
  void aprende(const Objeto& o);
  void colorea(const Objeto& o);
  bool unitaria_refuta(const Clausula& c) const;
};

// The rule takes the first original clause that does not hold yet and sets the variable of its
// first open literal true. With {1, 2, 3, 4} first and 1 already false, the decision must be 2.
void Repaso::decide_descenso(const Objeto& o) {
  for (std::size_t y = 0; y < originales; y++)
    exige(!falsa(cl[y]), "a decision over a false clause");
  std::size_t y = 0;
  while (y < originales && cumple(cl[y])) y++;
  exige(y < originales, "a decision with every clause holding");
  int esperada = 0;
  for (int l : cl[y])
    if (libre(l)) {
      esperada = std::abs(l);
      break;
    }
  exige(o.n("variable") == esperada && o.n("value") == 1,
        "the decision is not the first open literal of the first open clause");
  inicio.push_back(rastro.size());
  asigna(esperada, true);
}

// The node and colours by the search's rule.
void Repaso::decide_busqueda(const Objeto& o) {
  const int v = static_cast<int>(o.n("variable"));
  const int nodo = (v - 1) / 4, color = (v - 1) % 4 + 1;
  exige(o.n("value") == 1, "a colour decided false");
  // Nodes set aside are coloured last, in reverse order. This branch returns without adding to
  // inicio or intentos, so such a colour is no point to come back to.
  if (o.n("aside", 0) == 1) {
    exige(partes.empty() || (sin_color() & ~aparte) == 0, "set aside nodes before the search ends");
    int w = -1;
    while (!orden_aparte.empty() && w < 0) {
      if (aparte >> orden_aparte.back() & 1) w = orden_aparte.back();
      orden_aparte.pop_back();
    }
    exige(w == nodo, "not the last node set aside");
    exige(std::countr_zero(abiertos(w)) == color, "not its lowest open colour");
    aparte &= ~(1u << w);
    asigna(v, true);
    return;
  }
  const std::uint32_t sin = sin_color();
  if (partes.empty()) {
    for (std::uint32_t resto = sin & ~aparte; resto != 0;) {
      std::uint32_t p = resto & -resto;
      // Grows p from its lowest node by neighbours until it stops changing. If nodes 0, 1 and 3
      // remain and just 0 and 1 are joined, the parts are 0b0011 and then 0b1000.
      for (std::uint32_t antes = 0; antes != p;) {
        antes = p;
        for (std::uint32_t u = p; u != 0; u &= u - 1) p |= g.vecinos[std::countr_zero(u)] & resto;
      }
      partes.push_back(p);
      resto &= ~p;
    }
  }
  std::uint32_t parte = 0;
  for (std::uint32_t p : partes)
    if ((p & sin & ~aparte) != 0) {
      parte = p;
      break;
    }
  exige(parte != 0, "a decision with nothing left to colour");
  const std::uint32_t quedan = parte & sin & ~aparte;
  // A point tried before splits on its node still; a new one on the node
  // the rule chooses, by the conflicts met so far.
  const std::size_t nivel_d = inicio.size();
  int esperado = -1, menos = 9, mg = -1;
  if (intentos.size() > nivel_d) {
    esperado = intentos[nivel_d].nodo;
  } else {
    for (std::uint32_t r = quedan; r != 0; r &= r - 1) {
      const int a = std::countr_zero(r);
      // Fewest open colours wins, with fewer than two counted as two. Ties go to the higher score:
      // 3 uncoloured neighbours and 5 conflicts give 4 * 3 + 5 = 17, ahead of 4 neighbours and
      // none, 16. The strict comparison leaves equal scores to the lowest node.
      const int k = std::max(2, std::popcount(abiertos(a)));
      const int gr = 4 * std::popcount(g.vecinos[a] & quedan) + choques[a];
      if (k < menos || (k == menos && gr > mg)) esperado = a, menos = k, mg = gr;
    }
  }
  exige(nodo == esperado, "not the node the rule chooses");
  unsigned usados = 0;
  for (std::uint32_t r = parte & ~sin; r != 0; r &= r - 1)
    for (int k = 1; k <= 4; k++)
      if (val[var(std::countr_zero(r), k)] == 1) usados |= 1u << k;
  // Colours not yet used in this part are interchangeable, so just the lowest of them is offered.
  // With 1 and 2 used and all four open, nuevos is 0b11000, its lowest bit 0b01000, and opciones
  // 0b01110: colours 1, 2 and 3.
  const unsigned ab = abiertos(nodo), nuevos = ab & ~usados;
  const unsigned opciones = (ab & usados) | (nuevos & -nuevos);
  // Trying another colour at a remembered point adds no split, so the turn's count measures points
  // opened, not colours tried.
  if (intentos.size() <= nivel_d) {
    intentos.push_back({nodo, opciones});
    partes_del_tramo++;
  }
  Intento& in = intentos[nivel_d];
  const unsigned quedan_op = in.opciones & ~in.probados;
  exige(quedan_op != 0 && std::countr_zero(quedan_op) == color, "not the next colour to try");
  in.actual = color;
  // These lengths must be saved before the decision is assigned, so that undoing from them removes
  // the decision too.
  inicio.push_back(rastro.size());
  aparte_en.push_back(aparte);
  orden_en.push_back(orden_aparte.size());
  asigna(v, true);
  razon[nodo] = 1u << nodo;
}

void Repaso::retrocede(const Objeto& o) {
  // The drawing less its newest node has been coloured. Every value is undone and limpia brings
  // that node back, so the search on the whole drawing starts from nothing.
  if (o.n("whole", 0) == 1) {
    exige(fuera != 0 && sin_color() == 0 && aparte == 0,
          "goes on to the whole drawing before the rest is coloured");
    exige(o.n("keep") == 0 && o.n("restart", 0) == 1 && o.n("node") == g.n,
          "goes on to the whole drawing from elsewhere than the top");
    exige(o.l("undone") == std::vector<long>(rastro.begin(), rastro.end()),
          "goes on to the whole drawing keeping values");
    limpia();
    return;
  }
  const long keep = o.n("keep");
  exige(keep >= 0 && keep < static_cast<long>(inicio.size()),
        "keeps more decisions than there are");
  const std::vector<long> deshechos = o.l("undone");
  // keep is how many decisions remain. With inicio {0, 3, 7} and keep 1, everything from position
  // 3 of rastro on is undone, in the order it was set.
  const std::vector<long> esperados(rastro.begin() + inicio[keep], rastro.end());
  exige(deshechos == esperados, "undoes other values than those set after its decision");
  exige(o.n("variable") == rastro[inicio[keep]], "names another decision");
  for (long v : deshechos) val[v] = -1;
  rastro.resize(inicio[keep]);
  inicio.resize(keep);
  if (nivel != "search") return;
  exige(static_cast<long>(aparte_en.size()) > keep, "no record of that decision");
  std::vector<long> vueltos;
  for (std::uint32_t r = aparte & ~aparte_en[keep]; r != 0; r &= r - 1)
    vueltos.push_back(std::countr_zero(r) + 1);
  exige(o.l("back_in_search") == vueltos, "puts back other nodes than were set aside");
  aparte = aparte_en[keep];
  orden_aparte.resize(orden_en[keep]);
  aparte_en.resize(keep);
  orden_en.resize(keep);
  if (o.n("restart", 0) == 1) {
    exige(keep == 0, "starts again from elsewhere than the top");
    exige(partes_del_tramo == tramo, "starts again before its turn's splits ran out");
    partes_del_tramo = 0;
    // The first turn is one search of 64 splits. Then come 128 from the original zero counts and
    // 128 from the counts met by the end of that first turn; then 256 from those same counts and
    // 256 from the ones the newer search had gathered.
    if (++en_el_tramo == std::min<std::size_t>(desde.size(), 2)) {
      desde.push_back(choques);
      en_el_tramo = 0;
      tramo *= 2;
    }
    choques = en_el_tramo == 0 && desde.size() > 1 ? desde[desde.size() - 2] : desde.back();
    intentos.clear();
    return;
  }
  // Either the point returned to is the deepest one, or there is one more below it with every
  // colour tried. Anything else would skip part of the search.
  exige(intentos.size() == static_cast<std::size_t>(keep) + 1 ||
            (intentos.size() == static_cast<std::size_t>(keep) + 2 &&
             intentos[keep + 1].probados == intentos[keep + 1].opciones),
        "gives up a point with colours left to try");
  intentos.resize(keep + 1);
  // Marking the colour but keeping the point makes the next decision at this depth take the same
  // node with its next colour.
  intentos[keep].probados |= 1u << intentos[keep].actual;
}

// Whether setting every literal of c false leads, by unit propagation over
// the clauses so far, to a false clause.
bool Repaso::unitaria_refuta(const Clausula& c) const {
  // Starts from no values instead of val, so the clause must follow from the clauses alone. With
  // {1, 2} and {-2}, learning {1} sets 1 false, which forces 2 and makes {-2} false.
  std::vector<int> v(val.size(), -1);
  for (int l : c) v[std::abs(l)] = l < 0;
  for (bool cambio = true; cambio;) {
    cambio = false;
    for (const Clausula& d : cl) {
      int libres = 0, ultimo = 0;
      bool si = false;
      for (int l : d) {
        if (v[std::abs(l)] < 0) libres++, ultimo = l;
        si |= v[std::abs(l)] == (l > 0 ? 1 : 0);
      }
      if (si) continue;
      if (libres == 0) return true;
      if (libres == 1) v[std::abs(ultimo)] = ultimo > 0, cambio = true;
    }
  }
  return false;
}

void Repaso::aprende(const Objeto& o) {
  exige(nivel == "clauses", "a clause learnt outside the clause search");
  Clausula c;
  for (long l : o.l("literals")) c.push_back(static_cast<int>(l));
  exige(o.n("clause") == static_cast<long>(cl.size()) + 1, "learnt clause misnumbered");
  // This has to be checked before the clause joins cl; once there it would be false under its own
  // assumption and prove itself.
  exige(unitaria_refuta(c), "the learnt clause does not follow by unit propagation");
  exige(c.empty() || falsa(c), "the learnt clause is not false where it was learnt");
  cl.push_back(c);
}

void Repaso::colorea(const Objeto& o) {
  const std::vector<long> colores = o.l("colours");
  exige(static_cast<int>(colores.size()) == g.n, "not one colour per node");
  for (int i = 0; i < g.n; i++) {
    exige(colores[i] >= 1 && colores[i] <= 4, "a colour out of range");
    for (int j = 0; j < g.n; j++)
      exige(!((g.vecinos[i] >> j & 1) && colores[i] == colores[j]), "joined nodes alike");
  }
  if (fin.exactos) {
    exige(fin.coloreado, "colours where Colorea refused");
    exige(std::vector<long>(fin.colores.begin(), fin.colores.end()) == colores,
          "other colours than Colorea paints");
  } else {
    exige(fin.coloreado, "colours where no colouring exists");
  }
  // An untraced colouring has no steps behind it to compare with val, so just the checks above
  // apply.
  if (o.n("traced") == 0) return;
  for (int i = 0; i < g.n; i++) {
    int esperado = 0, ciertos = 0;
    for (int k = 1; k <= 4; k++) {
      const int x = val[var(i, k)];
      if (x == 1) ciertos++;
      // In the descent an unset variable counts as well as a true one, and the highest such colour
      // wins: with 1 false, 2 true and 3 and 4 unset, the result is 4.
      if (x == 1 || (nivel == "descent" && x < 0)) esperado = k;
    }
    if (nivel == "search") exige(ciertos == 1, "a node without exactly one colour");
    exige(esperado == colores[i], "the colours are not where the steps led");
  }
  if (nivel != "search")
    for (std::size_t y = 0; y < originales; y++) exige(cumple(cl[y]), "a clause left open");
}

void Repaso::paso(const Objeto& o, std::size_t k) {
  exige(o.n("step") == static_cast<long>(k) + 1, "misnumbered");
  const std::string tipo = o.t("kind"), n_nivel = o.t("level");
  exige(n_nivel == "descent" || n_nivel == "search" || n_nivel == "clauses", "unknown level");
  if (!empezada) {
    exige(n_nivel != "search", "starts with the search");
    empezada = true;
  } else if (n_nivel != nivel) {
    exige(nivel == "descent" && n_nivel == "search" && ultima == "stuck",
          "the search takes over only where the descent got stuck");
    exige((tipo == "without_newest") == (g.n >= 6),
          "the search is not first on the drawing less its newest node from 6 nodes on");
    limpia();
  }
  exige(ultima != "colouring" && ultima != "blame" && (ultima != "refused" || tipo == "blame"),
        "a step after the end");
  nivel = n_nivel;
  if (o.numero.count("variable")) {
    const long v = o.n("variable");
    exige(v >= 1 && v <= 4 * g.n, "variable out of range");
    exige(o.n("node") == (v - 1) / 4 + 1 && o.n("colour") == (v - 1) % 4 + 1,
          "node and colour are not the variable's");
  }
  // Counted before comparing, because a step's totals include the step itself.
  cuentas[0] += tipo == "decide";
  cuentas[1] += tipo == "propagate";
  cuentas[2] += tipo == "conflict";
  cuentas[3] += tipo == "backtrack";
  exige(o.n("decisions") == cuentas[0] && o.n("propagations") == cuentas[1] &&
            o.n("conflicts") == cuentas[2] && o.n("backtracks") == cuentas[3],
        "counts wrong");
  // Must run before the value is assigned below, while the clauses it satisfies are still open.
  // Setting 3 true with {3, 4} and {-3, -7} open gives one satisfied and one shortened.
  if (nivel == "descent" && (tipo == "propagate" || tipo == "decide")) {
    const long v = o.n("variable"), l = o.n("value") ? v : -v;
    long satisfechas = 0, acortadas = 0;
    for (std::size_t y = 0; y < originales; y++) {
      if (cumple(cl[y])) continue;
      for (int q : cl[y]) satisfechas += q == l, acortadas += q == -l;
    }
    exige(o.n("satisfied") == satisfechas && o.n("shortened") == acortadas,
          "the substitution's counts are wrong");
  }
  if (tipo == "propagate") {
    const Clausula& c = clausula(o.n("clause"));
    const long v = o.n("variable");
    exige(!cumple(c), "propagated from a clause that holds");
    int libres = 0, unico = 0;
    for (int l : c)
      if (libre(l)) libres++, unico = l;
    exige(libres == 1 && unico == (o.n("value") ? v : -v), "the clause is not unit on it");
    asigna(static_cast<int>(v), o.n("value") == 1);
    if (nivel == "search" && o.n("value") == 1) {
      const int i = static_cast<int>(v - 1) / 4, k = static_cast<int>(v - 1) % 4 + 1;
      // The mask 0b11110 is colours 1 to 4. A forced colour rests on the node itself and on
      // whatever took the other three away.
      razon[i] = (1u << i) | sin_colores(i, 0b11110u & ~(1u << k));
    }
  } else if (tipo == "decide") {
    if (nivel == "search")
      decide_busqueda(o);
    else
      decide_descenso(o);
  } else if (tipo == "conflict" || tipo == "stuck") {
    exige(tipo == "conflict" ? nivel != "descent" : nivel == "descent", "wrong level");
    const long c = o.n("clause");
    exige(falsa(clausula(c)), "the clause is not false");
    if (tipo == "stuck")
      for (long y = 1; y < c; y++) exige(!falsa(cl[y - 1]), "an earlier clause is false");
    if (nivel == "search") {
      const int w = static_cast<int>(o.n("node")) - 1;
      exige(abiertos(w) == 0, "node has colours");
      // Each node the conflict rests on gets one; the node left without colours and the one
      // coloured last get two more below, three in all.
      for (std::uint32_t r = (1u << w) | sin_colores(w, 0b11110u); r != 0; r &= r - 1)
        choques[std::countr_zero(r)]++;
      choques[w] += 2;
      choques[ultimo_coloreado] += 2;
    }
  } else if (tipo == "backtrack") {
    retrocede(o);
  } else if (tipo == "aside") {
    exige(nivel == "search", "set aside outside the search");
    const int w = static_cast<int>(o.n("node")) - 1;
    const std::uint32_t sin = sin_color();
    exige((sin >> w & 1) && !(aparte >> w & 1), "set aside twice or coloured");
    // With more open colours than uncoloured neighbours, one is left however those are coloured.
    // Neighbours already set aside don't count, since reverse order colours them after this node.
    exige(std::popcount(abiertos(w)) > std::popcount(g.vecinos[w] & sin & ~aparte),
          "set aside with too few colours");
    aparte |= 1u << w;
    orden_aparte.push_back(w);
  } else if (tipo == "without_newest") {
    exige(nivel == "search" && ultima == "stuck", "leaves a node out after the search began");
    exige(o.n("node") == g.n, "leaves out another node than the newest");
    fuera = 1u << (g.n - 1);
  } else if (tipo == "learn") {
    aprende(o);
  } else if (tipo == "colouring") {
    colorea(o);
  } else if (tipo == "refused") {
    exige(!fin.coloreado, "refused where Colorea colours");
    // A traced refusal by the search is accepted just when the point it came back to has no colour
    // left.
    if (o.n("traced") == 1 && nivel == "search")
      exige(intentos.size() == inicio.size() + 1 &&
                intentos.back().probados == intentos.back().opciones,
            "refused with colours left to try");
    if (nivel == "clauses") exige(!cl.empty() && cl.back().empty(), "refused with no empty clause");
  } else if (tipo == "blame") {
    std::vector<long> parte(fin.parte.begin(), fin.parte.end());
    exige(o.l("nodes") == parte, "another part than Colorea shows");
  } else {
    exige(false, "unknown kind " + tipo);
  }
  // Updated last, because the checks above need the kind of the step before.
  ultima = tipo;
}

// A refusal ends the trace by itself at the clause level; elsewhere the blamed part must follow
// it.
void Repaso::final() const {
  exige(ultima == "colouring" || ultima == "blame" || (ultima == "refused" && nivel == "clauses"),
        "the trace does not end with Colorea's outcome");
}

}  // namespace

std::string fallo_de_traza(const std::string& jsonl, const std::string& cnf, const std::string& col,
                           const FinEsperado& fin) {
  Repaso r(lee_cnf(cnf), lee_col(col), fin);
  const std::vector<std::string> l = lineas(jsonl);
  for (std::size_t k = 0; k < l.size(); k++) {
    // Parsing happens inside the try, so a malformed line is reported with its step number like a
    // wrong step. Steps are counted without blank lines.
    try {
      r.paso(lee_objeto(l[k]), k);
    } catch (const std::exception& e) {
      return "step " + std::to_string(k + 1) + ": " + e.what() + ": " + l[k];
    }
  }
  try {
    r.final();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}
