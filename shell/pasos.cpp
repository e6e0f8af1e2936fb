/*
 * Replays a solver's trace over a drawing, one key at a time. vista_pasos holds the loop: it saves
 * the screen, turns keys into a step number and has dibuja_paso paint that step whole, so any step
 * can follow any other. For each picture the state comes from Recorrido, the marks from resalte_de
 * and the two lines of words from texto, which joins que_es (what happened) and por_que (why).
 * Steps count from 1, step paso being pasos[paso - 1], and 0 is the start; clause numbers also
 * count from 1, but node indices from 0.
 */
#include "shell/pasos.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/runtime.h"
#include "shell_base/interfaz.h"
#include "shell_base/raton.h"

namespace {

constexpr int area_x0 = 1, area_y0 = 27, area_x1 = 639, area_y1 = 348;
constexpr int linea_1 = 329, linea_2 = 339;  // the step's two lines, in the area
constexpr int pie_1 = 455, pie_2 = 466;      // counts and keys, in the panel's foot
// In the default font of 8 pixels a letter, 78 letters from x = 8 end at 632, inside the area.
constexpr std::size_t max_letras = 78;
constexpr std::int16_t arista = 8;    // dark grey: a pair as the engine reads it
constexpr std::int16_t resalte = 5;   // magenta: what the step reads
constexpr std::int16_t rojo = 4;      // a conflict, the part to blame
constexpr std::int16_t apartado = 7;  // light grey: a node set aside
constexpr int radio = 17;

// Colours are numbered 1 to 4, and the same numbers serve as drawing colours for discs and
// squares; entry 0 keeps a step without a colour from naming one.
constexpr const char* nombre_color[] = {"", "azul", "verde", "cian", "rojo"};

constexpr int tecla_atras = 8, tecla_izquierda = 2, tecla_esc = 27;

std::string nodo(int i) {
  return "nodo " + std::to_string(i + 1);
}

// A variable is 4 * node + colour, the node from 0 and the colour from 1. For 7, (7 - 1) / 4 + 1 =
// 2 and (7 - 1) % 4 + 1 = 3, so it reads "2 cian", and -7 reads "2 no cian".
std::string literal(int l) {
  const int v = std::abs(l);
  return std::to_string((v - 1) / 4 + 1) + (l < 0 ? " no " : " ") + nombre_color[(v - 1) % 4 + 1];
}

// What clause c says, in nodes and colours.
std::string dice(const Traza& t, int c) {
  const std::vector<std::int16_t>& l = t.clausulas[c - 1];
  const std::string n = "clausula " + std::to_string(c);
  // The clause number alone tells its meaning, so these tests must follow the order in which the
  // clauses are laid out. With n = 3, clauses 1 to 3 give each node a colour, 4 to 6 forbid all
  // four (5 is about "nodo 2"), those up to filas are about pairs, and later ones are learnt.
  if (c <= t.n) return n + ": " + nodo(c - 1) + " tiene algun color";
  if (c <= 2 * t.n) return n + ": " + nodo(c - 1 - t.n) + " no tiene los cuatro";
  // Both literals are negative here, hence the minus signs: -3 and -7 give nodes 1 and 2 and the
  // shared colour 3, "cian".
  if (c <= t.filas)
    return n + ": nodos " + std::to_string((-l[0] - 1) / 4 + 1) + " y " +
           std::to_string((-l[1] - 1) / 4 + 1) + " no ambos " + nombre_color[(-l[0] - 1) % 4 + 1];
  std::string s = "aprendida " + std::to_string(c) + ":";
  for (std::size_t k = 0; k < l.size(); k++) s += (k ? " o " : " ") + literal(l[k]);
  return l.empty() ? s + " vacia" : s;
}

// The nodes of clause c.
std::uint32_t nodos_de(const Traza& t, int c) {
  // One bit per node, bit i for node i, so the masks hold 32 nodes at most; the sign of a literal
  // does not matter.
  std::uint32_t r = 0;
  for (int l : t.clausulas[c - 1]) r |= std::uint32_t{1} << ((std::abs(l) - 1) / 4);
  return r;
}

// A backtrack that a conflict brought on.
bool tras_conflicto(const Traza& t, int paso) {
  // The first step has none before it, so paso must be at least 2 before pasos[paso - 2] is read.
  return paso >= 2 && t.pasos[paso - 1].clase == Clase::retrocede &&
         t.pasos[paso - 2].clase == Clase::conflicto;
}

std::string que_es(const PasoTraza& p) {
  const std::string color = nombre_color[p.color];
  switch (p.clase) {
    case Clase::decide:
      return (p.apartado ? "Al final: " : "Decision: ") + nodo(p.nodo) + " = " + color;
    case Clase::propaga:
      return "Propagacion: " + nodo(p.nodo) + (p.valor ? " = " : " no puede ser ") + color;
    case Clase::conflicto:
      return p.nivel == Nivel::busqueda
                 ? "Conflicto: " + nodo(p.nodo) + " sin colores"
                 : "Conflicto: clausula " + std::to_string(p.clausula) + " falsa";
    case Clase::retrocede:
      if (p.entero) return "Ahora el dibujo entero, con " + nodo(p.nodo);
      if (p.reinicio) return "Empieza de nuevo desde la primera decision";
      return "Retroceso: " + nodo(p.nodo) + " deja " + color;
    case Clase::atasco:
      return "La primera pasada se detiene: clausula " + std::to_string(p.clausula) + " vacia";
    case Clase::aparta:
      return "Apartado: " + nodo(p.nodo) + ", se colorea al final";
    case Clase::aprende:
      return "Aprende la clausula " + std::to_string(p.clausula);
    case Clase::coloreo:
      return "Coloreado con 4 colores";
    case Clase::rechazo:
      return "No se puede colorear con 4 colores";
    case Clase::culpa:
      return "La parte culpable, en rojo";
    case Clase::sin_el_ultimo:
      return "Primero el dibujo sin " + nodo(p.nodo) + ", el ultimo";
  }
  return "";
}

// What a value of the first descent does to the open clauses.
std::string sustitucion(const PasoTraza& p) {
  return ": " + std::to_string(p.satisfechas) + " satisfechas, " + std::to_string(p.acortadas) +
         " acortadas";
}

std::string por_que(const Traza& t, int paso) {
  const PasoTraza& p = t.pasos[paso - 1];
  // Decisions and propagations of the first descent are answered before the switch, because their
  // reason also tells how many clauses the value satisfied and shortened.
  if (p.nivel == Nivel::descenso && p.clase == Clase::decide)
    return "literal libre de la primera clausula abierta" + sustitucion(p);
  if (p.nivel == Nivel::descenso && p.clase == Clase::propaga)
    return dice(t, p.clausula) + sustitucion(p);
  switch (p.clase) {
    case Clase::decide:
      if (p.apartado) return "su color libre mas bajo";
      if (p.nivel == Nivel::busqueda) return "el nodo con menos colores libres";
      return "la primera literal libre de la primera clausula abierta";
    case Clase::propaga:
    case Clase::conflicto:
    case Clase::atasco:
    case Clase::aprende:
      return dice(t, p.clausula);
    case Clase::retrocede:
      if (p.entero)
        return "sin el bastan 4 colores; se deshacen " + std::to_string(p.cuantos) +
               " valores y los conflictos vistos";
      if (p.reinicio)
        return "se deshacen " + std::to_string(p.cuantos) +
               " valores; los conflictos vistos guian el orden";
      // The std::string is needed: two character pointers cannot be joined with +.
      return std::string(tras_conflicto(t, paso) ? "tras el conflicto: " : "") + "se deshacen " +
             std::to_string(p.cuantos) + " valores";
    case Clase::aparta:
      return "tiene mas colores libres que vecinos por colorear";
    case Clase::coloreo:
      // The final colours shown are Colorea's in all three cases; the words tell whether the
      // traced search agreed, gave up or reached another colouring.
      if (t.seguida) return "cada nodo en el color que pinta Colorea";
      return t.agotada ? "el de Colorea: la busqueda trazada se rinde"
                       : "el de Colorea: la busqueda trazada llega a otro";
    case Clase::rechazo:
      if (t.seguida) return "no queda color que probar";
      return t.agotada ? "lo dice Colorea: la busqueda trazada se rinde" : "lo dice Colorea";
    case Clase::culpa:
      return "sin uno cualquiera de sus nodos bastan 4 colores";
    case Clase::sin_el_ultimo:
      return "si sin el no bastan 4 colores, con el tampoco";
  }
  return "";
}

// The text of step `paso`, 0 being the start.
std::pair<std::string, std::string> texto(const Traza& t, int paso) {
  std::string a = "Paso " + std::to_string(paso) + " de " + std::to_string(t.pasos.size()) + " - ";
  std::string b;
  if (paso == 0) {
    a += "Inicio: todos los colores libres";
    // The level is read off the first step; an empty trace has none and is announced as level 1.
    b = t.pasos.empty() || t.pasos.front().nivel != Nivel::clausulas
            ? "Nivel 1: lo que hace Colorea"
            : "Nivel 3: busqueda de clausulas con aprendizaje";
  } else {
    a += que_es(t.pasos[paso - 1]);
    b = por_que(t, paso);
  }
  // The min makes this a cut only: resize to 78 would pad a shorter text with null characters.
  a.resize(std::min(a.size(), max_letras));
  b.resize(std::min(b.size(), max_letras));
  return {a, b};
}

// What to set off on the drawing for one step.
struct Resalte {
  std::uint32_t nodos = 0;     // rings in magenta
  std::uint32_t rojos = 0;     // rings in red: a conflict's nodes
  std::uint32_t clausula = 0;  // the nodes of the clause read: pairs among them in magenta
  bool falsa = false;          // the clause read is false: its pairs in red
};

Resalte resalte_de(const Traza& t, int paso) {
  Resalte r;
  if (paso == 0) return r;
  const PasoTraza& p = t.pasos[paso - 1];
  // A negative node or a clause of 0 means the step has none.
  if (p.nodo >= 0) r.nodos |= std::uint32_t{1} << p.nodo;
  if (p.clausula > 0) r.clausula = nodos_de(t, p.clausula);
  if (p.clase == Clase::aprende || p.clase == Clase::propaga) r.nodos |= r.clausula;
  r.falsa = p.clase == Clase::conflicto || p.clase == Clase::atasco;
  // For a false clause red replaces magenta, so the step's own node loses its magenta ring.
  if (r.falsa) r.rojos = r.clausula, r.nodos = 0;
  // The backtrack keeps the nodes of the conflict just before it ringed in red, so the cause stays
  // in sight while its own node is marked.
  if (tras_conflicto(t, paso)) r.rojos = nodos_de(t, t.pasos[paso - 2].clausula);
  return r;
}

bool unidos(const Traza& t, int i, int j) {
  return (t.unidos[i] >> j & 1) != 0;
}

void aristas(const Dibujo& d, const Traza& t, const Resalte& r, std::uint32_t parte) {
  for (int i = 0; i < t.n; i++)
    for (int j = i + 1; j < t.n; j++) {
      if (!unidos(t, i, j)) continue;
      const bool leida = (r.clausula >> i & 1) && (r.clausula >> j & 1);
      const bool culpa = (parte >> i & 1) && (parte >> j & 1);
      // Red wins over magenta and magenta over grey: a pair inside the part to blame is red
      // whatever the step reads.
      setcolor(culpa || (leida && r.falsa) ? rojo : leida ? resalte : arista);
      const Punto a = d.nodos[i].centro, b = d.nodos[j].centro;
      line(a.x, a.y, b.x, b.y);
      // What the step reads, two pixels wide: beside a steep line, under a flat one.
      const bool empinada = std::abs(b.y - a.y) > std::abs(b.x - a.x);
      if (leida) line(a.x + empinada, a.y + !empinada, b.x + empinada, b.y + !empinada);
    }
}

// The colour a node shows as a disc: Colorea's once painted, else the
// highest colour set true, else none.
int disco(const EstadoTraza& e, int i) {
  if (e.pintado[i] != 0) return e.pintado[i];
  // Each node has four cells in valor: for i = 1, colour 3 is cell 4 * 1 + 3 - 1 = 6, the one
  // literal 7 stands for.
  for (int k = 4; k >= 1; k--)
    if (e.valor[4 * i + k - 1] == 1) return k;
  return 0;
}

void nodo_dibujado(const Dibujo& d, const EstadoTraza& e, const Resalte& r, int i) {
  const int x = d.nodos[i].centro.x, y = d.nodos[i].centro.y;
  const int color = disco(e, i);
  const bool aparte = (e.apartados >> i & 1) != 0;
  setfillstyle(1, color == 0 ? 15 : color);
  setcolor((e.parte >> i & 1) ? rojo : aparte ? apartado : 0);
  fillellipse(x, y, radio, radio);
  if (color == 0)
    for (int k = 1; k <= 4; k++)
      if (e.valor[4 * i + k - 1] != 0) {
        // No colour is true here, so a cell other than 0 is a colour still open. The squares run
        // from x - 13 for colour 1 to x + 12 for colour 4, inside the disc of radius 17.
        setfillstyle(1, k);
        bar(x - 13 + 7 * (k - 1), y + 5, x - 9 + 7 * (k - 1), y + 9);
      }
  setcolor(aparte ? 8 : 0);
  char etiqueta[7];
  outtextxy(x - 7, y - 5, itoa(i + 1, etiqueta, 10));
  // The rings, of radius 20 and 21, lie clear of the disc; a node in both masks gets the red one.
  if ((r.nodos | r.rojos) >> i & 1) {
    setcolor((r.rojos >> i & 1) ? rojo : resalte);
    circle(x, y, radio + 3);
    circle(x, y, radio + 4);
  }
}

void pie(const Traza& t, int paso) {
  setfillstyle(1, 7);
  bar(3, pie_1 - 2, 636, pie_2 + 9);
  const PasoTraza p = paso == 0 ? PasoTraza{} : t.pasos[paso - 1];
  const std::string cuentas = "Decisiones " + std::to_string(p.decisiones) + "  Propagaciones " +
                              std::to_string(p.propagaciones) + "  Conflictos " +
                              std::to_string(p.conflictos) + "  Retrocesos " +
                              std::to_string(p.retrocesos);
  setcolor(0);
  outtextxy(8, pie_1, cuentas.c_str());
  setcolor(8);
  outtextxy(8, pie_2, "Espacio/Retroceso paso  i/f inicio/fin  d decision  a solo  1/3 nivel  Esc");
}

// Each level's trace, made the first time it is asked for.
class Niveles {
 public:
  // Only a reference to the drawing is kept, so the drawing must outlive this object.
  explicit Niveles(const Dibujo& d) : d(d) {}
  // Must be called before t() or r(), which read through pointers that are null until then. Index
  // 0 is the descent (key 1) and 1 the clause search (key 3); coming back to a level reuses its
  // trace.
  void elige(int nivel) {
    actual = nivel;
    if (traza[nivel]) return;
    traza[nivel] =
        std::make_unique<Traza>(traza_de(d, nivel == 0 ? Nivel::descenso : Nivel::clausulas));
    recorrido[nivel] = std::make_unique<Recorrido>(*traza[nivel]);
  }
  const Traza& t() const { return *traza[actual]; }
  const Recorrido& r() const { return *recorrido[actual]; }

