// The adversarial search: simulated annealing over drawings of up to 30
// nodes, maximising the time of a whole Colorea (build, solve, paint, as
// bench/medida.h times it: the smallest of five runs, which a busy machine
// can only push up by slowing every run). It searches the four-colourable
// drawings and the refused ones apart, each drawing kept in its class by the
// DSATUR reference's verdict, which every run's verdict and colouring are
// checked against.
//
// A chain starts from a random graph near the four-colour threshold, a
// Mycielski-type graph or one of the worst found so far, and steps by one of:
// a pair joined, a pair parted, one pair swapped for another, two nodes'
// places in the drawing order swapped, two edges' places in it swapped, an
// edge drawn from its other end. At the end each class's worst graphs are
// timed again against the family kept in bench/, and any slower than the
// family's worst is appended to it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/dsatur.h"
#include "bench/familias.h"
#include "bench/medida.h"

namespace {

constexpr int veces_en_busqueda = 5;
constexpr int veces_al_final = 21;
constexpr int pasos_por_cadena = 300;
constexpr int mejores_guardados = 16;
constexpr int nuevos_por_familia_vacia = 8;
constexpr int nuevos_por_ronda = 3;

struct Opciones {
  double segundos = 600;  // both classes together
  unsigned semilla = 0;
  bool escribe = true;
};

const char* const uso =
    "usage: colouring_adversary [--seconds S] [--seed N] [--dry-run]\n"
    "  Searches S seconds (default 600, half per class) for the drawings on which a\n"
    "  whole Colorea takes longest, and appends those slower than the worst kept in\n"
    "  bench/adversarial_colourable.txt and bench/adversarial_refused.txt to them\n"
    "  (--dry-run: report only).\n";

[[noreturn]] void mal_uso(const std::string& argumento) {
  std::fprintf(stderr, "colouring_adversary: cannot use \"%s\"\n%s", argumento.c_str(), uso);
  std::exit(2);
}

Opciones lee_opciones(int argc, char** argv) {
  Opciones o;
  o.semilla = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    const bool hay_valor = i + 1 < argc;
    char* fin = nullptr;
    if (a == "--seconds" && hay_valor) {
      o.segundos = std::strtod(argv[++i], &fin);
      if (*fin != '\0' || !(o.segundos > 0)) mal_uso(argv[i]);
    } else if (a == "--seed" && hay_valor) {
      o.semilla = static_cast<unsigned>(std::strtoul(argv[++i], &fin, 10));
      if (*fin != '\0') mal_uso(argv[i]);
    } else if (a == "--dry-run") {
      o.escribe = false;
    } else if (a == "--help") {
      std::fputs(uso, stdout);
      std::exit(0);
    } else {
      mal_uso(a);
    }
  }
  return o;
}

bool coloreable(const Grafo& g) {
  std::uint32_t vecinos[max_nodos] = {};
  for (auto [a, b] : g.aristas) vecinos[a] |= 1u << b, vecinos[b] |= 1u << a;
  int color[max_nodos];
  return dsatur_cuatro(g.nodos, vecinos, color);
}

// The pairs as a set, with node places: two drawings that differ only in the
// order or direction of their edges are the same graph to the engine.
std::vector<int> clave(const Grafo& g) {
  std::vector<int> k{g.nodos};
  for (auto [a, b] : g.aristas) k.push_back(std::min(a, b) * max_nodos + std::max(a, b));
  std::sort(k.begin() + 1, k.end());
  return k;
}

Grafo vecino(const Grafo& g, std::mt19937& rng) {
  Grafo h = g;
  auto azar = [&](int n) { return static_cast<int>(rng() % n); };
  auto unido = [&](int a, int b) {
    return std::any_of(h.aristas.begin(), h.aristas.end(), [&](auto e) {
      return (e.first == a && e.second == b) || (e.first == b && e.second == a);
    });
  };
  auto une = [&] {
    for (int intento = 0; intento < 100; intento++) {
      const int a = azar(h.nodos), b = azar(h.nodos);
      if (a == b || unido(a, b)) continue;
      h.aristas.insert(h.aristas.begin() + azar(static_cast<int>(h.aristas.size()) + 1), {a, b});
      return;
    }
  };
  const int m = static_cast<int>(h.aristas.size());
  const int paso = azar(100);
  if (m == 0 || paso < 25) {
    une();
  } else if (paso < 40) {
    h.aristas.erase(h.aristas.begin() + azar(m));
  } else if (paso < 70) {
    h.aristas.erase(h.aristas.begin() + azar(m));
    une();
  } else if (paso < 90) {
    const int a = azar(h.nodos), b = azar(h.nodos);
    for (auto& [x, y] : h.aristas) {
      x = x == a ? b : x == b ? a : x;
      y = y == a ? b : y == b ? a : y;
    }
  } else if (paso < 95) {
    std::swap(h.aristas[azar(m)], h.aristas[azar(m)]);
  } else {
    auto& e = h.aristas[azar(m)];
    std::swap(e.first, e.second);
  }
  return h;
}

