// Why each piece is there, measured on the benchmark's families and the
// adversarial drawings:
// - The order by saturation with the symmetry of unused colours broken is
//   the classic exact colouring search; on 30 nodes it decides most drawings
//   in a few microseconds and the hard ones in a few hundred.
// - A node with more colours left than uncoloured neighbours can always be
//   coloured last, so it is set aside, and with it perhaps its neighbours:
//   the search then only ever splits on the part that constrains itself.
// - Among the nodes with as few colours open, the one with the most
//   neighbours still to colour, each conflict it was in counting a quarter
//   of one: after some refusals the search splits first where they lay.
//   A small part that needs five colours, hidden among nodes that colour
//   themselves easily, is then refuted on its own nodes, not again under
//   each colouring of the others (on the adversarial drawings the solve and
//   the part to blame split about a third less, the slowest whole Colorea
//   in a third of the time). A conflict counts three times for the node
//   left without a colour and the one coloured last, once for every other
//   node it rests on: on the 158 adversarial refused drawings the solve
//   50,984 -> 44,516 splits, the part 87,454 -> 75,014, the worst drawing
//   2,281 -> 2,132. Once for every node alone did better on them (1,542)
//   but ten minutes of the adversarial search found drawings it takes
//   4,900 splits on, 320 to 630 before, and 370 to 590 so.
// - Each connected part is searched on its own, so that a part with no
//   colouring is not refuted again under every colouring of the others.
// - The colours open are kept as one set of nodes per colour, so that a
//   colouring takes its colour from every neighbour in one step, and the
//   nodes left with none, one or two colours come out of a few operations
//   on the four sets, for all nodes at once.
// - Each refusal notes the nodes it rests on: a node left with no colour,
//   whoever took its colours, and whoever those were forced by. A split
//   whose node a refusal below does not rest on is refuted by that refusal
//   alone, so the search jumps back over it without trying its other
//   colours, and what is left of the whole refusal names a set of nodes that
//   needs five colours on its own, often far smaller than the drawing.
// A state is 44 bytes and copied down the stack of splits; nothing is undone.
#include "colouring/saturacion.h"

#include <array>
#include <bit>
#include <cassert>
#include <memory>

namespace {

constexpr std::uint8_t todos_los_colores = 0b1111;

// Who may still take each colour, and who is still to be coloured. A
// colouring takes its colour from all its neighbours in one step.
struct Estado {
  std::array<std::uint32_t, 4> con_color;  // per colour k + 1: the nodes it is open to
  std::uint32_t por_colorear;              // nodes the search must still colour
  std::uint32_t revisar;                   // nodes aparta must look at again
  std::array<std::uint32_t, 4> de_color;   // per colour k + 1: the nodes coloured with it
  std::uint8_t usados;                     // colours some node has
  std::array<std::int8_t, 4> de_pista;     // the colour each colour of the hint became, or -1
  std::int8_t apartados;                   // nodes set aside: apartado[0 .. apartados)
};

// The lowest node of a set that is not empty.
int menor(std::uint32_t x) {
  assert(x != 0);
  return __builtin_ctz(x);
}

// A node index no graph has, with the empty reason.
constexpr int ninguno = 31;
static_assert(ninguno >= max_nodos);

// The lowest node of x, or ninguno where x is empty.
int menor_o_ninguno(std::uint32_t x) {
  return __builtin_ctz(x | std::uint32_t{1} << ninguno);
}

// The colours open to v, bit k for colour k + 1.
std::uint8_t libres(const Estado& e, int v) {
  return static_cast<std::uint8_t>((e.con_color[0] >> v & 1) | (e.con_color[1] >> v & 1) << 1 |
                                   (e.con_color[2] >> v & 1) << 2 | (e.con_color[3] >> v & 1) << 3);
}

// The colour open to v, when no other is.
int unico_libre(const Estado& e, int v) {
  return static_cast<int>((e.con_color[1] >> v & 1) + 2 * (e.con_color[2] >> v & 1) +
                          3 * (e.con_color[3] >> v & 1));
}

// The nodes with at least one, two, three and four colours open, counted across
// the four sets at once.
struct Cuentas {
  std::uint32_t alguno, dos, tres, cuatro;
};

std::uint32_t con_alguno(const Estado& e) {
  const auto [a, b, c, d] = e.con_color;
  return a | b | c | d;
}

std::uint32_t con_dos(const Estado& e) {
  const auto [a, b, c, d] = e.con_color;
  return (a & b) | (c & d) | ((a | b) & (c | d));
}

Cuentas cuenta(const Estado& e) {
  const auto [a, b, c, d] = e.con_color;
  return {con_alguno(e), con_dos(e), (a & b & (c | d)) | (c & d & (a | b)), a & b & c & d};
}

// A split under way: the state it splits, its node and the colours still to try.
struct Marco {
  Estado e;
  std::int8_t v;
  std::uint8_t opciones;  // colours not tried yet, bit k for colour k + 1
  std::int8_t primero;    // the hint's colour, to try before the others, or -1
  std::int8_t sugerido;   // the hint's own colour for v, or -1
  std::uint32_t razon;    // the nodes the refusals of the colours tried rest on
  std::size_t inicio;     // where its split starts in the tree
  std::size_t prueba;     // where the colour being tried starts in the tree
};

}  // namespace