 private:
  const Dibujo& d;
  std::unique_ptr<Traza> traza[2];
  std::unique_ptr<Recorrido> recorrido[2];
  int actual = 0;
};

int siguiente_decision(const Traza& t, int paso) {
  const int n = static_cast<int>(t.pasos.size());
  // The search starts after the current step, so repeated presses move on: with decisions at steps
  // 2 and 5, step 2 leads to 5, and step 5 to the last step.
  for (int k = paso + 1; k <= n; k++)
    if (t.pasos[k - 1].clase == Clase::decide) return k;
  return n;
}

// A step every half second to the last, until a key: false when it is Esc.
bool juega(const Dibujo& d, const Niveles& niveles, int& paso, const platform::SavedScreen& fondo) {
  while (paso < static_cast<int>(niveles.t().pasos.size())) {
    delay(500);
    // The key that stops the run is consumed here and does nothing else; paso is a reference, so
    // the view goes on from the step reached.
    if (kbhit()) return getch() != tecla_esc;
    dibuja_paso(d, niveles.t(), niveles.r(), ++paso, fondo);
  }
  return true;
}

}  // namespace

void dibuja_paso(const Dibujo& d, const Traza& t, const Recorrido& r, int paso,
                 const platform::SavedScreen& fondo) {
  const EstadoTraza e = r.estado(paso);
  const Resalte resaltado = resalte_de(t, paso);
  hidemousepointer();
  pintaAT(area_x0, area_y0, area_x1, area_y1);
  // Edges go first so that the discs cover their ends.
  aristas(d, t, resaltado, e.parte);
  for (int i = 0; i < t.n; i++) nodo_dibujado(d, e, resaltado, i);
  // Nodes near the border may spill over it, and this puts the surroundings back. The text strip
  // comes later so that no node covers it, and pie must come later too: the foot lies outside the
  // area and would be wiped.
  platform::restore_screen_outside(fondo, area_x0, area_y0, area_x1, area_y1);
  setfillstyle(1, 15);
  bar(2, linea_1 - 2, 638, area_y1);
  const auto [a, b] = texto(t, paso);
  setcolor(paso > 0 && t.pasos[paso - 1].clase == Clase::culpa ? rojo : 0);
  outtextxy(8, linea_1, a.c_str());
  outtextxy(8, linea_2, b.c_str());
  pie(t, paso);
  showmousepointer();
}

