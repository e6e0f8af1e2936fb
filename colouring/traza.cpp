#include "colouring/traza.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "colouring/completo.h"
#include "colouring/critico.h"
#include "colouring/fnc.h"

namespace {

using Literales = std::vector<std::int16_t>;

int variable_de(int nodo, int color) {
  return 4 * nodo + color;
}
int nodo_de(int variable) {
  return (variable - 1) / 4;
}
int color_de(int variable) {
  return (variable - 1) % 4 + 1;
}
std::uint32_t bit(int i) {
  return std::uint32_t{1} << i;
}

// The rows of the clause matrix, read back as literals so that the numbering
// is the matrix's own.
std::vector<Literales> clausulas_de(int n, const Adyacencia& unidos) {
  auto m = std::make_unique<FilaFNC[]>(fnc_filas);
  const int filas = llena_clausulas(m.get(), n, unidos);
  std::vector<Literales> c(filas);
  for (int y = 0; y < filas; y++)
    por_literal(m[y], 4 * n + 1,
                [&](int x) { c[y].push_back(static_cast<std::int16_t>(m[y][x] == 1 ? x : -x)); });
  return c;
}

// Records steps with their running counts, and the values set so far with
// the order they were set in.
class Grabador {
 public:
  Grabador(Traza& t, Nivel nivel) : t(t), nivel(nivel) { valor.fill(-1); }

 protected:
  Traza& t;
  Nivel nivel;
  std::array<std::int8_t, 4 * max_nodos> valor;  // per variable - 1
  Literales orden;                               // the variables set, in order

  PasoTraza& paso(Clase clase) {
    PasoTraza p = t.pasos.empty() ? PasoTraza{} : t.pasos.back();
    p.nivel = nivel;
    p.clase = clase;
    p.valor = p.apartado = p.reinicio = p.entero = false;
    p.nodo = -1;
    p.color = 0;
    p.variable = 0;
    p.clausula = p.mantiene = 0;
    p.nodos = p.desde = p.cuantos = 0;
    p.satisfechas = p.acortadas = 0;
    p.decisiones += clase == Clase::decide;
    p.propagaciones += clase == Clase::propaga;
    p.conflictos += clase == Clase::conflicto;
    p.retrocesos += clase == Clase::retrocede;
    t.pasos.push_back(p);
    return t.pasos.back();
  }
  bool cierto(int literal) const { return valor[std::abs(literal) - 1] == (literal > 0 ? 1 : 0); }
  bool sin_valor(int literal) const { return valor[std::abs(literal) - 1] < 0; }
  void pon(int variable, bool v, Clase clase, int clausula) {
    valor[variable - 1] = v ? 1 : 0;
    orden.push_back(static_cast<std::int16_t>(variable));
    PasoTraza& p = paso(clase);
    p.variable = static_cast<std::int16_t>(variable);
    p.valor = v;
    p.nodo = static_cast<std::int8_t>(nodo_de(variable));
    p.color = static_cast<std::int8_t>(color_de(variable));
    p.clausula = clausula;
  }
  // Takes back every value set after the first `hasta` in `orden`.
  void retrocede(std::size_t hasta, int mantiene, std::uint32_t nodos, int nodo, int color) {
    PasoTraza& p = paso(Clase::retrocede);
    p.mantiene = mantiene;
    p.nodos = nodos;
    p.nodo = static_cast<std::int8_t>(nodo);
    p.color = static_cast<std::int8_t>(color);
    p.variable = static_cast<std::int16_t>(variable_de(nodo, color));
    p.desde = static_cast<std::uint32_t>(t.datos.size());
    for (std::size_t k = hasta; k < orden.size(); k++) {
      valor[orden[k] - 1] = -1;
      t.datos.push_back(orden[k]);
    }
    p.cuantos = static_cast<std::uint32_t>(orden.size() - hasta);
    orden.resize(hasta);
  }
};

// The first descent, as the reference form of davisputnam makes it: each
// activation a pass over the rows in order, a row unit when it is reached
// giving its literal, then the success and empty-clause tests and a decision.
class DescensoTrazado : Grabador {
 public:
  DescensoTrazado(Traza& t) : Grabador(t, Nivel::descenso) {}

