#include "layout/plano.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>

#include "layout/calculo.h"

namespace {

using Adyacencia = std::vector<std::vector<int>>;
using Cara = std::vector<int>;

// Nodes as the bits of one word.
std::uint64_t mascara(const std::vector<int>& nodos) {
  std::uint64_t m = 0;
  for (const int v : nodos) m |= std::uint64_t{1} << v;
  return m;
}

Adyacencia vecinos_de(int n, const Pares& pares) {
  Adyacencia vecinos(n);
  for (const auto& [a, b] : pares) vecinos[a].push_back(b), vecinos[b].push_back(a);
  return vecinos;
}

// The 2-connected blocks, each as its pairs (Tarjan's edge stack).
std::vector<Pares> bloques(const Adyacencia& vecinos) {
  const int n = static_cast<int>(vecinos.size());
  std::vector<int> orden(n, -1), bajo(n, 0);
  Pares pila;
  std::vector<Pares> hallados;
  int reloj = 0;
  const std::function<void(int, int)> visita = [&](int v, int padre) {
    orden[v] = bajo[v] = reloj++;
    for (const int w : vecinos[v]) {
      if (w == padre) continue;
      if (orden[w] < 0) {
        pila.push_back({v, w});
        visita(w, v);
        bajo[v] = std::min(bajo[v], bajo[w]);
        if (bajo[w] >= orden[v]) {
          Pares bloque;
          std::pair<int, int> e;
          do {
            e = pila.back();
            pila.pop_back();
            bloque.push_back(e);
          } while (e != std::pair{v, w});
          hallados.push_back(bloque);
        }
      } else if (orden[w] < orden[v]) {
        pila.push_back({v, w});
        bajo[v] = std::min(bajo[v], orden[w]);
      }
    }
  };
  for (int v = 0; v < n; v++)
    if (orden[v] < 0) visita(v, -1);
  return hallados;
}

// A path from a to b that avoids the pair a-b.
std::vector<int> camino_sin_el_par(const Adyacencia& vecinos, int a, int b) {
  std::vector<int> previo(vecinos.size(), -1);
  previo[a] = a;
  std::deque<int> cola{a};
  while (!cola.empty() && previo[b] < 0) {
    const int u = cola.front();
    cola.pop_front();
    for (const int w : vecinos[u])
      if (previo[w] < 0 && !(u == a && w == b)) previo[w] = u, cola.push_back(w);
  }
  std::vector<int> camino{b};
  while (camino.back() != a) camino.push_back(previo[camino.back()]);
  return camino;
}

// What is not yet drawn of a block: a pair between two drawn nodes, or the
// undrawn nodes of one connected piece with their pairs; `ancla` are the
// drawn nodes it meets.
struct Fragmento {
  std::vector<int> ancla;
  std::vector<int> nodos;  // empty for a single pair
};

class Incrustador {
 public:
  Incrustador(int n, const Pares& bloque)
      : n_(n),
        vecinos_(vecinos_de(n, bloque)),
        pares_(bloque.size()),
        puesto_(n, false),
        dibujado_(n, std::vector<bool>(n, false)) {}

  // The faces of the block, each pair once in each direction; none when the
  // block cannot be drawn without crossings.
  std::optional<std::vector<Cara>> caras() {
    const auto [a, b] = primer_par();
    const std::vector<int> ciclo = camino_sin_el_par(vecinos_, a, b);
    marca(ciclo);
    marca({ciclo.back(), ciclo.front()});
    caras_ = {ciclo, Cara(ciclo.rbegin(), ciclo.rend())};
    esquinas_ = {mascara(ciclo), mascara(ciclo)};
    while (dibujados_ < pares_) {
      const std::vector<Fragmento> fragmentos = fragmentos_();
      int elegido = -1, cara = -1;
      for (int f = 0; f < static_cast<int>(fragmentos.size()) && cara < 0; f++) {
        const std::vector<int> admiten = caras_que_admiten(fragmentos[f]);
        if (admiten.empty()) return std::nullopt;
        if (admiten.size() == 1)
          elegido = f, cara = admiten[0];
        else if (elegido < 0)
          elegido = f;
      }
      if (cara < 0) cara = caras_que_admiten(fragmentos[elegido])[0];
      parte_cara(cara, camino_por(fragmentos[elegido]));
    }
    return caras_;
  }