void vista_pasos(const Dibujo& d) {
  // Taken before anything is drawn: this copy is both the surroundings of each picture and what is
  // put back on leaving.
  const platform::SavedScreen antes = platform::save_screen();
  Niveles niveles{d};
  niveles.elige(0);
  int paso = 0;
  for (;;) {
    // Read again on each turn, since a change of level changes the number of steps.
    const int ultimo = static_cast<int>(niveles.t().pasos.size());
    dibuja_paso(d, niveles.t(), niveles.r(), paso, antes);
    const int tecla = getch();
    if (tecla == tecla_esc) break;
    if (tecla == ' ') paso = std::min(paso + 1, ultimo);
    if (tecla == tecla_atras || tecla == tecla_izquierda) paso = std::max(paso - 1, 0);
    if (tecla == 'i') paso = 0;
    if (tecla == 'f') paso = ultimo;
    if (tecla == 'd') paso = siguiente_decision(niveles.t(), paso);
    if (tecla == '1' || tecla == '3') {
      niveles.elige(tecla == '1' ? 0 : 1);
      // Step numbers of one trace mean nothing in the other, and the old one could lie past its
      // end.
      paso = 0;
    }
    // At the last step juega returns true at once, so the key changes nothing there.
    if (tecla == 'a' && !juega(d, niveles, paso, antes)) break;
  }
  hidemousepointer();
  platform::restore_screen(antes);
  showmousepointer();
}