  // Whether every clause came to hold; `vector` gets the entries the
  // descent leaves (the caller's 1 where it set nothing).
  bool resuelve(std::int8_t* vector) {
    const auto& c = t.clausulas;
    const int NC = static_cast<int>(c.size());
    std::vector<char> cumple(NC, 0);
    auto mira = [&](int y) {
      if (!cumple[y])
        cumple[y] = std::any_of(c[y].begin(), c[y].end(), [&](int l) { return cierto(l); });
      return cumple[y] != 0;
    };
    std::vector<std::vector<int>> con(8 * t.n + 2);  // per literal: the clauses holding it
    for (int y = 0; y < NC; y++)
      for (int l : c[y]) con[2 * std::abs(l) + (l < 0)].push_back(y);
    // The substitution of a value: the open clauses it satisfies, and those
    // it takes a literal from.
    auto sustituye = [&](int l, Clase clase, int clausula) {
      int satisfechas = 0, acortadas = 0;
      for (int y : con[2 * std::abs(l) + (l < 0)]) satisfechas += !mira(y);
      for (int y : con[2 * std::abs(l) + (l > 0)]) acortadas += !mira(y);
      pon(std::abs(l), l > 0, clase, clausula);
      t.pasos.back().satisfechas = static_cast<std::int16_t>(satisfechas);
      t.pasos.back().acortadas = static_cast<std::int16_t>(acortadas);
    };
    bool exito = true;
    for (;;) {
      for (int y = 0; y < NC; y++) {
        if (mira(y)) continue;
        int libres = 0, ultimo = 0;
        for (int l : c[y])
          if (sin_valor(l)) libres++, ultimo = l;
        if (libres == 1) sustituye(ultimo, Clase::propaga, y + 1);
      }
      int activa = -1, vacia = -1;
      for (int y = 0; y < NC && vacia < 0; y++) {
        if (mira(y)) continue;
        if (activa < 0) activa = y;
        if (std::none_of(c[y].begin(), c[y].end(), [&](int l) { return sin_valor(l); })) vacia = y;
      }
      if (activa < 0) break;
      if (vacia >= 0) {
        paso(Clase::atasco).clausula = vacia + 1;
        exito = false;
        break;
      }
      const int l =
          *std::find_if(c[activa].begin(), c[activa].end(), [&](int l) { return sin_valor(l); });
      sustituye(std::abs(l), Clase::decide, 0);
    }
    for (int v = 0; v < 4 * t.n; v++) vector[v] = valor[v] == 0 ? 0 : 1;
    if (!exito && t.n > 0) vector[0] = -1;
    return exito;
  }
};

// The search by saturation, step for step as the engine makes it (its
// rules are in the header), on a state copied down the recursion. Only the
// recording is its own: each colour taken from a node is a propagation of
// the pair's clause, a node forced is one of its some-colour clause.
class BusquedaTrazada : Grabador {
 public:
  BusquedaTrazada(Traza& t, int max_partes)
      : Grabador(t, Nivel::busqueda), unidos(t.unidos), total_restante(max_partes) {
    for (int y = 2 * t.n, i = 0; i < t.n; i++)
      for (int j = i + 1; j < t.n; j++)
        if (unidos[i] >> j & 1) par[i][j] = par[j][i] = static_cast<std::int16_t>(y), y += 4;
  }
  Veredicto resuelve(std::int16_t* colores);

 private:
  struct Estado {
    std::array<std::uint32_t, 4> con_color;
    std::uint32_t por_colorear, revisar;
    std::uint8_t usados;
    std::int8_t apartados;
  };
  Adyacencia unidos;         // the pairs searched: all, or those without the newest node
  int total_restante;        // splits left before the search gives up
  int partes_restantes = 0;  // in the turn under way
  std::array<std::array<std::int16_t, max_nodos>, max_nodos>
      par{};  // first row of a pair's clauses
  std::array<std::int8_t, max_nodos> color{};
  std::array<std::int8_t, max_nodos> apartado{};
  std::int8_t apartados_al_colorear = 0;
  std::uint32_t coloreados = 0;       // nodes with a colour on the path searched
  std::uint32_t apartados_ahora = 0;  // nodes set aside on the path searched
  int decisiones = 0;                 // on the path searched
  Choques choques{};                  // per node: conflicts it was left without a colour in,
                                      // took another's last colour in, or that rested on it
  // Per coloured node: the nodes its colour rests on, itself and, where it
  // was left one colour, those that took the others from it, and so on.
  std::array<std::uint32_t, max_nodos> razon{};