struct Hallado {
  double us;
  Grafo g;
};

struct Busqueda {
  bool clase;
  std::mt19937& rng;
  std::vector<Hallado> mejores;  // slowest first, no graph twice
  long evaluaciones = 0;

  void guarda(const Hallado& h) {
    for (const Hallado& m : mejores)
      if (clave(m.g) == clave(h.g)) return;
    mejores.push_back(h);
    std::sort(mejores.begin(), mejores.end(), [](auto& a, auto& b) { return a.us > b.us; });
    if (mejores.size() > mejores_guardados) mejores.pop_back();
  }

  double mide(const Grafo& g) {
    evaluaciones++;
    return mide_colorea(g, veces_en_busqueda).us;
  }

  Grafo comienzo() {
    for (;;) {
      const int tipo = static_cast<int>(rng() % 3);
      if (tipo == 0 && !mejores.empty())
        return mejores[rng() % std::min<std::size_t>(4, mejores.size())].g;
      const int n = 30 - static_cast<int>(rng() % 7);
      const Grafo g = tipo == 1 ? tipo_mycielski(n, rng) : umbral_aleatorio(n, rng);
      if (coloreable(g) == clase) return g;
    }
  }

  void cadena() {
    Grafo actual = comienzo();
    double t_actual = mide(actual);
    Hallado mejor{t_actual, actual};
    for (int paso = 0; paso < pasos_por_cadena; paso++) {
      const Grafo h = vecino(actual, rng);
      if (coloreable(h) != clase) continue;
      const double t = mide(h);
      const double temperatura = 0.03 * t_actual * (1.0 - paso / double(pasos_por_cadena));
      const double u = std::uniform_real_distribution<double>(0, 1)(rng);
      if (t >= t_actual || u < std::exp((t - t_actual) / temperatura)) actual = h, t_actual = t;
      if (t > mejor.us) mejor = {t, h};
    }
    guarda(mejor);
  }
};

// The family in its file and this run's worst, timed again side by side;
// appends the ones slower than every member. Returns how many it appended.
int actualiza_familia(const Busqueda& b, const Opciones& o, double segundos) {
  const std::string archivo = archivo_adversario(b.clase);
  double peor_guardado = 0;
  std::vector<std::vector<int>> guardados;
  for (const Grafo& g : lee_grafos(archivo)) {
    peor_guardado = std::max(peor_guardado, mide_colorea(g, veces_al_final).us);
    guardados.push_back(clave(g));
  }
  std::vector<Hallado> nuevos;
  for (const Hallado& h : b.mejores)
    if (std::find(guardados.begin(), guardados.end(), clave(h.g)) == guardados.end())
      nuevos.push_back({mide_colorea(h.g, veces_al_final).us, h.g});
  std::sort(nuevos.begin(), nuevos.end(), [](auto& x, auto& y) { return x.us > y.us; });
  const int tope = guardados.empty() ? nuevos_por_familia_vacia : nuevos_por_ronda;
  int agregados = 0;
  std::printf("%s: family worst %.0f us over %zu graphs; this run's worst %.0f us\n",
              b.clase ? "four-colourable" : "refused", peor_guardado, guardados.size(),
              nuevos.empty() ? 0.0 : nuevos[0].us);
  for (const Hallado& h : nuevos) {
    if (agregados == tope || h.us <= peor_guardado) break;
    char comentario[160];
    std::snprintf(comentario, sizeof comentario,
                  "whole Colorea %.0f us (least of %d runs) when found: seed %u, %.0f s a class",
                  h.us, veces_al_final, o.semilla, segundos);
    std::printf("  %s %.0f us: %s\n", o.escribe ? "added" : "would add", h.us,
                describe(h.g).c_str());
    if (o.escribe) agrega_grafo(archivo, h.g, comentario);
    agregados++;
  }
  return agregados;
}

}  // namespace

int main(int argc, char** argv) {
  const Opciones o = lee_opciones(argc, argv);
  std::mt19937 rng(o.semilla);
  std::printf("seed %u, %.0f s a class\n", o.semilla, o.segundos / 2);
  for (bool clase : {true, false}) {
    Busqueda b{clase, rng, {}};
    for (const Grafo& g : lee_grafos(archivo_adversario(clase)))
      b.guarda({mide_colorea(g, veces_en_busqueda).us, g});
    const auto fin =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(o.segundos / 2);
    while (std::chrono::steady_clock::now() < fin) b.cadena();
    std::printf("%s: %ld whole Colorea timings\n", clase ? "four-colourable" : "refused",
                b.evaluaciones);
    actualiza_familia(b, o, o.segundos / 2);
  }
  return 0;
}
