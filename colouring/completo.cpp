// A small conflict-driven clause-learning search over the clauses of the
// clause matrix. The first descent only ever sets variables true and gives up
// at the first empty clause; here every decision can be taken back.
//
// Why each piece is there, measured on graphs of up to 30 nodes:
// - Plain backtracking with a fixed decision order is hopeless: k free nodes
//   placed before five mutually joined ones cost 4^k tries.
// - Learning a first-UIP clause from every conflict and jumping back to the
//   level it asserts at removes that, but a fixed order still wanders on
//   triangle-free graphs, where no small clique pins the colours.
// - Decisions by activity (VSIDS) with Luby restarts, and the four colours'
//   symmetry broken by handing a greedily grown clique the colours 1, 2, ...
//   as unit facts, keep every such graph well under a millisecond.
// Assignments live on one trail; a backjump pops it, nothing is copied. The
// search keeps its storage from one call to the next, so once warm a call
// allocates nothing.
#include "colouring/completo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <vector>

#include "colouring/fnc.h"

namespace {

constexpr int max_variables = 4 * max_nodos;

// Literal 2v is variable v true, 2v + 1 false; variable v is column v + 1.
using Literal = int;
// Why a variable has its value, or which clause is in conflict: a long
// clause's index, or one of the codes below.
constexpr int sin_clausula = -1;       // a decision or a fact of level 0
constexpr int conflicto_binario = -2;  // both literals of par_en_conflicto are false
constexpr Literal sin_literal = -1;
constexpr std::int8_t falso = 0, verdadero = 1, sin_valor = 2;

int variable(Literal l) {
  return l >> 1;
}
Literal negada(Literal l) {
  return l ^ 1;
}
// Implied by the binary clause (not p or q) when p became true.
int por_binaria(Literal p) {
  return -3 - p;
}
Literal causa_binaria(int razon) {
  return -3 - razon;
}

// Clauses of three literals or more; binary ones live as implications.
struct Clausula {
  int inicio;      // first literal in the arena; [0], [1] are the watched ones
  int tam;         // number of literals
  int lbd;         // distinct decision levels when learnt; 0 for the matrix's own
  bool aprendida;  // learnt, so it may be dropped at a restart
};

struct Vigia {
  int clausula;     // clause watching this literal
  Literal bloqueo;  // another of its literals: while true the clause needs no visit
};

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 ...: restart i's length in units.
int luby(int i) {
  int tam = 1, sec = 0;
  while (tam < i + 1) {
    sec++;
    tam = 2 * tam + 1;
  }
  while (tam - 1 != i) {
    tam = (tam - 1) >> 1;
    sec--;
    i = i % tam;
  }
  return 1 << sec;
}

enum class Fin { satisfecha, insatisfecha, reinicio };

class Busqueda {
 public:
  void empieza(int variables);  // no clauses, nothing assigned
  // At level 0, before the search; false once the clauses are known unsatisfiable.
  bool agrega(const Literal* lits, int tam);
  void adelanta(int v, double a);  // a head start in activity, before the search
  bool resuelve();
  bool es_verdadera(int v) const { return valor[2 * v] == verdadero; }

 private:
  // The problem
  int nvars = 0;                    // variables 0 .. nvars - 1
  std::vector<Literal> arena;       // every clause's literals, back to back
  std::vector<Clausula> clausulas;  // the matrix's clauses, then learnt ones
  std::array<std::vector<Vigia>, 2 * max_variables> vigias;        // per literal: its watchers
  std::array<std::vector<Literal>, 2 * max_variables> implicadas;  // per literal: what it forces
  bool consistente = true;                                         // no conflict at level 0 yet