 private:
  std::pair<int, int> primer_par() const {
    for (int v = 0; v < n_; v++)
      if (!vecinos_[v].empty()) return {v, vecinos_[v][0]};
    assert(false);
    return {};
  }

  void marca(const std::vector<int>& camino) {
    for (std::size_t i = 0; i < camino.size(); i++) {
      puesto_[camino[i]] = true;
      if (i + 1 < camino.size()) {
        const int u = camino[i], w = camino[i + 1];
        dibujado_[u][w] = dibujado_[w][u] = true;
        dibujados_++;
      }
    }
  }

  std::vector<Fragmento> fragmentos_() const {
    std::vector<Fragmento> hallados;
    for (int u = 0; u < n_; u++)
      for (const int w : vecinos_[u])
        if (u < w && puesto_[u] && puesto_[w] && !dibujado_[u][w]) hallados.push_back({{u, w}, {}});
    std::vector<bool> visto(puesto_);
    for (int s = 0; s < n_; s++) {
      if (visto[s] || vecinos_[s].empty()) continue;
      Fragmento f;
      std::vector<bool> anclado(n_, false);
      std::deque<int> cola{s};
      visto[s] = true;
      while (!cola.empty()) {
        const int u = cola.front();
        cola.pop_front();
        f.nodos.push_back(u);
        for (const int w : vecinos_[u])
          if (puesto_[w] && !anclado[w])
            anclado[w] = true, f.ancla.push_back(w);
          else if (!puesto_[w] && !visto[w])
            visto[w] = true, cola.push_back(w);
      }
      hallados.push_back(f);
    }
    return hallados;
  }

  std::vector<int> caras_que_admiten(const Fragmento& f) const {
    const std::uint64_t ancla = mascara(f.ancla);
    std::vector<int> admiten;
    for (int c = 0; c < static_cast<int>(caras_.size()); c++)
      if ((ancla & ~esquinas_[c]) == 0) admiten.push_back(c);
    return admiten;
  }

  // From one of the fragment's anchors through its own nodes to another.
  std::vector<int> camino_por(const Fragmento& f) const {
    if (f.nodos.empty()) return f.ancla;
    std::vector<bool> suyo(n_, false);
    for (const int v : f.nodos) suyo[v] = true;
    const int a = f.ancla[0];
    std::vector<int> previo(n_, -1);
    previo[a] = a;
    std::deque<int> cola{a};
    while (!cola.empty()) {
      const int u = cola.front();
      cola.pop_front();
      for (const int w : vecinos_[u]) {
        if (u != a && puesto_[w] && w != a) {
          std::vector<int> camino{w, u};
          while (camino.back() != a) camino.push_back(previo[camino.back()]);
          return camino;
        }
        if (suyo[w] && previo[w] < 0) previo[w] = u, cola.push_back(w);
      }
    }
    assert(false);  // a fragment of a 2-connected block meets two drawn nodes
    return {};
  }

  // The path runs across face c from one of its corners to another.
  void parte_cara(int c, const std::vector<int>& camino) {
    const Cara cara = caras_[c];
    const int k = static_cast<int>(cara.size());
    const int i =
        static_cast<int>(std::find(cara.begin(), cara.end(), camino.front()) - cara.begin());
    const int j =
        static_cast<int>(std::find(cara.begin(), cara.end(), camino.back()) - cara.begin());
    Cara una, otra;
    for (int t = i; t != j; t = (t + 1) % k) una.push_back(cara[t]);
    for (int t = j; t != i; t = (t + 1) % k) otra.push_back(cara[t]);
    una.insert(una.end(), camino.rbegin(), camino.rend() - 1);
    otra.insert(otra.end(), camino.begin(), camino.end() - 1);
    caras_[c] = una;
    caras_.push_back(otra);
    esquinas_[c] = mascara(una);
    esquinas_.push_back(mascara(otra));
    marca(camino);
  }