// The search with its recursion kept as a stack of splits, so that it can
// stop when its splits run out and go on from there when given more.
class SaturacionPorTramos::Motor {
 public:
  Motor(int n, const Adyacencia& unidos, const std::int16_t* pista, std::vector<PasoArbol>* arbol,
        const Choques* desde = nullptr);
  Veredicto avanza(int max_partes, std::int16_t* colores, std::uint32_t* nucleo);
  const Choques& conflictos() const { return choques; }

 private:
  const Adyacencia& unidos;
  int n;
  int partes_restantes = 0;                       // splits the search may still make
  const std::int16_t* pista;                      // a colour 1 to 4 to try first per node, or null
  std::vector<PasoArbol>* arbol;                  // the tree of a refusal, when asked for
  std::array<std::int8_t, max_nodos> color{};     // colour 0..3 of each coloured node
  std::array<std::int8_t, max_nodos> apartado{};  // nodes set aside, in that order
  std::int8_t apartados_al_colorear = 0;          // nodes set aside once all are coloured
  // Per coloured node: the nodes its colour rests on, itself and, where it
  // was left one colour, those that took the others from it, and so on.
  std::array<std::uint32_t, ninguno + 1> razon{};
  std::uint32_t refutados = 0;  // the nodes a part's refusal rests on
  Choques choques{};

  // Where the search stands between calls.
  Estado base;                            // the parts not searched yet start from here
  std::uint32_t resto = 0;                // the nodes of those parts
  bool en_parte = false;                  // a part's search is under way
  std::size_t inicio = 0;                 // where its tree starts
  std::array<Marco, max_nodos + 1> pila;  // its splits under way, pila[0 .. alto)
  int alto = 0;
  Estado pendiente;  // a state to split next, when hay_pendiente
  bool hay_pendiente = false;
  Veredicto final = Veredicto::sin_decidir;

  void anota(PasoArbol::Tipo tipo, int nodo, int c) {
    if (arbol != nullptr)
      arbol->push_back({tipo, static_cast<std::int8_t>(nodo), static_cast<std::int8_t>(c + 1)});
  }
  std::size_t pasos() const { return arbol == nullptr ? 0 : arbol->size(); }
  std::uint32_t sin_colores(const Estado& e, int v) const;
  bool recibe(std::uint32_t r);
  bool colorea(Estado& e, int v, int c);
  void quita(Estado& e, int v);
  void aparta(Estado& e);
  int elige(const Estado& e) const;
  void parte_en(const Estado& e);
  Veredicto busca();
  void colorea_apartados(std::int16_t* colores);
};

using Saturacion = SaturacionPorTramos::Motor;

// Why v, not coloured yet, has none of the colours it lacks: for each, the
// reason of its lowest neighbour coloured with it. A colour it still has no
// neighbour has, and reads the empty reason of no node; so the four loads
// go at once, with no loop over the colours (a whole Colorea on the
// slowest adversarial drawing, 6 % fewer instructions).
std::uint32_t Saturacion::sin_colores(const Estado& e, int v) const {
  const std::uint32_t u = unidos[v];
  return razon[menor_o_ninguno(u & e.de_color[0])] | razon[menor_o_ninguno(u & e.de_color[1])] |
         razon[menor_o_ninguno(u & e.de_color[2])] | razon[menor_o_ninguno(u & e.de_color[3])];
}