  // Solver state
  std::array<std::int8_t, 2 * max_variables> valor;  // per literal: falso, verdadero, sin_valor
  std::array<int, max_variables> nivel;              // decision level of an assigned variable
  std::array<int, max_variables> razon;              // why it has its value
  std::array<Literal, 2> par_en_conflicto;           // a binary clause found false
  std::array<Literal, max_variables> trail;          // true literals in assignment order
  int tam_trail = 0;                                 // literals on the trail
  std::array<int, max_variables + 1> trail_lim;      // where each decision level starts
  int niveles = 0;                                   // current decision level
  int qhead = 0;                                     // next trail literal to propagate
  std::array<double, max_variables> actividad;       // VSIDS score per variable
  std::array<int, max_variables> monticulo;          // binary max-heap of variables by activity
  std::array<int, max_variables> en_monticulo;       // a variable's slot there, or -1
  int tam_monticulo = 0;                             // variables in the heap
  double incremento = 1.0;                           // what a bump adds; grows to decay the rest
  std::array<std::int8_t, max_variables> fase;       // last value held, tried first
  std::array<std::int8_t, max_variables> visto;      // marks for conflict analysis
  std::array<int, max_variables + 1> sello_nivel;    // levels met while measuring a clause
  int sello = 0;                                     // this measurement's mark
  std::vector<Literal> aprendida;                    // the clause being learnt
  std::vector<int> lbds;                             // scratch for pruning
  int max_aprendidas = 0;                            // learnt clauses kept past a restart