  static std::uint8_t libres(const Estado& e, int v) {
    std::uint8_t c = 0;
    for (int k = 0; k < 4; k++) c |= static_cast<std::uint8_t>((e.con_color[k] >> v & 1) << k);
    return c;
  }
  void da_color(Estado& e, int v, int c, Clase clase, bool apartado = false);
  std::uint32_t sin_colores(int v, unsigned colores) const;
  bool colorea(Estado& e, int v, int c);
  void quita(Estado& e, int v) {
    e.por_colorear &= ~bit(v);
    e.revisar |= unidos[v] & e.por_colorear;
  }
  void aparta(Estado& e);
  int elige(const Estado& e) const;
  Veredicto busca(const Estado& e);
  Veredicto por_partes(Estado e);
  Veredicto por_turnos(std::uint32_t nodos);
  void empieza_de_nuevo(std::uint32_t raiz);
  void sigue_con_el_ultimo();
  void colorea_apartados(int apartados);
};

// v takes colour c (0 .. 3): every neighbour without a colour loses it.
void BusquedaTrazada::da_color(Estado& e, int v, int c, Clase clase, bool apartado) {
  pon(variable_de(v, c + 1), true, clase, clase == Clase::propaga ? v + 1 : 0);
  t.pasos.back().apartado = apartado;
  coloreados |= bit(v);
  color[v] = static_cast<std::int8_t>(c);
  e.usados |= static_cast<std::uint8_t>(1 << c);
  e.con_color[c] &= ~unidos[v];
  for (std::uint32_t u = unidos[v] & ~coloreados; u != 0; u &= u - 1) {
    const int w = std::countr_zero(u);
    if (sin_valor(variable_de(w, c + 1)))
      pon(variable_de(w, c + 1), false, Clase::propaga, par[v][w] + c + 1);
  }
}

// Why v has none of `colores` (bit k for colour k + 1): for each, the reason
// of its lowest neighbour of that colour.
std::uint32_t BusquedaTrazada::sin_colores(int v, unsigned colores) const {
  std::uint32_t r = 0;
  for (; colores != 0; colores &= colores - 1) {
    const int k = std::countr_zero(colores);
    std::uint32_t u = unidos[v] & coloreados;
    while (color[std::countr_zero(u)] != k) {
      u &= u - 1;
      assert(u != 0 && "a colour is ruled out only by a neighbour that has it");
    }
    r |= razon[std::countr_zero(u)];
  }
  return r;
}

bool BusquedaTrazada::colorea(Estado& e, int v, int c) {
  razon[v] = bit(v);
  for (Clase clase = Clase::decide;; clase = Clase::propaga) {
    quita(e, v);
    da_color(e, v, c, clase);
    std::uint32_t vacios = 0, forzados = 0;
    for (std::uint32_t u = e.por_colorear; u != 0; u &= u - 1) {
      const int w = std::countr_zero(u);
      const int k = cuantos_nodos(libres(e, w));
      if (k == 0) vacios |= bit(w);
      if (k == 1) forzados |= bit(w);
    }
    if (vacios != 0) {
      PasoTraza& p = paso(Clase::conflicto);
      p.nodo = static_cast<std::int8_t>(std::countr_zero(vacios));
      for (std::uint32_t u = bit(p.nodo) | sin_colores(p.nodo, 0b1111); u != 0; u &= u - 1)
        choques[std::countr_zero(u)]++;
      choques[p.nodo] += 2;
      choques[v] += 2;
      p.clausula = p.nodo + 1;
      return false;
    }
    if (forzados == 0) return true;
    v = std::countr_zero(forzados);
    c = std::countr_zero(libres(e, v));
    razon[v] = bit(v) | sin_colores(v, 0b1111u & ~(1u << c));
  }
}

void BusquedaTrazada::aparta(Estado& e) {
  while ((e.revisar &= e.por_colorear) != 0) {
    const int w = std::countr_zero(e.revisar);
    e.revisar &= e.revisar - 1;
    if (cuantos_nodos(libres(e, w)) > cuantos_nodos(unidos[w] & e.por_colorear)) {
      quita(e, w);
      apartado[e.apartados++] = static_cast<std::int8_t>(w);
      apartados_ahora |= bit(w);
      paso(Clase::aparta).nodo = static_cast<std::int8_t>(w);
    }
  }
}

int BusquedaTrazada::elige(const Estado& e) const {
  int mejor = -1, menos = 5, mejor_grado = -1;
  for (std::uint32_t u = e.por_colorear; u != 0; u &= u - 1) {
    const int v = std::countr_zero(u);
    const int k = std::max(2, cuantos_nodos(libres(e, v)));
    const int grado = 4 * cuantos_nodos(unidos[v] & e.por_colorear) + choques[v];
    if (k < menos || (k == menos && grado > mejor_grado)) mejor = v, menos = k, mejor_grado = grado;
  }
  return mejor;
}

Veredicto BusquedaTrazada::busca(const Estado& e) {
  if (e.por_colorear == 0) {
    apartados_al_colorear = e.apartados;
    return Veredicto::coloreable;
  }
  if (--partes_restantes < 0) return Veredicto::sin_decidir;
  const int v = elige(e);
  std::uint8_t opciones = libres(e, v);
  const std::uint8_t nuevos = opciones & static_cast<std::uint8_t>(~e.usados);
  if (nuevos != 0) opciones = (opciones & e.usados) | (nuevos & -nuevos);
  for (; opciones != 0; opciones &= static_cast<std::uint8_t>(opciones - 1)) {
    const int c = std::countr_zero(opciones);
    const std::size_t hasta = orden.size();
    const std::uint32_t antes = coloreados;
    decisiones++;
    Estado hijo = e;
    if (colorea(hijo, v, c)) {
      aparta(hijo);
      const Veredicto r = busca(hijo);
      if (r != Veredicto::no_coloreable) return r;
    }
    std::uint32_t vueltos = 0;
    for (int k = e.apartados; k < hijo.apartados; k++) vueltos |= bit(apartado[k]);
    retrocede(hasta, --decisiones, vueltos, v, c + 1);
    apartados_ahora &= ~vueltos;
    coloreados = antes;
  }
  return Veredicto::no_coloreable;
}

// The last set aside first, each its lowest colour open.
void BusquedaTrazada::colorea_apartados(int apartados) {
  Estado e{};
  for (int k = apartados - 1; k >= 0; k--) {
    const int w = apartado[k];
    int c = 0;
    while (!sin_valor(variable_de(w, c + 1)) && valor[variable_de(w, c + 1) - 1] == 0) c++;
    assert(c < 4);
    da_color(e, w, c, Clase::decide, true);
  }
}

// Each connected part in turn, from e; the nodes set aside by the end go to
// apartados_al_colorear.
Veredicto BusquedaTrazada::por_partes(Estado e) {
  for (std::uint32_t resto = e.por_colorear; resto != 0;) {
    std::uint32_t parte = 0;
    for (std::uint32_t nuevos = resto & -resto; nuevos != 0;) {
      parte |= nuevos;
      std::uint32_t alcance = 0;
      for (std::uint32_t u = nuevos; u != 0; u &= u - 1) alcance |= unidos[std::countr_zero(u)];
      nuevos = alcance & resto & ~parte;
    }
    resto &= ~parte;
    Estado p = e;
    p.por_colorear = parte;
    p.usados = 0;
    const Veredicto r = busca(p);
    if (r != Veredicto::coloreable) return r;
    e.apartados = apartados_al_colorear;
  }
  apartados_al_colorear = e.apartados;
  return Veredicto::coloreable;
}

// After a colouring of the drawing less its newest node: every value goes,
// every node is back in the search, and its conflicts go too.
void BusquedaTrazada::sigue_con_el_ultimo() {
  retrocede(0, 0, apartados_ahora, t.n - 1, 0);
  PasoTraza& p = t.pasos.back();
  p.reinicio = p.entero = true;
  p.variable = 0;
  unidos = t.unidos;
  apartados_ahora = coloreados = 0;
  decisiones = 0;
  choques = {};
}

// Every value the search set goes, and every node it set aside after those
// set aside at the start (`raiz`) is back; the conflicts met stay.
void BusquedaTrazada::empieza_de_nuevo(std::uint32_t raiz) {
  retrocede(0, 0, apartados_ahora & ~raiz, nodo_de(orden.front()), color_de(orden.front()));
  t.pasos.back().reinicio = true;
  apartados_ahora = raiz;
  coloreados = 0;
  decisiones = 0;
}

// Turns of splits as Colorea's searches by saturation take them
// (completo.h), on `nodos`: at each turn the search begun at the turn
// before, then a new one from the conflicts that one had met by the end of
// its first turn. The one begun before goes on from where it stopped in
// Colorea; here it starts again from the top, from the conflicts it began
// with, and so makes again the splits it made before, then as many more.
// Until one decides, or the splits allowed run out.
Veredicto BusquedaTrazada::por_turnos(std::uint32_t nodos) {
  Estado e;
  e.por_colorear = nodos;
  e.con_color.fill(e.por_colorear);
  e.revisar = e.por_colorear;
  e.usados = 0;
  e.apartados = 0;
  aparta(e);
  const std::uint32_t raiz = apartados_ahora;
  std::vector<Choques> desde;  // per search begun, the conflicts it began with
  Choques ultimos{};           // the newest's, at the end of its first turn
  Veredicto r = Veredicto::sin_decidir;
  bool primera = true;
  for (int tramo = primer_tramo; r == Veredicto::sin_decidir; tramo *= crece_tramo) {
    desde.push_back(ultimos);
    const std::size_t nueva = desde.size() - 1;
    for (std::size_t busqueda = nueva == 0 ? 0 : nueva - 1;
         busqueda <= nueva && r == Veredicto::sin_decidir; busqueda++) {
      if (total_restante == 0) return r;
      if (!primera) empieza_de_nuevo(raiz);
      primera = false;
      choques = desde[busqueda];
      partes_restantes = std::min(tramo, total_restante);
      total_restante -= partes_restantes;
      r = por_partes(e);
      if (busqueda == nueva) ultimos = choques;
    }
  }
  if (r == Veredicto::coloreable) colorea_apartados(apartados_al_colorear);
  return r;
}

// As Colorea, the drawing less its newest node first, that node's pairs
// left out; where that takes four colours, every value goes and the whole
// drawing is searched afresh, from no conflicts.
Veredicto BusquedaTrazada::resuelve(std::int16_t* colores) {
  const int n = t.n;
  if (n >= antes_sin_el_ultimo) {
    paso(Clase::sin_el_ultimo).nodo = static_cast<std::int8_t>(n - 1);
    for (int i = 0; i < n; i++) unidos[i] &= ~bit(n - 1);
    unidos[n - 1] = 0;
    const Veredicto r = por_turnos(bit(n - 1) - 1);
    if (r != Veredicto::coloreable) return r;
    sigue_con_el_ultimo();
  }
  const Veredicto r = por_turnos(bit(n) - 1);
  if (r != Veredicto::coloreable) return r;
  for (int i = 0; i < n; i++) colores[i] = static_cast<std::int16_t>(color[i] + 1);
  return Veredicto::coloreable;
}

// A clause search with learning, as small as it can be: propagation by two
// watched literals per clause, the descent's rule for decisions, the first
// cut through one literal of the conflict's level, and a jump back to the
// level at which the clause learnt asserts.
class ClausulasTrazadas : Grabador {
 public:
  ClausulasTrazadas(Traza& t)
      : Grabador(t, Nivel::clausulas),
        matriz(static_cast<int>(t.clausulas.size())),
        cl(t.clausulas),
        vigilan(8 * t.n + 2) {
    for (int y = 0; y < matriz; y++) vigila(y);
  }
  bool resuelve(std::int16_t* colores);