// Colours v with c and takes c from its neighbours; a node left with one
// colour takes it the same way, resting on whoever took the others. False
// when a node is left with none; then `refutados` holds the nodes that rests on.
bool Saturacion::colorea(Estado& e, int v, int c) {
  razon[v] = std::uint32_t{1} << v;
  for (;;) {
    quita(e, v);
    e.usados |= static_cast<std::uint8_t>(1 << c);
    e.de_color[c] |= std::uint32_t{1} << v;
    color[v] = static_cast<std::int8_t>(c);
    e.con_color[c] &= ~unidos[v];
    // Only the nodes left with none or one colour matter here.
    const std::uint32_t vacios = e.por_colorear & ~con_alguno(e);
    if (vacios != 0) {
      const int w = menor(vacios);
      refutados = (std::uint32_t{1} << w) | sin_colores(e, w);
      for (std::uint32_t u = refutados; u != 0; u &= u - 1) choques[menor(u)]++;
      choques[w] += 2;
      choques[v] += 2;
      return false;
    }
    const std::uint32_t forzados = e.por_colorear & ~con_dos(e);
    if (forzados == 0) return true;
    v = menor(forzados);
    c = unico_libre(e, v);
    // A colour new to the part, taken by a forced node, stands for its
    // hint's colour from now on, as a split's does: so a hint that colours
    // the graph meets no conflict.
    if ((e.usados >> c & 1) == 0 && pista != nullptr && pista[v] >= 1 &&
        e.de_pista[pista[v] - 1] < 0)
      e.de_pista[pista[v] - 1] = static_cast<std::int8_t>(c);
    razon[v] = (std::uint32_t{1} << v) | sin_colores(e, v);
  }
}

// Out of por_colorear: its neighbours there have one fewer, and may now be
// set aside.
void Saturacion::quita(Estado& e, int v) {
  e.por_colorear &= ~(std::uint32_t{1} << v);
  e.revisar |= unidos[v] & e.por_colorear;
}

// Sets aside, until none is left, every node with more colours open than
// neighbours still to colour: whatever they take, one colour stays for it.
// Only a node whose neighbours went can have come to that. Setting nodes
// aside takes no colour, so the counts of colours open hold throughout: a
// node with m neighbours to colour goes when it is among those with more
// than m open, and one with four or more never does.
void Saturacion::aparta(Estado& e) {
  const Cuentas k = cuenta(e);
  const std::array<std::uint32_t, 4> mas_de = {k.alguno, k.dos, k.tres, k.cuatro};
  while ((e.revisar &= e.por_colorear) != 0) {
    const int w = menor(e.revisar);
    e.revisar &= e.revisar - 1;
    const int m = cuantos_nodos(unidos[w] & e.por_colorear);
    if (m < 4 && (mas_de[m] >> w & 1)) {
      quita(e, w);
      apartado[e.apartados++] = static_cast<std::int8_t>(w);
    }
  }
}

// The fewest colours open, then the most neighbours still to colour, four
// to each conflict it was in, then the lowest index.
int Saturacion::elige(const Estado& e) const {
  const Cuentas k = cuenta(e);
  std::uint32_t menos = e.por_colorear & ~k.tres;
  if (menos == 0) menos = e.por_colorear & ~k.cuatro;
  if (menos == 0) menos = e.por_colorear;
  int mejor = -1, mejor_grado = -1;
  for (; menos != 0; menos &= menos - 1) {
    const int v = menor(menos);
    const int grado = 4 * cuantos_nodos(unidos[v] & e.por_colorear) + choques[v];
    if (grado > mejor_grado) mejor = v, mejor_grado = grado;
  }
  return mejor;
}

