// Why each piece is there, measured on the four-colouring of graphs of up to
// 30 nodes:
// - Plain backtracking with a fixed decision order is hopeless: k free nodes
//   placed before five mutually joined ones cost 4^k tries.
// - Learning a first-UIP clause from every conflict and jumping back to the
//   level it asserts at removes that, but a fixed order still wanders on
//   triangle-free graphs, where no small clique pins the colours.
// - Decisions by activity (VSIDS) with Luby restarts, and the caller's head
//   start, keep every such graph well under a millisecond.
// Assignments live on one trail; a backjump pops it, nothing is copied.
// Binary clauses are implication lists, longer ones two watched literals.
// Both kinds of list are chains through one pool each, so that building the
// search allocates a handful of arrays, not one list per literal.
#include "colouring/busqueda.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <memory>

#include "colouring/comprobador.h"

namespace {

constexpr std::int8_t falso = 0, verdadero = 1, sin_valor = 2;
constexpr Literal sin_literal = -1;
constexpr int fin_de_cadena = -1;

// Why a literal is true, or which clause has every literal false: nothing (a
// decision or a fact of level 0; no conflict), a binary clause spelled out,
// or a clause of the arena by its index.
struct Motivo {
  enum class Tipo : std::uint8_t { ninguno, binaria, clausula };
  Tipo tipo = Tipo::ninguno;
  Literal par[2] = {sin_literal, sin_literal};  // binaria: the clause (par[0] or par[1])
  int clausula = -1;                            // clausula: its index

  static Motivo ninguno() { return {}; }
  static Motivo binaria(Literal a, Literal b) { return {Tipo::binaria, {a, b}, -1}; }
  static Motivo de_clausula(int c) { return {Tipo::clausula, {sin_literal, sin_literal}, c}; }
  bool hay() const { return tipo != Tipo::ninguno; }
};

// Clauses of three literals or more, and learnt ones of two.
struct Clausula {
  int inicio;      // first literal in the arena; [0], [1] are the watched ones
  int tam;         // number of literals
  int lbd;         // distinct decision levels when learnt; 0 for the formula's own
  bool aprendida;  // learnt, so it may be dropped at a restart
};

struct Vigia {
  int clausula;     // clause watching the literal whose chain holds this
  Literal bloqueo;  // another of its literals: while true the clause needs no visit
  int siguiente;    // next in the chain, or fin_de_cadena
};

struct Implicacion {
  Literal forzada;  // made true when the literal whose chain holds this is
  int siguiente;    // next in the chain, or fin_de_cadena
};

// A chain's two ends, per literal.
struct Cadena {
  int primera = fin_de_cadena;
  int ultima = fin_de_cadena;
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

enum class Fin { satisfecha, insatisfecha, reinicio, agotada };

class Busqueda {
 public:
  Busqueda(const Formula& f, const OpcionesBusqueda& opciones, std::span<const Literal> supuestos);
  Resultado avanza(long max_conflictos);
  bool es_verdadera(int v) const { return valor[positivo(v)] == verdadero; }
  const std::vector<Literal>& fallidos() const { return supuestos_fallidos; }

 private:
  // The problem
  OpcionesBusqueda opciones;
  std::vector<Literal> supuestos;           // decided first, in this order, at levels 1, 2, ...
  std::vector<Literal> supuestos_fallidos;  // those a refusal rests on
  int nvars;                                // variables 0 .. nvars - 1
  std::vector<Literal> arena;               // every clause's literals, back to back
  std::vector<Clausula> clausulas;          // the formula's long clauses, then learnt ones
  std::vector<Vigia> vigias;                // two per clause, chained per watched literal
  std::vector<Cadena> vigilan;              // per literal: its watchers
  std::vector<Implicacion> implicaciones;   // two per binary clause
  std::vector<Cadena> implica_a;            // per literal: what it forces
  bool consistente = true;                  // no conflict at level 0 yet