 private:
  int matriz;                 // clauses of the matrix; learnt ones follow
  std::vector<Literales> cl;  // every clause, its two watched literals first
  // A clause watching a literal, and a literal of it that, true, lets the
  // clause be passed over without reading it.
  struct Vigia {
    int clausula;
    int bloqueo;
  };
  std::vector<std::vector<Vigia>> vigilan;  // per literal: the clauses watching it
  std::array<int, 4 * max_nodos> nivel_de{}, razon{};
  std::vector<std::size_t> inicio_nivel;  // where each decision's values start in `orden`
  std::size_t cabeza = 0;                 // values of `orden` propagated from

  std::size_t indice(int literal) const { return 2 * std::abs(literal) + (literal < 0); }
  bool falso(int literal) const { return !sin_valor(literal) && !cierto(literal); }
  void vigila(int y) {
    if (cl[y].size() < 2) return;
    vigilan[indice(cl[y][0])].push_back({y, cl[y][1]});
    vigilan[indice(cl[y][1])].push_back({y, cl[y][0]});
  }
  void asigna(int literal, Clase clase, int y) {
    const int v = std::abs(literal);
    nivel_de[v - 1] = static_cast<int>(inicio_nivel.size());
    razon[v - 1] = y;
    pon(v, literal > 0, clase, y + 1);
  }
  int propaga();
  Literales aprende(int y, int& salto);
  void guarda(const Literales& aprendida);
};

// The clause found false, or -1. A clause is looked at only when one of its
// two watched literals turns false, and then watches another if it can.
int ClausulasTrazadas::propaga() {
  for (; cabeza < orden.size(); cabeza++) {
    const int v = orden[cabeza];
    const int perdido = valor[v - 1] == 1 ? -v : v;
    std::vector<Vigia>& lista = vigilan[indice(perdido)];
    for (std::size_t k = 0; k < lista.size();) {
      if (cierto(lista[k].bloqueo)) {
        k++;
        continue;
      }
      const int y = lista[k].clausula;
      Literales& c = cl[y];
      if (c[0] == perdido) std::swap(c[0], c[1]);
      lista[k].bloqueo = c[0];
      if (cierto(c[0])) {
        k++;
        continue;
      }
      const auto otro = std::find_if(c.begin() + 2, c.end(), [&](int l) { return !falso(l); });
      if (otro != c.end()) {
        std::swap(c[1], *otro);
        vigilan[indice(c[1])].push_back({y, c[0]});
        lista[k] = lista.back();
        lista.pop_back();
        continue;
      }
      k++;
      if (!sin_valor(c[0])) return y;
      asigna(c[0], Clase::propaga, y);
    }
  }
  return -1;
}

// A learnt clause kept, watching its asserting literal and the one of the
// highest level after it, which is the last to be undone.
void ClausulasTrazadas::guarda(const Literales& aprendida) {
  t.clausulas.push_back(aprendida);
  Literales c = aprendida;
  if (c.size() > 2)
    std::swap(c[1], *std::max_element(c.begin() + 1, c.end(), [&](int a, int b) {
                return nivel_de[std::abs(a) - 1] < nivel_de[std::abs(b) - 1];
              }));
  cl.push_back(c);
  vigila(static_cast<int>(cl.size()) - 1);
}

// The learnt clause, its asserting literal first; `salto` the level it asserts at.
Literales ClausulasTrazadas::aprende(int y, int& salto) {
  std::array<bool, 4 * max_nodos> visto{};
  const int nivel = static_cast<int>(inicio_nivel.size());
  Literales aprendida{0};
  int pendientes = 0, p = 0;
  std::size_t k = orden.size();
  for (;;) {
    for (int q : t.clausulas[y]) {
      const int v = std::abs(q);
      if (v == p || visto[v - 1] || nivel_de[v - 1] == 0) continue;
      visto[v - 1] = true;
      if (nivel_de[v - 1] == nivel)
        pendientes++;
      else
        aprendida.push_back(static_cast<std::int16_t>(q));
    }
    while (!visto[orden[--k] - 1]) {
    }
    p = orden[k];
    visto[p - 1] = false;
    if (--pendientes == 0) break;
    y = razon[p - 1];
  }
  aprendida[0] = static_cast<std::int16_t>(valor[p - 1] == 1 ? -p : p);
  salto = 0;
  for (std::size_t i = 1; i < aprendida.size(); i++)
    salto = std::max(salto, nivel_de[std::abs(aprendida[i]) - 1]);
  return aprendida;
}

bool ClausulasTrazadas::resuelve(std::int16_t* colores) {
  const auto& c = t.clausulas;
  int activa = 0;
  for (;;) {
    if (const int y = propaga(); y >= 0) {
      PasoTraza& p = paso(Clase::conflicto);
      p.clausula = y + 1;
      p.nodo = static_cast<std::int8_t>(nodo_de(std::abs(c[y].back())));
      int salto = 0;
      Literales aprendida = inicio_nivel.empty() ? Literales{} : aprende(y, salto);
      guarda(aprendida);
      PasoTraza& a = paso(Clase::aprende);
      a.clausula = static_cast<std::int32_t>(t.clausulas.size());
      a.desde = static_cast<std::uint32_t>(t.datos.size());
      a.cuantos = static_cast<std::uint32_t>(aprendida.size());
      t.datos.insert(t.datos.end(), aprendida.begin(), aprendida.end());
      if (aprendida.empty()) return false;
      const int decidida = orden[inicio_nivel[salto]];
      retrocede(inicio_nivel[salto], salto, 0, nodo_de(decidida), color_de(decidida));
      inicio_nivel.resize(salto);
      activa = 0;
      cabeza = orden.size();
      asigna(aprendida[0], Clase::propaga, static_cast<int>(t.clausulas.size()) - 1);
      continue;
    }
    // Clauses before `activa` hold until a jump back: the scan goes on from there.
    while (activa < matriz &&
           std::any_of(c[activa].begin(), c[activa].end(), [&](int l) { return cierto(l); }))
      activa++;
    if (activa == matriz) break;
    const int l =
        *std::find_if(c[activa].begin(), c[activa].end(), [&](int l) { return sin_valor(l); });
    inicio_nivel.push_back(orden.size());
    asigna(std::abs(l), Clase::decide, -1);
  }
  for (int i = 0; i < t.n; i++) {
    colores[i] = 4;
    while (valor[variable_de(i, colores[i]) - 1] != 1) colores[i]--;
  }
  return true;
}

void termina(Traza& t, Nivel nivel, bool coloreable, const std::int16_t* colores) {
  PasoTraza p = t.pasos.empty() ? PasoTraza{} : t.pasos.back();
  p.nivel = nivel;
  p.nodo = -1;
  p.color = 0;
  p.variable = 0;
  p.clausula = p.mantiene = 0;
  p.valor = p.apartado = false;
  p.nodos = 0;
  p.desde = static_cast<std::uint32_t>(t.datos.size());
  p.cuantos = 0;
  p.satisfechas = p.acortadas = 0;
  if (coloreable) {
    p.clase = Clase::coloreo;
    p.cuantos = static_cast<std::uint32_t>(t.n);
    t.datos.insert(t.datos.end(), colores, colores + t.n);
    t.pasos.push_back(p);
    return;
  }
  p.clase = Clase::rechazo;
  t.pasos.push_back(p);
  if (nivel == Nivel::clausulas) return;
  p.clase = Clase::culpa;
  p.nodos = parte_critica(t.n, t.unidos);
  t.pasos.push_back(p);
}

// The search takes over from the descent as Colorea's does; Colorea's own
// outcome closes the trace, and where the traced search reached another
// colouring, or gave up, the trace says so.
void traza_colorea(Traza& t) {
  std::int8_t vector[4 * max_nodos];
  std::int16_t colores[max_nodos] = {};
  if (DescensoTrazado(t).resuelve(vector) || t.n == 0) {
    for (int i = 0; i < t.n; i++)
      for (int k = 1; k <= 4; k++)
        if (vector[4 * i + k - 1] == 1) colores[i] = static_cast<std::int16_t>(k);
    termina(t, Nivel::descenso, true, colores);
    return;
  }
  std::int16_t trazados[max_nodos] = {};
  const Veredicto trazado = BusquedaTrazada(t, max_partes_trazadas).resuelve(trazados);
  t.agotada = trazado == Veredicto::sin_decidir;
  const bool coloreable = cuatro_coloreable(t.n, t.unidos, colores);
  t.seguida = trazado == (coloreable ? Veredicto::coloreable : Veredicto::no_coloreable) &&
              (!coloreable || std::equal(colores, colores + t.n, trazados));
  termina(t, Nivel::busqueda, coloreable, colores);
}

const char* nombre(Nivel n) {
  switch (n) {
    case Nivel::descenso:
      return "descent";
    case Nivel::busqueda:
      return "search";
    default:
      return "clauses";
  }
}

const char* nombre(Clase c) {
  constexpr const char* nombres[] = {"propagate", "decide", "conflict",      "backtrack",
                                     "stuck",     "aside",  "learn",         "colouring",
                                     "refused",   "blame",  "without_newest"};
  return nombres[static_cast<int>(c)];
}

void lista(std::ostream& o, const char* clave, const std::int16_t* desde, std::uint32_t cuantos) {
  o << ",\"" << clave << "\":[";
  for (std::uint32_t k = 0; k < cuantos; k++) o << (k ? "," : "") << desde[k];
  o << "]";
}

void nodos(std::ostream& o, const char* clave, std::uint32_t conjunto) {
  o << ",\"" << clave << "\":[";
  for (bool primero = true; conjunto != 0; conjunto &= conjunto - 1, primero = false)
    o << (primero ? "" : ",") << std::countr_zero(conjunto) + 1;
  o << "]";
}

}  // namespace