// A split on e: the node chosen, the colours to try there.
void Saturacion::parte_en(const Estado& e) {
  Marco& m = pila[alto++];
  m.e = e;
  m.v = static_cast<std::int8_t>(elige(e));
  m.razon = 0;
  m.inicio = pasos();
  anota(PasoArbol::Tipo::parte, m.v, -1);
  // The unused colours are interchangeable: only the lowest of them is tried.
  std::uint8_t opciones = libres(e, m.v);
  const std::uint8_t nuevos = opciones & static_cast<std::uint8_t>(~e.usados);
  if (nuevos != 0) opciones = (opciones & e.usados) | (nuevos & -nuevos);
  m.opciones = opciones;
  // The hint's colour first, as the colours it has met so far were renamed.
  m.sugerido = static_cast<std::int8_t>(pista == nullptr || pista[m.v] < 1 ? -1 : pista[m.v] - 1);
  m.primero = -1;
  if (m.sugerido >= 0) {
    const int primero =
        e.de_pista[m.sugerido] >= 0 ? e.de_pista[m.sugerido] : std::countr_zero(nuevos);
    if (primero <= 3 && (opciones >> primero & 1)) m.primero = static_cast<std::int8_t>(primero);
  }
}

// The refusal of the colour the newest split is trying, resting on the
// nodes r. Where its node is not among them, the refusal holds whatever that
// node's colour: the split is dropped, its tree replaced by the one below
// the colour, and the refusal goes up to the split before (a jump back over
// the colours it had left). True when no split is left: the part is refuted.
bool Saturacion::recibe(std::uint32_t r) {
  for (; alto > 0; alto--) {
    Marco& m = pila[alto - 1];
    if (r >> m.v & 1) {
      m.razon |= r;
      return false;
    }
    if (arbol != nullptr)
      arbol->erase(arbol->begin() + static_cast<std::ptrdiff_t>(m.inicio),
                   arbol->begin() + static_cast<std::ptrdiff_t>(m.prueba) + 1);
  }
  refutados = r;
  return true;
}

// Depth first from `pendiente` and the splits under way, until the part is
// coloured, refuted, or the splits run out with a state still to split.
Veredicto Saturacion::busca() {
  for (;;) {
    if (hay_pendiente) {
      if (pendiente.por_colorear == 0) {
        apartados_al_colorear = pendiente.apartados;
        return Veredicto::coloreable;
      }
      if (partes_restantes <= 0) return Veredicto::sin_decidir;
      partes_restantes--;
      hay_pendiente = false;
      parte_en(pendiente);
    }
    Marco& m = pila[alto - 1];
    if (m.opciones == 0) {
      // Every colour tried is refuted; each colour not tried was taken by a
      // neighbour, or is new and a renaming of the new one tried.
      anota(PasoArbol::Tipo::fin, m.v, -1);
      const std::uint32_t r = m.razon | (std::uint32_t{1} << m.v) | sin_colores(m.e, m.v);
      alto--;
      if (recibe(r)) return Veredicto::no_coloreable;
      continue;
    }
    const int c = m.primero >= 0 ? m.primero : menor(m.opciones);
    m.opciones &= static_cast<std::uint8_t>(~(1 << c));
    m.prueba = pasos();
    anota(PasoArbol::Tipo::prueba, m.v, c);
    pendiente = m.e;
    if (c == m.primero) pendiente.de_pista[m.sugerido] = static_cast<std::int8_t>(c);
    m.primero = -1;
    if (!colorea(pendiente, m.v, c)) {
      if (recibe(refutados)) return Veredicto::no_coloreable;
      continue;
    }
    aparta(pendiente);
    hay_pendiente = true;
  }
}

namespace {

// The nodes joined, through joined nodes, to the lowest of `entre`.
std::uint32_t parte_conexa(std::uint32_t entre, const Adyacencia& unidos) {
  std::uint32_t parte = 0;
  for (std::uint32_t nuevos = entre & -entre; nuevos != 0;) {
    parte |= nuevos;
    std::uint32_t alcance = 0;
    for (std::uint32_t u = nuevos; u != 0; u &= u - 1) alcance |= unidos[std::countr_zero(u)];
    nuevos = alcance & entre & ~parte;
  }
  return parte;
}

}  // namespace