  // Solver state
  std::vector<std::int8_t> valor;  // per literal: falso, verdadero, sin_valor
  std::vector<int> nivel;          // decision level of an assigned variable
  std::vector<Motivo> motivo;      // why it has its value
  std::vector<Literal> trail;      // true literals in assignment order
  std::vector<int> trail_lim;      // where each decision level starts
  int qhead = 0;                   // next trail literal to propagate
  std::vector<double> actividad;   // VSIDS score per variable
  std::vector<int> monticulo;      // binary max-heap of variables by activity
  std::vector<int> en_monticulo;   // a variable's slot there, or -1
  double incremento = 1.0;         // what a bump adds; grows to decay the rest
  std::vector<std::int8_t> fase;   // last value held, tried first
  std::vector<std::int8_t> visto;  // marks for conflict analysis
  std::vector<int> sello_nivel;    // levels met while measuring a clause
  int sello = 0;                   // this measurement's mark
  std::vector<Literal> aprendida;  // the clause being learnt
  std::vector<int> lbds;           // scratch for pruning
  int max_aprendidas = 0;          // learnt clauses kept past a restart
  int reinicio = 0;                // restarts so far
  long conflictos_reinicio = 0;    // conflicts since the last restart
  bool decidida = false;           // avanza has answered for good
  Resultado resultado = Resultado::sin_decidir;
#ifndef NDEBUG
  Comprobador comprobador;  // the formula and every clause learnt so far
#endif