Traza traza_de(const Dibujo& d, Nivel nivel) {
  Traza t;
  t.n = static_cast<int>(d.nodos.size());
  t.unidos = adyacencia_de(d);
  t.clausulas = clausulas_de(t.n, t.unidos);
  t.filas = static_cast<int>(t.clausulas.size());
  if (nivel != Nivel::clausulas) {
    traza_colorea(t);
    return t;
  }
  std::int16_t colores[max_nodos] = {};
  const bool coloreable = ClausulasTrazadas(t).resuelve(colores);
  termina(t, Nivel::clausulas, coloreable, colores);
  return t;
}

std::string traza_json(const Traza& t) {
  std::ostringstream o;
  for (std::size_t k = 0; k < t.pasos.size(); k++) {
    const PasoTraza& p = t.pasos[k];
    o << "{\"step\":" << k + 1 << ",\"level\":\"" << nombre(p.nivel) << "\",\"kind\":\""
      << nombre(p.clase) << "\"";
    if (p.variable != 0) o << ",\"variable\":" << p.variable;
    if (p.clase == Clase::propaga || p.clase == Clase::decide)
      o << ",\"value\":" << (p.valor ? "true" : "false");
    if (p.nodo >= 0) o << ",\"node\":" << p.nodo + 1;
    if (p.color != 0) o << ",\"colour\":" << int{p.color};
    if (p.clausula != 0) o << ",\"clause\":" << p.clausula;
    if (p.apartado) o << ",\"aside\":true";
    if (p.nivel == Nivel::descenso && (p.clase == Clase::propaga || p.clase == Clase::decide))
      o << ",\"satisfied\":" << p.satisfechas << ",\"shortened\":" << p.acortadas;
    const std::int16_t* datos = t.datos.data() + p.desde;
    switch (p.clase) {
      case Clase::retrocede:
        o << ",\"keep\":" << p.mantiene;
        if (p.reinicio) o << ",\"restart\":true";
        if (p.entero) o << ",\"whole\":true";
        lista(o, "undone", datos, p.cuantos);
        nodos(o, "back_in_search", p.nodos);
        break;
      case Clase::aprende:
        lista(o, "literals", datos, p.cuantos);
        break;
      case Clase::coloreo:
        lista(o, "colours", datos, p.cuantos);
        [[fallthrough]];
      case Clase::rechazo:
        o << ",\"traced\":" << (t.seguida ? "true" : "false");
        break;
      case Clase::culpa:
        nodos(o, "nodes", p.nodos);
        break;
      default:
        break;
    }
    o << ",\"decisions\":" << p.decisiones << ",\"propagations\":" << p.propagaciones
      << ",\"conflicts\":" << p.conflictos << ",\"backtracks\":" << p.retrocesos << "}\n";
  }
  return o.str();
}