  int n_;
  Adyacencia vecinos_;
  std::size_t pares_;
  std::vector<bool> puesto_;                 // nodes drawn so far
  std::vector<std::vector<bool>> dibujado_;  // pairs drawn so far
  std::size_t dibujados_ = 0;
  std::vector<Cara> caras_;
  std::vector<std::uint64_t> esquinas_;  // per face, its corners as bits
};

// Going round v: after u comes the corner that follows u, v in a face.
Giros giros_de_caras(int n, const std::vector<Cara>& caras) {
  std::vector<std::vector<std::pair<int, int>>> sigue(n);
  for (const Cara& c : caras)
    for (std::size_t t = 0; t < c.size(); t++)
      sigue[c[t]].push_back({c[(t + c.size() - 1) % c.size()], c[(t + 1) % c.size()]});
  Giros giros(n);
  for (int v = 0; v < n; v++) {
    if (sigue[v].empty()) continue;
    int u = sigue[v][0].first;
    do {
      giros[v].push_back(u);
      u = std::find_if(sigue[v].begin(), sigue[v].end(), [&](auto p) {
            return p.first == u;
          })->second;
    } while (u != giros[v][0]);
  }
  return giros;
}

int despues(const Giros& giros, int v, int u) {
  const auto& g = giros[v];
  const auto i = std::find(g.begin(), g.end(), u) - g.begin();
  return g[(i + 1) % g.size()];
}

bool unidos_sin(const Giros& giros, int sin, int a, int b) {
  std::vector<bool> visto(giros.size(), false);
  visto[sin] = visto[a] = true;
  std::deque<int> cola{a};
  while (!cola.empty()) {
    const int u = cola.front();
    cola.pop_front();
    if (u == b) return true;
    for (const int w : giros[u])
      if (!visto[w]) visto[w] = true, cola.push_back(w);
  }
  return false;
}

// The pairs, and round every face that meets a node more than once, each
// node it meets joined to the next met for the first time (the last to the
// first): a tree gains the cycle of its nodes in the order they are met, a
// path becomes a cycle. They run round the face, so none crosses another.
Pares con_atajos(const Giros& giros, Pares pares) {
  const int n = static_cast<int>(giros.size());
  std::vector<std::vector<bool>> unidos(n, std::vector<bool>(n, false));
  for (const auto& [a, b] : pares) unidos[a][b] = unidos[b][a] = true;
  for (const Cara& cara : caras_de(giros)) {
    std::vector<int> primeros;
    std::vector<bool> visto(n, false);
    for (const int v : cara)
      if (!visto[v]) visto[v] = true, primeros.push_back(v);
    if (primeros.size() == cara.size() || primeros.size() < 3) continue;
    for (std::size_t i = 0; i < primeros.size(); i++) {
      const int a = primeros[i], b = primeros[(i + 1) % primeros.size()];
      if (unidos[a][b]) continue;
      unidos[a][b] = unidos[b][a] = true;
      pares.push_back({std::min(a, b), std::max(a, b)});
    }
  }
  return pares;
}

// The smallest distance, as shown, between two nodes or a node and a line
// it is not on.
double holgura(const std::vector<std::pair<double, double>>& pos, const Giros& giros,
               double aspecto) {
  const auto punto = [&](int v) { return std::pair{pos[v].first * aspecto, pos[v].second}; };
  double menor = 1e300;
  const int n = static_cast<int>(pos.size());
  for (int v = 0; v < n; v++)
    for (int w = v + 1; w < n; w++) {
      const auto [x0, y0] = punto(v);
      const auto [x1, y1] = punto(w);
      menor = std::min(menor, std::hypot(x1 - x0, y1 - y0));
      if (std::find(giros[v].begin(), giros[v].end(), w) == giros[v].end()) continue;
      for (int u = 0; u < n; u++) {
        if (u == v || u == w) continue;
        const auto [x, y] = punto(u);
        const double dx = x1 - x0, dy = y1 - y0;
        const double t =
            std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        menor = std::min(menor, std::hypot(x0 + t * dx - x, y0 + t * dy - y));
      }
    }
  return menor;
}

// Where two neighbours in turn round v lie in different blocks, joins them
// across the face between, until no node's removal parts the graph.
void biconecta(Giros& giros) {
  const int n = static_cast<int>(giros.size());
  for (bool cambio = true; cambio;) {
    cambio = false;
    for (int v = 0; v < n && !cambio; v++)
      for (std::size_t t = 0; t < giros[v].size() && !cambio; t++) {
        const int u = giros[v][t], w = giros[v][(t + 1) % giros[v].size()];
        if (u == w || unidos_sin(giros, v, u, w)) continue;
        auto& gu = giros[u];
        gu.insert(std::find(gu.begin(), gu.end(), v), w);
        auto& gw = giros[w];
        gw.insert(std::find(gw.begin(), gw.end(), v) + 1, u);
        cambio = true;
      }
  }
}

// `k` points on an ellipse, evenly spaced as shown `aspecto` times wider
// than high.
std::vector<std::pair<double, double>> en_curva(int k, double aspecto) {
  constexpr int muestras = 2048;
  std::vector<std::pair<double, double>> curva(muestras);
  std::vector<double> largo(muestras + 1, 0);
  for (int s = 0; s < muestras; s++) {
    const double t = 2 * M_PI * s / muestras;
    curva[s] = {coseno(t), seno(t)};
  }
  for (int s = 0; s < muestras; s++) {
    const auto [x0, y0] = curva[s];
    const auto [x1, y1] = curva[(s + 1) % muestras];
    largo[s + 1] = largo[s] + std::hypot((x1 - x0) * aspecto, y1 - y0);
  }
  std::vector<std::pair<double, double>> puntos;
  for (int i = 0, s = 0; i < k; i++) {
    while (largo[s + 1] < largo[muestras] * i / k) s++;
    puntos.push_back(curva[s]);
  }
  return puntos;
}

// Solves a x = b in place (Gauss with partial pivoting); `a` is square.
void resuelve(std::vector<std::vector<double>>& a, std::vector<double>& b) {
  const int k = static_cast<int>(b.size());
  for (int c = 0; c < k; c++) {
    int pivote = c;
    for (int f = c + 1; f < k; f++)
      if (std::abs(a[f][c]) > std::abs(a[pivote][c])) pivote = f;
    std::swap(a[c], a[pivote]);
    std::swap(b[c], b[pivote]);
    for (int f = c + 1; f < k; f++) {
      const double factor = a[f][c] / a[c][c];
      if (factor == 0) continue;
      for (int j = c; j < k; j++) a[f][j] -= factor * a[c][j];
      b[f] -= factor * b[c];
    }
  }
  for (int c = k - 1; c >= 0; c--) {
    for (int j = c + 1; j < k; j++) b[c] -= a[c][j] * b[j];
    b[c] /= a[c][c];
  }
}

using Dibujo = std::vector<std::pair<double, double>>;

// Tutte's drawing with `fuera` on the convex curve; every other face longer
// than a triangle gets a node of its own joined to its corners. Without a
// `guia` every node is at the mean of its neighbours and the outer face
// starts at angle 0; with one, the near ones in the guide weigh more (any
// positive weights keep the drawing free of crossings) and the outer face
// goes round as it does there, each of its nodes near its own angle.
Dibujo tutte(int n, const Giros& giros, const std::vector<Cara>& caras, int fuera, double aspecto,
             const Dibujo* guia = nullptr) {
  Adyacencia vecinos(giros.begin(), giros.end());
  Dibujo donde = guia ? *guia : Dibujo(n);
  for (int c = 0; c < static_cast<int>(caras.size()); c++) {
    if (c == fuera || caras[c].size() <= 3) continue;
    const int centro = static_cast<int>(vecinos.size());
    vecinos.push_back(caras[c]);
    std::pair<double, double> medio{0, 0};
    for (const int v : caras[c]) {
      vecinos[v].push_back(centro);
      medio.first += donde[v].first / caras[c].size();
      medio.second += donde[v].second / caras[c].size();
    }
    donde.push_back(medio);
  }
  const auto peso = [&](int v, int w) {
    if (!guia) return 1.0;
    return 1 / std::max(std::hypot((donde[v].first - donde[w].first) * aspecto,
                                   donde[v].second - donde[w].second),
                        0.02);
  };
  const int total = static_cast<int>(vecinos.size());
  Dibujo pos(total);
  std::vector<int> incognita(total, -1);
  Cara borde_de = caras[fuera];
  if (guia) {
    double area = 0, cx = 0, cy = 0;
    const int k = static_cast<int>(borde_de.size());
    for (int i = 0; i < k; i++) {
      const auto [x0, y0] = donde[borde_de[i]];
      const auto [x1, y1] = donde[borde_de[(i + 1) % k]];
      area += x0 * y1 - x1 * y0;
      cx += x0 / k, cy += y0 / k;
    }
    if (area < 0) std::reverse(borde_de.begin(), borde_de.end());
    const auto angulo = [&](int v) {
      return std::abs(std::remainder(
          angulo_de(donde[v].second - cy, (donde[v].first - cx) * aspecto), 2 * M_PI));
    };
    const auto primero = std::min_element(borde_de.begin(), borde_de.end(),
                                          [&](int a, int b) { return angulo(a) < angulo(b); });
    std::rotate(borde_de.begin(), primero, borde_de.end());
  }
  const auto borde = en_curva(static_cast<int>(borde_de.size()), aspecto);
  std::vector<bool> fijo(total, false);
  for (std::size_t i = 0; i < borde.size(); i++)
    pos[borde_de[i]] = borde[i], fijo[borde_de[i]] = true;
  int k = 0;
  for (int v = 0; v < total; v++)
    if (!fijo[v]) incognita[v] = k++;
  for (const bool eje_x : {true, false}) {
    std::vector<std::vector<double>> a(k, std::vector<double>(k, 0));
    std::vector<double> b(k, 0);
    for (int v = 0; v < total; v++) {
      if (fijo[v]) continue;
      const int f = incognita[v];
      for (const int w : vecinos[v]) {
        const double p = peso(v, w);
        a[f][f] += p;
        if (fijo[w])
          b[f] += p * (eje_x ? pos[w].first : pos[w].second);
        else
          a[f][incognita[w]] -= p;
      }
    }
    resuelve(a, b);
    for (int v = 0; v < total; v++)
      if (!fijo[v]) (eje_x ? pos[v].first : pos[v].second) = b[incognita[v]];
  }
  pos.resize(n);
  return pos;
}

// The graph made one piece, every other piece joined to node 0's by one
// pair, then given the pairs of con_atajos and made 2-connected; its order
// round each node. None when it has no drawing without crossings.
std::optional<Giros> de_una_pieza(int n, const Pares& pares) {
  Pares todos = pares;
  std::vector<int> pieza(n, -1);
  const Adyacencia vecinos = vecinos_de(n, pares);
  for (int s = 0; s < n; s++) {
    if (pieza[s] >= 0) continue;
    if (s > 0) todos.push_back({0, s});
    std::deque<int> cola{s};
    pieza[s] = s;
    while (!cola.empty()) {
      const int u = cola.front();
      cola.pop_front();
      for (const int w : vecinos[u])
        if (pieza[w] < 0) pieza[w] = s, cola.push_back(w);
    }
  }
  std::optional<Giros> giros = incrusta(n, todos);
  if (!giros) return std::nullopt;
  giros = incrusta(n, con_atajos(*giros, todos));
  biconecta(*giros);
  return giros;
}

// Of the drawings, up to `cuantos` that leave the nodes furthest apart, the
// nearly degenerate left out but for the best.
std::vector<Dibujo> los_mas_holgados(std::vector<Dibujo> dibujos, const Giros& giros, int cuantos,
                                     double aspecto) {
  std::vector<std::pair<double, Dibujo>> hechos;
  for (Dibujo& d : dibujos) {
    const double h = holgura(d, giros, aspecto);
    hechos.push_back({-h, std::move(d)});
  }
  std::stable_sort(hechos.begin(), hechos.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Dibujo> elegidos;
  // Nodes closer than this would stand on one another however far apart
  // they are spread.
  constexpr double casi_juntos = 1e-4;
  for (int i = 0; i < cuantos && i < static_cast<int>(hechos.size()); i++)
    if (i == 0 || -hechos[i].first > casi_juntos) elegidos.push_back(std::move(hechos[i].second));
  return elegidos;
}

// A 2-connected graph with every face cut into triangles: in each face
// longer than a triangle, the pair of corners not yet joined that halves it
// most evenly is joined, and each half cut again. Such a pair always exists:
// two crossing pairs of corners cannot both run outside the face.
Giros triangula(const Giros& giros) {
  const int n = static_cast<int>(giros.size());
  std::vector<std::vector<bool>> unidos(n, std::vector<bool>(n, false));
  for (int v = 0; v < n; v++)
    for (const int w : giros[v]) unidos[v][w] = true;
  std::vector<Cara> pendientes = caras_de(giros);
  while (!pendientes.empty()) {
    const Cara c = pendientes.back();
    pendientes.pop_back();
    const int k = static_cast<int>(c.size());
    if (k <= 3) continue;
    int mejor_i = -1, mejor_j = -1, mejor_mitad = -1;
    for (int i = 0; i < k; i++)
      for (int j = i + 2; j < k; j++) {
        const int mitad = std::min(j - i, k - (j - i));
        if (mitad >= 2 && !unidos[c[i]][c[j]] && mitad > mejor_mitad)
          mejor_i = i, mejor_j = j, mejor_mitad = mitad;
      }
    assert(mejor_i >= 0);
    unidos[c[mejor_i]][c[mejor_j]] = unidos[c[mejor_j]][c[mejor_i]] = true;
    pendientes.push_back(Cara(c.begin() + mejor_i, c.begin() + mejor_j + 1));
    Cara otra(c.begin() + mejor_j, c.end());
    otra.insert(otra.end(), c.begin(), c.begin() + mejor_i + 1);
    pendientes.push_back(otra);
  }
  Pares pares;
  for (int v = 0; v < n; v++)
    for (int w = v + 1; w < n; w++)
      if (unidos[v][w]) pares.push_back({v, w});
  // With every face a triangle the graph has one drawing on the sphere, so
  // its order round each node is found again from the pairs alone.
  const std::optional<Giros> triangulado = incrusta(n, pares);
  assert(triangulado);
  return *triangulado;
}

// An order of the nodes of a graph whose faces are all triangles, `fuera`'s
// first two corners first and its third last, in which each node after the
// third meets two or more of those before it, all in a row on the outer
// boundary of the drawing they make, and the nodes before it stay
// 2-connected. Found from the last backwards: the leftmost node of the
// boundary (neither end) that meets no other boundary node but its two
// neighbours on it comes off, and its other neighbours take its place.
std::vector<int> canonico(const Giros& giros, const Cara& fuera) {
  const int n = static_cast<int>(giros.size());
  std::vector<bool> quitado(n, false), en_borde(n, false);
  std::vector<int> borde{fuera[0], fuera[2], fuera[1]};
  for (const int v : borde) en_borde[v] = true;
  std::vector<int> orden;
  for (int k = n; k > 3; k--) {
    std::size_t p = 1;
    for (; p + 1 < borde.size(); p++) {
      const int v = borde[p];
      const auto en_el_borde = std::count_if(giros[v].begin(), giros[v].end(),
                                             [&](int w) { return en_borde[w] && !quitado[w]; });
      if (en_el_borde == 2) break;
    }
    assert(p + 1 < borde.size());
    const int v = borde[p], antes = borde[p - 1], luego = borde[p + 1];
    // Its neighbours between the two on the boundary, on the side where
    // none has come off (the longer side when it is the last node).
    const auto& g = giros[v];
    const int grado = static_cast<int>(g.size());
    const int i = static_cast<int>(std::find(g.begin(), g.end(), antes) - g.begin());
    std::vector<int> mejor;
    bool hallado = false;
    for (const int paso : {1, grado - 1}) {
      std::vector<int> entre;
      bool limpio = true;
      for (int t = (i + paso) % grado; g[t] != luego; t = (t + paso) % grado) {
        if (quitado[g[t]]) limpio = false;
        entre.push_back(g[t]);
      }
      if (limpio && (!hallado || entre.size() > mejor.size())) mejor = entre, hallado = true;
    }
    assert(hallado);
    quitado[v] = true;
    orden.push_back(v);
    for (const int w : mejor) en_borde[w] = true;
    borde.erase(borde.begin() + static_cast<std::ptrdiff_t>(p));
    borde.insert(borde.begin() + static_cast<std::ptrdiff_t>(p), mejor.begin(), mejor.end());
  }
  orden.push_back(borde[1]);
  orden.push_back(borde[2]);
  orden.push_back(borde[0]);
  std::reverse(orden.begin(), orden.end());
  return orden;
}

// The shift method: the first three nodes as a triangle on the grid, then
// each node above the row of boundary nodes it meets, at the crossing of the
// slopes +1 and -1 from its two ends, after those beyond the first end have
// moved one step right and those from the last end on two, each with the
// nodes that hang below it. Every node on the (2n - 4) x (n - 2) grid, none
// on another's line.
Dibujo desplaza(const Giros& giros, const std::vector<int>& orden) {
  const int n = static_cast<int>(giros.size());
  std::vector<int> x(n, 0), y(n, 0);
  std::vector<std::vector<int>> cuelga(n);  // per node, those that move with it
  for (int v = 0; v < n; v++) cuelga[v] = {v};
  x[orden[1]] = 2, x[orden[2]] = 1, y[orden[2]] = 1;
  std::vector<int> borde{orden[0], orden[2], orden[1]};
  for (int k = 3; k < n; k++) {
    const int v = orden[k];
    int p = static_cast<int>(borde.size()), q = -1;
    for (int t = 0; t < static_cast<int>(borde.size()); t++)
      if (std::find(giros[v].begin(), giros[v].end(), borde[t]) != giros[v].end())
        p = std::min(p, t), q = std::max(q, t);
    assert(p < q && std::all_of(borde.begin() + p, borde.begin() + q + 1, [&](int w) {
             return std::find(giros[v].begin(), giros[v].end(), w) != giros[v].end();
           }));
    std::vector<int> debajo{v};
    for (int t = p + 1; t < static_cast<int>(borde.size()); t++) {
      for (const int u : cuelga[borde[t]]) x[u] += t < q ? 1 : 2;
      if (t < q) debajo.insert(debajo.end(), cuelga[borde[t]].begin(), cuelga[borde[t]].end());
    }
    const int a = borde[p], b = borde[q];
    x[v] = (x[a] + x[b] + y[b] - y[a]) / 2;
    y[v] = (x[b] - x[a] + y[a] + y[b]) / 2;
    cuelga[v] = debajo;
    borde.erase(borde.begin() + p + 1, borde.begin() + q);
    borde.insert(borde.begin() + p + 1, v);
  }
  Dibujo pos(n);
  for (int v = 0; v < n; v++) pos[v] = {x[v], y[v]};
  return pos;
}

}  // namespace

std::optional<Giros> incrusta(int nodos, const Pares& pares) {
  assert(nodos <= 64);  // a face's corners are bits of one word
  if (nodos >= 3 && static_cast<int>(pares.size()) > 3 * nodos - 6) return std::nullopt;
  Giros giros(nodos);
  for (const Pares& bloque : bloques(vecinos_de(nodos, pares))) {
    if (bloque.size() == 1) {
      giros[bloque[0].first].push_back(bloque[0].second);
      giros[bloque[0].second].push_back(bloque[0].first);
      continue;
    }
    const auto caras = Incrustador(nodos, bloque).caras();
    if (!caras) return std::nullopt;
    const Giros suyos = giros_de_caras(nodos, *caras);
    for (int v = 0; v < nodos; v++)
      giros[v].insert(giros[v].end(), suyos[v].begin(), suyos[v].end());
  }
  return giros;
}

Pares parte_plana(int nodos, const Pares& pares) {
  Pares guardados;
  for (const auto& par : pares) {
    guardados.push_back(par);
    if (!incrusta(nodos, guardados)) guardados.pop_back();
  }
  return guardados;
}

std::vector<std::vector<int>> caras_de(const Giros& giros) {
  const int n = static_cast<int>(giros.size());
  std::vector<std::vector<bool>> recorrido(n);
  for (int v = 0; v < n; v++) recorrido[v].assign(giros[v].size(), false);
  std::vector<Cara> caras;
  for (int v = 0; v < n; v++)
    for (std::size_t t = 0; t < giros[v].size(); t++) {
      if (recorrido[v][t]) continue;
      Cara cara;
      int u = v, w = giros[v][t];
      while (true) {
        const auto i = std::find(giros[u].begin(), giros[u].end(), w) - giros[u].begin();
        if (recorrido[u][i]) break;
        recorrido[u][i] = true;
        cara.push_back(u);
        const int siguiente = despues(giros, w, u);
        u = w, w = siguiente;
      }
      caras.push_back(cara);
    }
  return caras;
}

std::vector<std::vector<std::pair<double, double>>> sin_cruces(int nodos, const Pares& pares,
                                                               int cuantos, double aspecto) {
  if (nodos < 3) {
    const auto puntos = en_curva(std::max(nodos, 1), aspecto);
    return {std::vector(puntos.begin(), puntos.begin() + nodos)};
  }
  const std::optional<Giros> giros = de_una_pieza(nodos, pares);
  if (!giros) return {};
  const std::vector<Cara> caras = caras_de(*giros);
  std::vector<int> orden(caras.size());
  for (std::size_t c = 0; c < caras.size(); c++) orden[c] = static_cast<int>(c);
  std::stable_sort(orden.begin(), orden.end(),
                   [&](int a, int b) { return caras[a].size() > caras[b].size(); });
  std::vector<Dibujo> hechos;
  for (std::size_t i = 0; i < orden.size() && i < 12; i++)
    hechos.push_back(tutte(nodos, *giros, caras, orden[i], aspecto));
  return los_mas_holgados(std::move(hechos), *giros, cuantos, aspecto);
}

std::vector<std::vector<std::pair<double, double>>> en_cuadricula(int nodos, const Pares& pares,
                                                                  int cuantos, double aspecto) {
  if (nodos < 3) return sin_cruces(nodos, pares, cuantos, aspecto);
  const std::optional<Giros> giros = de_una_pieza(nodos, pares);
  if (!giros) return {};
  const Giros triangulado = triangula(*giros);
  const std::vector<Cara> triangulos = caras_de(triangulado);
  std::vector<Cara> caras = caras_de(*giros);
  std::stable_sort(caras.begin(), caras.end(),
                   [](const Cara& a, const Cara& b) { return a.size() > b.size(); });
  // Outside, a triangle cut from one of the longest faces, so that the face
  // its cuts leave open can spread over the area.
  std::vector<Dibujo> hechos;
  for (std::size_t c = 0; c < caras.size() && static_cast<int>(hechos.size()) < cuantos; c++) {
    const std::uint64_t esquinas = mascara(caras[c]);
    const auto fuera = std::find_if(triangulos.begin(), triangulos.end(),
                                    [&](const Cara& t) { return (mascara(t) & ~esquinas) == 0; });
    if (fuera == triangulos.end()) continue;
    Dibujo pos = desplaza(triangulado, canonico(triangulado, *fuera));
    // From the grid's (2n - 4) x (n - 2) to [-1, 1] on both axes.
    for (auto& [x, y] : pos) x = x / (nodos - 2) - 1, y = 1 - 2 * y / (nodos - 2);
    hechos.push_back(std::move(pos));
  }
  return los_mas_holgados(std::move(hechos), *giros, cuantos, aspecto);
}

std::vector<std::pair<double, double>> sin_cruces_como(
    int nodos, const Pares& pares, const std::vector<std::pair<double, double>>& guia,
    double aspecto) {
  if (nodos < 3) return sin_cruces(nodos, pares, 1, aspecto)[0];
  const std::optional<Giros> giros = de_una_pieza(nodos, pares);
  if (!giros) return {};
  const std::vector<Cara> caras = caras_de(*giros);
  // Outside, the face that encloses most in the guide.
  int fuera = 0;
  double mayor = -1;
  for (int c = 0; c < static_cast<int>(caras.size()); c++) {
    double area = 0;
    const int k = static_cast<int>(caras[c].size());
    for (int i = 0; i < k; i++) {
      const auto [x0, y0] = guia[caras[c][i]];
      const auto [x1, y1] = guia[caras[c][(i + 1) % k]];
      area += x0 * y1 - x1 * y0;
    }
    if (std::abs(area) > mayor) mayor = std::abs(area), fuera = c;
  }
  return tutte(nodos, *giros, caras, fuera, aspecto, &guia);
}