Saturacion::Motor(int n, const Adyacencia& unidos, const std::int16_t* pista,
                  std::vector<PasoArbol>* arbol, const Choques* desde)
    : unidos(unidos), n(n), pista(pista), arbol(arbol) {
  if (desde != nullptr) choques = *desde;
  Estado& e = base;
  e.por_colorear = n == 32 ? ~0u : (std::uint32_t{1} << n) - 1;
  e.con_color.fill(e.por_colorear);
  e.revisar = e.por_colorear;
  e.de_color.fill(0);
  e.usados = 0;
  e.de_pista.fill(-1);
  e.apartados = 0;
  aparta(e);
  resto = e.por_colorear;
}

// Part by part; the colours of one part are no concern of another's, so
// each starts with every colour unused and, on a refusal, with no split
// above its tree.
Veredicto Saturacion::avanza(int max_partes, std::int16_t* colores, std::uint32_t* nucleo) {
  partes_restantes = max_partes;
  while (final == Veredicto::sin_decidir) {
    if (!en_parte && resto == 0) {
      final = Veredicto::coloreable;
      break;
    }
    if (!en_parte) {
      const std::uint32_t parte = parte_conexa(resto, unidos);
      resto &= ~parte;
      pendiente = base;
      pendiente.por_colorear = parte;
      pendiente.usados = 0;
      pendiente.de_pista.fill(-1);
      hay_pendiente = true;
      alto = 0;
      inicio = pasos();
      en_parte = true;
    }
    const Veredicto r = busca();
    if (r == Veredicto::sin_decidir) return r;
    en_parte = false;
    if (r == Veredicto::no_coloreable) final = r;
    if (r == Veredicto::coloreable) {
      if (arbol != nullptr) arbol->resize(inicio);
      base.apartados = apartados_al_colorear;  // the next part notes its own after these
    }
  }
  if (final == Veredicto::no_coloreable && nucleo != nullptr) *nucleo = refutados;
  if (final == Veredicto::coloreable) colorea_apartados(colores);
  return final;
}

// The nodes set aside, the last first: each was set aside with more
// colours open than neighbours that could still take one.
void Saturacion::colorea_apartados(std::int16_t* colores) {
  std::uint32_t coloreados = (n == 32 ? ~0u : (std::uint32_t{1} << n) - 1);
  for (int k = 0; k < base.apartados; k++) coloreados &= ~(std::uint32_t{1} << apartado[k]);
  for (int k = base.apartados - 1; k >= 0; k--) {
    const int w = apartado[k];
    std::uint8_t tomados = 0;
    for (std::uint32_t u = unidos[w] & coloreados; u != 0; u &= u - 1)
      tomados |= static_cast<std::uint8_t>(1 << color[std::countr_zero(u)]);
    assert(tomados != todos_los_colores);
    color[w] = static_cast<std::int8_t>(std::countr_one(tomados));
    // Better, where it is open, the colour of a node the hint gives w's colour.
    for (std::uint32_t u = coloreados; pista != nullptr && pista[w] >= 1 && u != 0; u &= u - 1) {
      const int x = std::countr_zero(u);
      if (pista[x] == pista[w] && (tomados >> color[x] & 1) == 0) {
        color[w] = color[x];
        break;
      }
    }
    coloreados |= std::uint32_t{1} << w;
  }
  for (int i = 0; i < n; i++) colores[i] = static_cast<std::int16_t>(color[i] + 1);
}

SaturacionPorTramos::SaturacionPorTramos(int n, const Adyacencia& unidos, const std::int16_t* pista,
                                         std::vector<PasoArbol>* arbol, const Choques* choques)
    : motor(std::make_unique<Motor>(n, unidos, pista, arbol, choques)) {}

const Choques& SaturacionPorTramos::choques() const {
  return motor->conflictos();
}

SaturacionPorTramos::~SaturacionPorTramos() = default;

Veredicto SaturacionPorTramos::avanza(int max_partes, std::int16_t* colores,
                                      std::uint32_t* nucleo) {
  return motor->avanza(max_partes, colores, nucleo);
}

Veredicto colorea_por_saturacion(int n, const Adyacencia& unidos, int max_partes,
                                 const std::int16_t* pista, std::int16_t* colores,
                                 std::vector<PasoArbol>* arbol, std::uint32_t* nucleo) {
  return Saturacion(n, unidos, pista, arbol).avanza(max_partes, colores, nucleo);
}