  int niveles() const {
    return static_cast<int>(trail_lim.size());
  }
  void agrega(std::span<const Literal> lits);
  void asigna(Literal l, const Motivo& por);
  void vigila(int c);
  void implica(Literal a, Literal b);
  std::span<const Literal> literales(const Motivo& m) const;
  Motivo propaga();
  bool redundante(Literal l) const;
  int analiza(const Motivo& conflicto);
  void deshaz_hasta(int nivel_destino);
  void aviva(int v);
  bool antes(int a, int b) const {
    return actividad[a] > actividad[b];
  }
  void pon_en(int slot, int v);
  void sube(int slot);
  void baja(int slot);
  void al_monticulo(int v);
  Literal decide();
  void analiza_final(Literal falso_supuesto);
  int distintos_niveles();
  Motivo aprende();
  void poda_aprendidas();
  Fin busca(long& presupuesto);
};

template <class T>
void engancha(std::vector<T>& pool, Cadena& cadena, int i) {
  pool[i].siguiente = fin_de_cadena;
  if (cadena.ultima == fin_de_cadena)
    cadena.primera = i;
  else
    pool[cadena.ultima].siguiente = i;
  cadena.ultima = i;
}

Busqueda::Busqueda(const Formula& f, const OpcionesBusqueda& opciones,
                   std::span<const Literal> supuestos)
    : opciones(opciones),
      supuestos(supuestos.begin(), supuestos.end()),
      nvars(f.variables()),
      vigilan(2 * nvars),
      implica_a(2 * nvars),
      valor(2 * nvars, sin_valor),
      nivel(nvars, 0),
      motivo(nvars),
      actividad(nvars, 0.0),
      en_monticulo(nvars, -1),
      fase(nvars, falso),
      visto(nvars, 0),
      sello_nivel(nvars + 1, 0)
#ifndef NDEBUG
      ,
      comprobador(f)
#endif
{
  // Room for the formula and as many learnt clauses again before anything grows.
  int binarias = 0, largas = 0;
  for (int k = 0; k < f.clausulas(); k++) (f.clausula(k).size() == 2 ? binarias : largas)++;
  implicaciones.reserve(4 * binarias + 64);
  clausulas.reserve(2 * largas + 64);
  vigias.reserve(4 * largas + 128);
  arena.reserve(2 * f.literales() + 256);
  trail.reserve(nvars);
  trail_lim.reserve(nvars);
  monticulo.reserve(nvars);
  for (int v = 0; v < nvars; v++) al_monticulo(v);
  for (int k = 0; k < f.clausulas(); k++) agrega(f.clausula(k));
  assert(opciones.adelanto.empty() || static_cast<int>(opciones.adelanto.size()) == nvars);
  for (int v = 0; v < static_cast<int>(opciones.adelanto.size()); v++) {
    actividad[v] += opciones.adelanto[v];
    sube(en_monticulo[v]);
  }
  max_aprendidas = std::max(200, static_cast<int>(clausulas.size()) / 3);
}

void Busqueda::asigna(Literal l, const Motivo& por) {
  const int v = variable(l);
  valor[l] = verdadero;
  valor[negada(l)] = falso;
  nivel[v] = niveles();
  motivo[v] = por;
  trail.push_back(l);
}

void Busqueda::vigila(int c) {
  const Literal* l = &arena[clausulas[c].inicio];
  vigias.push_back({c, l[1], fin_de_cadena});
  engancha(vigias, vigilan[l[0]], static_cast<int>(vigias.size()) - 1);
  vigias.push_back({c, l[0], fin_de_cadena});
  engancha(vigias, vigilan[l[1]], static_cast<int>(vigias.size()) - 1);
}

// The binary clause (a or b): whichever turns false forces the other.
void Busqueda::implica(Literal a, Literal b) {
  implicaciones.push_back({b, fin_de_cadena});
  engancha(implicaciones, implica_a[negada(a)], static_cast<int>(implicaciones.size()) - 1);
  implicaciones.push_back({a, fin_de_cadena});
  engancha(implicaciones, implica_a[negada(b)], static_cast<int>(implicaciones.size()) - 1);
}

std::span<const Literal> Busqueda::literales(const Motivo& m) const {
  if (m.tipo == Motivo::Tipo::binaria) return m.par;
  assert(m.tipo == Motivo::Tipo::clausula);
  const Clausula& c = clausulas[m.clausula];
  return {&arena[c.inicio], static_cast<std::size_t>(c.tam)};
}

// At level 0, before the search. A clause is taken without repeated literals;
// one holding both literals of a variable always holds and is left out.
void Busqueda::agrega(std::span<const Literal> lits) {
  // In the order given, each literal once. Until the search starts,
  // `aprendida` is free and `visto` marks the signs of a variable met.
  std::vector<Literal>& c = aprendida;
  c.clear();
  bool siempre = false;
  for (Literal l : lits) {
    const std::int8_t signo = 1 << (l & 1), otro = 1 << (negada(l) & 1);
    siempre = siempre || (visto[variable(l)] & otro);
    if (!(visto[variable(l)] & signo)) c.push_back(l), visto[variable(l)] |= signo;
  }
  for (Literal l : c) visto[variable(l)] = 0;
  if (siempre || !consistente) return;
  if (c.empty()) {
    consistente = false;
  } else if (c.size() == 1) {
    if (valor[c[0]] == falso) consistente = false;
    if (valor[c[0]] == sin_valor) asigna(c[0], Motivo::ninguno());
  } else if (c.size() == 2) {
    implica(c[0], c[1]);
  } else {
    clausulas.push_back({static_cast<int>(arena.size()), static_cast<int>(c.size()), 0, false});
    arena.insert(arena.end(), c.begin(), c.end());
    vigila(static_cast<int>(clausulas.size()) - 1);
  }
}

// Binary clauses first, straight from the implication chains; then two
// watched literals, so that a longer clause is looked at only when one of its
// two watched literals turns false. Returns the conflict, if any.
Motivo Busqueda::propaga() {
  while (qhead < static_cast<int>(trail.size())) {
    const Literal cierta = trail[qhead++];
    for (int i = implica_a[cierta].primera; i != fin_de_cadena; i = implicaciones[i].siguiente) {
      const Literal q = implicaciones[i].forzada;
      if (valor[q] == verdadero) continue;
      if (valor[q] == falso) {
        qhead = static_cast<int>(trail.size());
        return Motivo::binaria(negada(cierta), q);
      }
      asigna(q, Motivo::binaria(q, negada(cierta)));
    }
    const Literal falsa = negada(cierta);
    Cadena& cadena = vigilan[falsa];
    int previa = fin_de_cadena;
    for (int w = cadena.primera; w != fin_de_cadena;) {
      Vigia& vigia = vigias[w];
      const int siguiente = vigia.siguiente;
      if (valor[vigia.bloqueo] == verdadero) {
        previa = w, w = siguiente;
        continue;
      }
      Literal* l = &arena[clausulas[vigia.clausula].inicio];
      const int tam = clausulas[vigia.clausula].tam;
      if (l[0] == falsa) std::swap(l[0], l[1]);
      const Literal otra = l[0];
      vigia.bloqueo = otra;
      if (valor[otra] == verdadero) {
        previa = w, w = siguiente;
        continue;
      }
      int k = 2;
      while (k < tam && valor[l[k]] == falso) k++;
      if (k < tam) {
        // Off this chain onto the chain of a literal that is not false.
        std::swap(l[1], l[k]);
        if (previa == fin_de_cadena)
          cadena.primera = siguiente;
        else
          vigias[previa].siguiente = siguiente;
        if (cadena.ultima == w) cadena.ultima = previa;
        engancha(vigias, vigilan[l[1]], w);
        w = siguiente;
        continue;
      }
      if (valor[otra] == falso) {
        qhead = static_cast<int>(trail.size());
        return Motivo::de_clausula(vigia.clausula);
      }
      asigna(otra, Motivo::de_clausula(vigia.clausula));
      previa = w, w = siguiente;
    }
  }
  return Motivo::ninguno();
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
  const int tam = static_cast<int>(monticulo.size());
  for (;;) {
    int hijo = 2 * slot + 1;
    if (hijo >= tam) break;
    if (hijo + 1 < tam && antes(monticulo[hijo + 1], monticulo[hijo])) hijo++;
    if (!antes(monticulo[hijo], v)) break;
    pon_en(slot, monticulo[hijo]);
    slot = hijo;
  }
  pon_en(slot, v);
}

void Busqueda::al_monticulo(int v) {
  if (en_monticulo[v] >= 0) return;
  monticulo.push_back(v);
  en_monticulo[v] = static_cast<int>(monticulo.size()) - 1;
  sube(en_monticulo[v]);
}

// A literal whose reason holds only marked literals or facts of level 0 adds
// nothing to the clause. Level 0 only: a literal of level 1 is the
// consequence of a decision, and leaving it out would make the clause wrong.
bool Busqueda::redundante(Literal l) const {
  const Motivo& m = motivo[variable(l)];
  if (!m.hay()) return false;
  for (Literal r : literales(m)) {
    const int v = variable(r);
    if (v != variable(l) && !visto[v] && nivel[v] > 0) return false;
  }
  return true;
}

// First unique implication point: resolve the conflict with the reasons of
// its current-level literals, newest first, until one of them is left. Leaves
// the clause in `aprendida`, the asserting literal first and the literal of
// the highest other level second; returns that level, the one to jump back to.
int Busqueda::analiza(const Motivo& conflicto) {
  aprendida.assign(1, sin_literal);
  int pendientes = 0;
  Literal p = sin_literal;
  int indice = static_cast<int>(trail.size()) - 1;
  Motivo m = conflicto;
  do {
    // A reason holds the literal it implied, p, which is resolved away.
    for (Literal l : literales(m)) {
      const int v = variable(l);
      if (visto[v] || nivel[v] == 0 || l == p) continue;
      aviva(v);
      visto[v] = 1;
      if (nivel[v] >= niveles())
        pendientes++;
      else
        aprendida.push_back(l);
    }
    while (!visto[variable(trail[indice])]) indice--;
    p = trail[indice--];
    m = motivo[variable(p)];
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
  assert(comprobador.se_deduce(aprendida) && "a learnt clause must follow from what it came from");
#ifndef NDEBUG
  comprobador.agrega(aprendida);
#endif
  if (opciones.al_aprender) opciones.al_aprender(aprendida);
  return nivel_salto;
}

void Busqueda::deshaz_hasta(int nivel_destino) {
  if (niveles() <= nivel_destino) return;
  const int desde = trail_lim[nivel_destino];
  for (int k = static_cast<int>(trail.size()) - 1; k >= desde; k--) {
    const Literal l = trail[k];
    fase[variable(l)] = (l & 1) ? falso : verdadero;
    valor[l] = valor[negada(l)] = sin_valor;
    al_monticulo(variable(l));
  }
  trail.resize(desde);
  qhead = desde;
  trail_lim.resize(nivel_destino);
}

// The most active variable without a value; assigned ones left in the heap
// are dropped on the way.
Literal Busqueda::decide() {
  while (!monticulo.empty()) {
    const int v = monticulo[0];
    en_monticulo[v] = -1;
    const int ultimo = monticulo.back();
    monticulo.pop_back();
    if (!monticulo.empty()) {
      pon_en(0, ultimo);
      baja(0);
    }
    if (valor[positivo(v)] == sin_valor) return fase[v] == verdadero ? positivo(v) : negativo(v);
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

// Keeps the clause learnt and returns the reason for its asserting literal,
// aprendida[0].
Motivo Busqueda::aprende() {
  const int tam = static_cast<int>(aprendida.size());
  if (tam == 1) return Motivo::ninguno();
  if (tam == 2) {
    implica(aprendida[0], aprendida[1]);
    return Motivo::binaria(aprendida[0], aprendida[1]);
  }
  clausulas.push_back({static_cast<int>(arena.size()), tam, distintos_niveles(), true});
  arena.insert(arena.end(), aprendida.begin(), aprendida.end());
  const int c = static_cast<int>(clausulas.size()) - 1;
  vigila(c);
  return Motivo::de_clausula(c);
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
  vigias.clear();
  std::fill(vigilan.begin(), vigilan.end(), Cadena{});
  for (int c = 0; c < quedan; c++) vigila(c);
  std::fill(motivo.begin(), motivo.end(), Motivo::ninguno());
  qhead = 0;  // the level-0 facts meet their new watches again
  max_aprendidas += max_aprendidas / 10;
}

// The assumptions that make `falso_supuesto`, one of them, false: those met
// going back from it through the reasons, down to the first level.
void Busqueda::analiza_final(Literal falso_supuesto) {
  supuestos_fallidos.assign(1, falso_supuesto);
  if (niveles() == 0) return;
  visto[variable(falso_supuesto)] = 1;
  for (int k = static_cast<int>(trail.size()) - 1; k >= trail_lim[0]; k--) {
    const int v = variable(trail[k]);
    if (!visto[v]) continue;
    visto[v] = 0;
    if (!motivo[v].hay()) {
      supuestos_fallidos.push_back(trail[k]);
      continue;
    }
    for (Literal l : literales(motivo[v]))
      if (nivel[variable(l)] > 0) visto[variable(l)] = 1;
  }
  visto[variable(falso_supuesto)] = 0;
}

// Until the clauses are decided, the restart is due, or `presupuesto`
// conflicts are spent; it stops only where nothing is left to propagate, so
// that the next call goes on from there.
Fin Busqueda::busca(long& presupuesto) {
  for (;;) {
    const Motivo conflicto = propaga();
    if (conflicto.hay()) {
      conflictos_reinicio++;
      presupuesto--;
      if (niveles() == 0) return Fin::insatisfecha;
      deshaz_hasta(analiza(conflicto));
      asigna(aprendida[0], aprende());
      incremento /= 0.95;
      continue;
    }
    if (conflictos_reinicio >= 32L * luby(reinicio)) return Fin::reinicio;
    if (presupuesto <= 0) return Fin::agotada;
    while (niveles() < static_cast<int>(supuestos.size())) {
      const Literal p = supuestos[niveles()];
      if (valor[p] == falso) {
        analiza_final(p);
        return Fin::insatisfecha;
      }
      trail_lim.push_back(static_cast<int>(trail.size()));
      if (valor[p] == sin_valor) {
        asigna(p, Motivo::ninguno());
        break;
      }
    }
    if (qhead < static_cast<int>(trail.size())) continue;
    const Literal l = decide();
    if (l == sin_literal) return Fin::satisfecha;
    trail_lim.push_back(static_cast<int>(trail.size()));
    asigna(l, Motivo::ninguno());
  }
}

Resultado Busqueda::avanza(long max_conflictos) {
  if (decidida) return resultado;
  if (!consistente) {
    decidida = true;
    resultado = Resultado::sin_modelo;
  }
  while (!decidida) {
    const Fin fin = busca(max_conflictos);
    if (fin == Fin::agotada) return Resultado::sin_decidir;
    if (fin == Fin::reinicio) {
      reinicio++;
      conflictos_reinicio = 0;
      deshaz_hasta(0);
      poda_aprendidas();
      continue;
    }
    decidida = true;
    resultado = fin == Fin::satisfecha ? Resultado::modelo : Resultado::sin_modelo;
  }
#ifndef NDEBUG
  if (resultado == Resultado::sin_modelo) {
    // The refusal as a clause: not all of the failed assumptions.
    std::vector<Literal> refutada;
    for (Literal l : supuestos_fallidos) refutada.push_back(negada(l));
    assert(comprobador.se_deduce(refutada) && "a refusal must follow from the clauses");
  }
#endif
  return resultado;
}

}  // namespace

struct BusquedaPorTramos::Motor : Busqueda {
  using Busqueda::Busqueda;
};

BusquedaPorTramos::BusquedaPorTramos(const Formula& f, const OpcionesBusqueda& opciones,
                                     std::span<const Literal> supuestos)
    : formula(&f), motor(std::make_unique<Motor>(f, opciones, supuestos)) {}

BusquedaPorTramos::~BusquedaPorTramos() = default;

Resultado BusquedaPorTramos::avanza(long max_conflictos) {
  const Resultado r = motor->avanza(max_conflictos);
#ifndef NDEBUG
  for (int k = 0; r == Resultado::modelo && k < formula->clausulas(); k++) {
    const auto c = formula->clausula(k);
    assert(std::any_of(c.begin(), c.end(), [&](Literal l) {
      return motor->es_verdadera(variable(l)) == (l == positivo(variable(l)));
    }));
  }
#endif
  return r;
}

bool BusquedaPorTramos::es_verdadera(int v) const {
  return motor->es_verdadera(v);
}

std::span<const Literal> BusquedaPorTramos::supuestos_fallidos() const {
  return motor->fallidos();
}

bool busca_modelo(const Formula& f, std::vector<bool>* modelo, const OpcionesBusqueda& opciones) {
  BusquedaPorTramos busqueda(f, opciones);
  if (busqueda.avanza(std::numeric_limits<long>::max()) != Resultado::modelo) return false;
  if (modelo != nullptr) {
    modelo->resize(f.variables());
    for (int v = 0; v < f.variables(); v++) (*modelo)[v] = busqueda.es_verdadera(v);
  }
  return true;
}