void Recorrido::aplica(const Traza& t, const PasoTraza& p, EstadoTraza& e) {
  if (p.nivel != e.nivel) {
    e = EstadoTraza{};
    e.nivel = p.nivel;
  }
  const std::int16_t* datos = t.datos.data() + p.desde;
  switch (p.clase) {
    case Clase::propaga:
    case Clase::decide:
      e.valor[p.variable - 1] = p.valor ? 1 : 0;
      if (p.apartado) e.apartados &= ~bit(p.nodo);
      break;
    case Clase::retrocede:
      for (std::uint32_t k = 0; k < p.cuantos; k++) e.valor[datos[k] - 1] = -1;
      e.apartados &= ~p.nodos;
      break;
    case Clase::aparta:
      e.apartados |= bit(p.nodo);
      break;
    case Clase::coloreo:
      for (std::uint32_t k = 0; k < p.cuantos; k++)
        e.pintado[k] = static_cast<std::int8_t>(datos[k]);
      break;
    case Clase::culpa:
      e.parte = p.nodos;
      break;
    default:
      break;
  }
}

Recorrido::Recorrido(const Traza& t) : t(t) {
  EstadoTraza e;
  if (!t.pasos.empty()) e.nivel = t.pasos.front().nivel;
  marcas.push_back(e);
  for (std::size_t k = 0; k < t.pasos.size(); k++) {
    aplica(t, t.pasos[k], e);
    if ((k + 1) % cada == 0) marcas.push_back(e);
  }
}

EstadoTraza Recorrido::estado(int paso) const {
  EstadoTraza e = marcas[paso / cada];
  for (int k = paso / cada * cada; k < paso; k++) aplica(t, t.pasos[k], e);
  return e;
}