  void asigna(Literal l, int por);
  void vigila(int c);
  void implica(Literal a, Literal b);
  std::pair<const Literal*, int> literales(int c, Literal implicado, Literal* par) const;
  int propaga();
  bool redundante(Literal l) const;
  int analiza(int conflicto);
  void deshaz_hasta(int nivel_destino);
  void aviva(int v);
  bool antes(int a, int b) const { return actividad[a] > actividad[b]; }
  void pon_en(int slot, int v);
  void sube(int slot);
  void baja(int slot);
  void al_monticulo(int v);
  Literal decide();
  int distintos_niveles();
  int aprende();
  void poda_aprendidas();
  Fin busca(int max_conflictos);
};

void Busqueda::empieza(int variables) {
  nvars = variables;
  arena.clear();
  clausulas.clear();
  for (auto& ws : vigias) ws.clear();
  for (auto& is : implicadas) is.clear();
  consistente = true;
  valor.fill(sin_valor);
  razon.fill(sin_clausula);
  actividad.fill(0.0);
  fase.fill(falso);
  tam_monticulo = 0;
  en_monticulo.fill(-1);
  for (int v = 0; v < nvars; v++) al_monticulo(v);
  visto.fill(0);
  sello_nivel.fill(0);
  sello = 0;
  incremento = 1.0;
  tam_trail = niveles = qhead = 0;
}

void Busqueda::asigna(Literal l, int por) {
  const int v = variable(l);
  valor[l] = verdadero;
  valor[negada(l)] = falso;
  nivel[v] = niveles;
  razon[v] = por;
  trail[tam_trail++] = l;
}

void Busqueda::vigila(int c) {
  const Literal* l = &arena[clausulas[c].inicio];
  vigias[l[0]].push_back({c, l[1]});
  vigias[l[1]].push_back({c, l[0]});
}

// The binary clause (a or b): whichever turns false forces the other.
void Busqueda::implica(Literal a, Literal b) {
  implicadas[negada(a)].push_back(b);
  implicadas[negada(b)].push_back(a);
}

// The clause behind a reason or a conflict; a binary one is spelled out in
// `par`, with `implicado` the literal it forced.
std::pair<const Literal*, int> Busqueda::literales(int c, Literal implicado, Literal* par) const {
  if (c >= 0) return {&arena[clausulas[c].inicio], clausulas[c].tam};
  if (c == conflicto_binario) return {par_en_conflicto.data(), 2};
  par[0] = implicado;
  par[1] = negada(causa_binaria(c));
  return {par, 2};
}

bool Busqueda::agrega(const Literal* lits, int tam) {
  if (!consistente) return false;
  if (tam == 0) return consistente = false;
  if (tam == 1) {
    const std::int8_t v = valor[lits[0]];
    if (v == falso) return consistente = false;
    if (v == sin_valor) asigna(lits[0], sin_clausula);
    return true;
  }
  if (tam == 2) {
    implica(lits[0], lits[1]);
    return true;
  }
  clausulas.push_back({static_cast<int>(arena.size()), tam, 0, false});
  arena.insert(arena.end(), lits, lits + tam);
  vigila(static_cast<int>(clausulas.size()) - 1);
  return true;
}

// Binary clauses first, straight from the implication lists; then two
// watched literals, so that a longer clause is looked at only when one of its
// two watched literals turns false. Returns the conflict or sin_clausula.
int Busqueda::propaga() {
  int conflicto = sin_clausula;
  while (qhead < tam_trail && conflicto == sin_clausula) {
    const Literal cierta = trail[qhead++];
    for (Literal q : implicadas[cierta]) {
      if (valor[q] == verdadero) continue;
      if (valor[q] == falso) {
        par_en_conflicto = {negada(cierta), q};
        qhead = tam_trail;
        return conflicto_binario;
      }
      asigna(q, por_binaria(cierta));
    }
    const Literal falsa = negada(cierta);
    std::vector<Vigia>& ws = vigias[falsa];
    Vigia* i = ws.data();
    Vigia* j = i;
    Vigia* const fin = i + ws.size();
    while (i != fin) {
      const Vigia w = *i++;
      if (valor[w.bloqueo] == verdadero) {
        *j++ = w;
        continue;
      }
      Literal* l = &arena[clausulas[w.clausula].inicio];
      const int tam = clausulas[w.clausula].tam;
      if (l[0] == falsa) std::swap(l[0], l[1]);
      const Literal otra = l[0];
      if (otra != w.bloqueo && valor[otra] == verdadero) {
        *j++ = {w.clausula, otra};
        continue;
      }
      int k = 2;
      while (k < tam && valor[l[k]] == falso) k++;
      if (k < tam) {
        std::swap(l[1], l[k]);
        vigias[l[1]].push_back({w.clausula, otra});  // never ws: l[1] is not false
        continue;
      }
      *j++ = {w.clausula, otra};
      if (valor[otra] == falso) {
        conflicto = w.clausula;
        break;
      }
      asigna(otra, w.clausula);
    }
    while (i != fin) *j++ = *i++;
    ws.erase(ws.begin() + (j - ws.data()), ws.end());
  }
  if (conflicto != sin_clausula) qhead = tam_trail;
  return conflicto;
}

void Busqueda::aviva(int v) {
  actividad[v] += incremento;
  if (actividad[v] > 1e100) {
    for (int u = 0; u < nvars; u++) actividad[u] *= 1e-100;
    incremento *= 1e-100;
  }
  if (en_monticulo[v] >= 0) sube(en_monticulo[v]);
}

void Busqueda::pon_en(int slot, int v) {
  monticulo[slot] = v;
  en_monticulo[v] = slot;
}

void Busqueda::sube(int slot) {
  const int v = monticulo[slot];
  while (slot > 0 && antes(v, monticulo[(slot - 1) / 2])) {
    pon_en(slot, monticulo[(slot - 1) / 2]);
    slot = (slot - 1) / 2;
  }
  pon_en(slot, v);
}

void Busqueda::baja(int slot) {
  const int v = monticulo[slot];
  for (;;) {
    int hijo = 2 * slot + 1;
    if (hijo >= tam_monticulo) break;
    if (hijo + 1 < tam_monticulo && antes(monticulo[hijo + 1], monticulo[hijo])) hijo++;
    if (!antes(monticulo[hijo], v)) break;
    pon_en(slot, monticulo[hijo]);
    slot = hijo;
  }
  pon_en(slot, v);
}

void Busqueda::adelanta(int v, double a) {
  actividad[v] += a;
  if (en_monticulo[v] >= 0) sube(en_monticulo[v]);
}

void Busqueda::al_monticulo(int v) {
  if (en_monticulo[v] >= 0) return;
  pon_en(tam_monticulo++, v);
  sube(tam_monticulo - 1);
}

// A literal whose reason holds only marked or level-0 literals adds nothing.
bool Busqueda::redundante(Literal l) const {
  const int r = razon[variable(l)];
  if (r == sin_clausula) return false;
  Literal par[2];
  const auto [c, tam] = literales(r, negada(l), par);
  for (int k = 0; k < tam; k++) {
    const int v = variable(c[k]);
    if (v != variable(l) && !visto[v] && nivel[v] > 0) return false;
  }
  return true;
}

// First unique implication point: resolve the conflict with the reasons of
// its current-level literals, newest first, until one of them is left. Leaves
// the clause in `aprendida`, the asserting literal first and the literal of
// the highest other level second; returns that level, the one to jump back to.
int Busqueda::analiza(int conflicto) {
  aprendida.assign(1, sin_literal);
  int pendientes = 0;
  Literal p = sin_literal;
  int indice = tam_trail - 1;
  int c = conflicto;
  do {
    // A reason holds the literal it implied, p, which is resolved away.
    Literal par[2];
    const auto [l, tam] = literales(c, p, par);
    for (int k = 0; k < tam; k++) {
      const int v = variable(l[k]);
      if (visto[v] || nivel[v] == 0 || l[k] == p) continue;
      aviva(v);
      visto[v] = 1;
      if (nivel[v] >= niveles)
        pendientes++;
      else
        aprendida.push_back(l[k]);
    }
    while (!visto[variable(trail[indice])]) indice--;
    p = trail[indice--];
    c = razon[variable(p)];
    visto[variable(p)] = 0;
    pendientes--;
  } while (pendientes > 0);
  aprendida[0] = negada(p);

  // Marks stay on until every literal has been judged, dropped ones included.
  std::size_t j = 1;
  for (std::size_t i = 1; i < aprendida.size(); i++)
    if (!redundante(aprendida[i])) std::swap(aprendida[j++], aprendida[i]);
  for (Literal l : aprendida) visto[variable(l)] = 0;
  aprendida.resize(j);

  int nivel_salto = 0;
  for (std::size_t i = 1; i < aprendida.size(); i++) {
    if (nivel[variable(aprendida[i])] > nivel_salto) {
      nivel_salto = nivel[variable(aprendida[i])];
      std::swap(aprendida[1], aprendida[i]);
    }
  }
  return nivel_salto;
}

void Busqueda::deshaz_hasta(int nivel_destino) {
  if (niveles <= nivel_destino) return;
  const int desde = trail_lim[nivel_destino];
  for (int k = tam_trail - 1; k >= desde; k--) {
    const Literal l = trail[k];
    fase[variable(l)] = (l & 1) ? falso : verdadero;
    valor[l] = valor[negada(l)] = sin_valor;
    al_monticulo(variable(l));
  }
  tam_trail = qhead = desde;
  niveles = nivel_destino;
}

// The most active variable without a value; assigned ones left in the heap
// are dropped on the way.
Literal Busqueda::decide() {
  while (tam_monticulo > 0) {
    const int v = monticulo[0];
    en_monticulo[v] = -1;
    if (--tam_monticulo > 0) {
      pon_en(0, monticulo[tam_monticulo]);
      baja(0);
    }
    if (valor[2 * v] == sin_valor) return 2 * v + (fase[v] == verdadero ? 0 : 1);
  }
  return sin_literal;
}

int Busqueda::distintos_niveles() {
  sello++;
  int distintos = 0;
  for (Literal l : aprendida) {
    int& s = sello_nivel[nivel[variable(l)]];
    if (s != sello) s = sello, distintos++;
  }
  return distintos;
}

// Returns the reason for the asserting literal aprendida[0].
int Busqueda::aprende() {
  const int tam = static_cast<int>(aprendida.size());
  if (tam == 2) {
    implica(aprendida[0], aprendida[1]);
    return por_binaria(negada(aprendida[1]));
  }
  clausulas.push_back({static_cast<int>(arena.size()), tam, distintos_niveles(), true});
  arena.insert(arena.end(), aprendida.begin(), aprendida.end());
  const int c = static_cast<int>(clausulas.size()) - 1;
  vigila(c);
  return c;
}

// Only at level 0, where no reason is looked at again: keeps the clauses of
// few levels, drops the learnt ones above the median, and watches everything
// afresh. Learnt binary clauses are cheap and always kept.
void Busqueda::poda_aprendidas() {
  lbds.clear();
  for (const Clausula& c : clausulas)
    if (c.aprendida) lbds.push_back(c.lbd);
  if (static_cast<int>(lbds.size()) <= max_aprendidas) return;
  std::nth_element(lbds.begin(), lbds.begin() + lbds.size() / 2, lbds.end());
  const int corte = std::max(2, lbds[lbds.size() / 2]);

  int fin_arena = 0, quedan = 0;
  for (const Clausula& c : clausulas) {
    if (c.aprendida && c.lbd > corte) continue;
    std::copy(arena.begin() + c.inicio, arena.begin() + c.inicio + c.tam,
              arena.begin() + fin_arena);
    clausulas[quedan++] = {fin_arena, c.tam, c.lbd, c.aprendida};
    fin_arena += c.tam;
  }
  arena.resize(fin_arena);
  clausulas.resize(quedan);
  for (auto& ws : vigias) ws.clear();
  for (int c = 0; c < quedan; c++) vigila(c);
  for (int v = 0; v < nvars; v++) razon[v] = sin_clausula;
  qhead = 0;  // the level-0 facts meet their new watches again
  max_aprendidas += max_aprendidas / 10;
}

Fin Busqueda::busca(int max_conflictos) {
  int conflictos = 0;
  for (;;) {
    const int conflicto = propaga();
    if (conflicto != sin_clausula) {
      conflictos++;
      if (niveles == 0) return Fin::insatisfecha;
      deshaz_hasta(analiza(conflicto));
      asigna(aprendida[0], aprendida.size() == 1 ? sin_clausula : aprende());
      incremento /= 0.95;
      continue;
    }
    if (conflictos >= max_conflictos) return Fin::reinicio;
    const Literal l = decide();
    if (l == sin_literal) return Fin::satisfecha;
    trail_lim[niveles++] = tam_trail;
    asigna(l, sin_clausula);
  }
}

bool Busqueda::resuelve() {
  if (!consistente) return false;
  max_aprendidas = std::max(200, static_cast<int>(clausulas.size()) / 3);
  for (int i = 0;; i++) {
    const Fin fin = busca(32 * luby(i));
    if (fin != Fin::reinicio) return fin == Fin::satisfecha;
    deshaz_hasta(0);
    poda_aprendidas();
  }
}

// The four colours are interchangeable, so any colouring can be renamed to
// give the colours in order of first use along some order of the nodes: each
// node then has a colour at most one above every colour before it. The order
// starts with a clique grown greedily, each time taking the candidate joined
// to most of the remaining candidates, whose members get the colours 1, 2, ...
// as unit facts, so a node joined to four of them has no colour left at level
// 0. A clique of two, all that a triangle-free graph has, leaves colours 3 and
// 4 to swap: there the other nodes follow, most joined to those before them
// first, and a node may have colour 4 only if one before it has colour 3.
void rompe_simetria(Busqueda& busqueda, const Adyacencia& unidos, int n) {
  auto mas_unido = [&](std::uint32_t entre, std::uint32_t a_estos) {
    int mejor = -1, mejor_grado = -1;
    for (std::uint32_t resto = entre; resto != 0; resto &= resto - 1) {
      const int a = std::countr_zero(resto);
      const int grado = std::popcount(unidos[a] & a_estos);
      if (grado > mejor_grado) mejor = a, mejor_grado = grado;
    }
    return mejor;
  };
  const std::uint32_t todos = (std::uint32_t{1} << n) - 1;
  std::uint32_t candidatos = todos, ordenados = 0;
  int clique = 0;
  for (; candidatos != 0 && clique < 4; clique++) {
    const int mejor = mas_unido(candidatos, candidatos);
    const Literal color = 2 * (4 * mejor + clique);
    busqueda.agrega(&color, 1);
    candidatos &= unidos[mejor];
    ordenados |= std::uint32_t{1} << mejor;
  }
  if (clique != 2) return;
  std::array<Literal, max_nodos> clausula;  // colour 3 on one before, or not colour 4 here
  int previos = 0;
  while (ordenados != todos) {
    const int v = mas_unido(todos & ~ordenados, ordenados);
    clausula[previos] = 2 * (4 * v + 3) + 1;
    busqueda.agrega(clausula.data(), previos + 1);
    clausula[previos++] = 2 * (4 * v + 2);
    ordenados |= std::uint32_t{1} << v;
  }
}

}  // namespace

