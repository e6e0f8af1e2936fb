#include "layout/plano.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>

namespace {

using Adyacencia = std::vector<std::vector<int>>;
using Cara = std::vector<int>;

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

  static std::uint64_t mascara(const std::vector<int>& nodos) {
    std::uint64_t m = 0;
    for (const int v : nodos) m |= std::uint64_t{1} << v;
    return m;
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
    curva[s] = {std::cos(t), std::sin(t)};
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

// Tutte's drawing with `fuera` on the convex curve; every other face longer
// than a triangle gets a node of its own joined to its corners.
std::vector<std::pair<double, double>> tutte(int n, const Giros& giros,
                                             const std::vector<Cara>& caras, int fuera,
                                             double aspecto) {
  Adyacencia vecinos(giros.begin(), giros.end());
  for (int c = 0; c < static_cast<int>(caras.size()); c++) {
    if (c == fuera || caras[c].size() <= 3) continue;
    const int centro = static_cast<int>(vecinos.size());
    vecinos.push_back(caras[c]);
    for (const int v : caras[c]) vecinos[v].push_back(centro);
  }
  const int total = static_cast<int>(vecinos.size());
  std::vector<std::pair<double, double>> pos(total);
  std::vector<int> incognita(total, -1);
  const auto borde = en_curva(static_cast<int>(caras[fuera].size()), aspecto);
  std::vector<bool> fijo(total, false);
  for (std::size_t i = 0; i < borde.size(); i++)
    pos[caras[fuera][i]] = borde[i], fijo[caras[fuera][i]] = true;
  int k = 0;
  for (int v = 0; v < total; v++)
    if (!fijo[v]) incognita[v] = k++;
  for (const bool eje_x : {true, false}) {
    std::vector<std::vector<double>> a(k, std::vector<double>(k, 0));
    std::vector<double> b(k, 0);
    for (int v = 0; v < total; v++) {
      if (fijo[v]) continue;
      const int f = incognita[v];
      a[f][f] = static_cast<double>(vecinos[v].size());
      for (const int w : vecinos[v])
        if (fijo[w])
          b[f] += eje_x ? pos[w].first : pos[w].second;
        else
          a[f][incognita[w]] -= 1;
    }
    resuelve(a, b);
    for (int v = 0; v < total; v++)
      if (!fijo[v]) (eje_x ? pos[v].first : pos[v].second) = b[incognita[v]];
  }
  pos.resize(n);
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
  // Every other piece joined to node 0's by one pair, so that it is one piece.
  Pares todos = pares;
  std::vector<int> pieza(nodos, -1);
  const Adyacencia vecinos = vecinos_de(nodos, pares);
  for (int s = 0; s < nodos; s++) {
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
  std::optional<Giros> giros = incrusta(nodos, todos);
  if (!giros) return {};
  giros = incrusta(nodos, con_atajos(*giros, todos));
  biconecta(*giros);
  const std::vector<Cara> caras = caras_de(*giros);
  std::vector<int> orden(caras.size());
  for (std::size_t c = 0; c < caras.size(); c++) orden[c] = static_cast<int>(c);
  std::stable_sort(orden.begin(), orden.end(),
                   [&](int a, int b) { return caras[a].size() > caras[b].size(); });
  // Of the longest faces outside, those that leave the nodes furthest apart.
  std::vector<std::pair<double, std::vector<std::pair<double, double>>>> hechos;
  for (std::size_t i = 0; i < orden.size() && i < 12; i++) {
    auto pos = tutte(nodos, *giros, caras, orden[i], aspecto);
    hechos.push_back({-holgura(pos, *giros, aspecto), std::move(pos)});
  }
  std::stable_sort(hechos.begin(), hechos.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::vector<std::pair<double, double>>> dibujos;
  // Nodes closer than this would stand on one another however far apart
  // they are spread.
  constexpr double casi_juntos = 1e-4;
  for (int i = 0; i < cuantos && i < static_cast<int>(hechos.size()); i++)
    if (i == 0 || -hechos[i].first > casi_juntos) dibujos.push_back(std::move(hechos[i].second));
  return dibujos;
}