Adyacencia adyacencia_dibujada() {
  Adyacencia unidos{};
  for (int i = 0; i < nnodos; i++)
    for (int j = i + 1; j < nnodos; j++)
      if (matriz_adyacencia[i][j] == 1) {
        unidos[i] |= std::uint32_t{1} << j;
        unidos[j] |= std::uint32_t{1} << i;
      }
  return unidos;
}

// The clauses of the clause matrix, in its row order: some colour and not
// all four per node, then "not both colour k" per joined pair.
bool cuatro_coloreable(int n, const Adyacencia& unidos, std::int16_t* colores) {
  assert(n >= 0 && n <= max_nodos);
  static Busqueda busqueda;
  busqueda.empieza(4 * n);
  for (int signo = 0; signo < 2; signo++)
    for (int i = 0; i < n; i++) {
      const Literal lits[] = {2 * 4 * i + signo, 2 * (4 * i + 1) + signo, 2 * (4 * i + 2) + signo,
                              2 * (4 * i + 3) + signo};
      busqueda.agrega(lits, 4);
    }
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++)
      if (unidos[i] >> j & 1)
        for (int k = 0; k < 4; k++) {
          const Literal par[] = {2 * (4 * i + k) + 1, 2 * (4 * j + k) + 1};
          busqueda.agrega(par, 2);
        }
  rompe_simetria(busqueda, unidos, n);
  // Until conflicts say otherwise, the most joined nodes are decided first, as
  // one colours a map by hand; a small start, soon outweighed by the bumps.
  for (int i = 0; i < n; i++)
    for (int k = 0; k < 4; k++) busqueda.adelanta(4 * i + k, 0.01 * std::popcount(unidos[i]));
  if (!busqueda.resuelve()) return false;
  // Every node has a true colour: its at-least-one clause holds.
  for (int i = 0; colores != nullptr && i < n; i++) {
    int color = 4;
    while (!busqueda.es_verdadera(4 * i + color - 1)) color--;
    colores[i] = static_cast<std::int16_t>(color);
  }
  return true;
}

bool busqueda_completa(std::int8_t* vred) {
  assert(nnodos <= max_nodos && nclausulas() <= fnc_filas);
  // The descent changed the matrix in place; it holds the encoding again.
  LlenaMatrizFNC();
  std::int16_t colores[max_nodos];
  if (!cuatro_coloreable(nnodos, adyacencia_dibujada(), colores)) {
    vred[0] = -1;
    return false;
  }
  for (int i = 0; i < nnodos; i++)
    for (int k = 1; k <= 4; k++) vred[4 * i + k - 1] = k == colores[i] ? 1 : 0;
  return true;
}
