// The adversarial search: simulated annealing over drawings of up to 30
// nodes, maximising the time of a whole Colorea (build, solve, paint, the
// part to blame included) in this thread's CPU time, the smallest of five
// runs, which other work on the machine can hardly push up. It searches the
// four-colourable drawings and the refused ones apart, each drawing kept in
// its class by the DSATUR reference's verdict, which every run's verdict and
// colouring are checked against.
//
// A chain starts from a random graph near the four-colour threshold, a
// Mycielski-type graph, a small part that needs five colours hidden in a
// 4-core of 30 nodes, four groups of nodes joined only across them, or one
// of the worst found so far, and steps by one of: a pair joined or parted,
// one pair swapped for another, one end of an edge moved to another node,
// two nodes' places in the drawing order swapped, one node moved to another
// place in it, a node added with a few edges or taken away with its edges,
// two edges' places in the drawing order swapped, an edge drawn from its
// other end. At the end each class's worst graphs are timed again against
// the family kept in bench/, and any slower than the family's worst is
// appended to it, under a lock, so that several searches may run at once.
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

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
  double segundos = 600;  // both classes together, or the one asked for
  unsigned semilla = 0;
  bool escribe = true;
  std::vector<bool> clases{true, false};  // four-colourable, refused
};

const char* const uso =
    "usage: colouring_adversary [--seconds S] [--seed N] [--class colourable|refused]\n"
    "                           [--dry-run]\n"
    "  Searches S seconds (default 600, half per class, or all of them on the class\n"
    "  given) for the drawings on which a whole Colorea takes longest, and appends\n"
    "  those slower than the worst kept in bench/adversarial_colourable.txt and\n"
    "  bench/adversarial_refused.txt to them (--dry-run: report only).\n";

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
    } else if (a == "--class" && hay_valor) {
      const std::string c = argv[++i];
      if (c != "colourable" && c != "refused") mal_uso(c);
      o.clases = {c == "colourable"};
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

// Node a moved to place b in the drawing order, the nodes between shifted by one.
void mueve_nodo(Grafo& h, int a, int b) {
  auto lugar = [&](int x) {
    if (x == a) return b;
    if (a < b && x > a && x <= b) return x - 1;
    if (b < a && x >= b && x < a) return x + 1;
    return x;
  };
  for (auto& [x, y] : h.aristas) x = lugar(x), y = lugar(y);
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
  if (m == 0 || paso < 20) {
    une();
  } else if (paso < 32) {
    h.aristas.erase(h.aristas.begin() + azar(m));
  } else if (paso < 52) {
    h.aristas.erase(h.aristas.begin() + azar(m));
    une();
  } else if (paso < 64) {
    auto& e = h.aristas[azar(m)];
    const int otro = azar(h.nodos);
    if (otro != e.first && otro != e.second && !unido(e.first, otro)) e.second = otro;
  } else if (paso < 76) {
    const int a = azar(h.nodos), b = azar(h.nodos);
    for (auto& [x, y] : h.aristas) {
      x = x == a ? b : x == b ? a : x;
      y = y == a ? b : y == b ? a : y;
    }
  } else if (paso < 84) {
    mueve_nodo(h, azar(h.nodos), azar(h.nodos));
  } else if (paso < 89 && h.nodos < max_nodos) {
    h.nodos++;
    for (int k = 4 + azar(3); k > 0; k--) {
      const int b = azar(h.nodos - 1);
      if (!unido(h.nodos - 1, b)) h.aristas.push_back({h.nodos - 1, b});
    }
    mueve_nodo(h, h.nodos - 1, azar(h.nodos));
  } else if (paso < 94 && h.nodos > 5) {
    const int a = azar(h.nodos);
    std::erase_if(h.aristas, [&](auto e) { return e.first == a || e.second == a; });
    mueve_nodo(h, a, h.nodos - 1);
    h.nodos--;
  } else if (paso < 97) {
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
    return mide_colorea_cpu(g, veces_en_busqueda);
  }

  Grafo comienzo() {
    for (;;) {
      const int tipo = static_cast<int>(rng() % 5);
      if (tipo == 0 && !mejores.empty())
        return mejores[rng() % std::min<std::size_t>(4, mejores.size())].g;
      const int n = 30 - static_cast<int>(rng() % 7), pares = 78 + static_cast<int>(rng() % 10);
      const Grafo g = tipo == 1   ? tipo_mycielski(n, rng)
                      : tipo == 2 ? parte_escondida(pares, rng)
                      : tipo == 3 ? cuatro_grupos(pares, rng)
                                  : umbral_aleatorio(n, rng);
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

// Held while a family file is read, timed against and appended to, so that
// searches running at once do not interleave their updates.
class Cerrojo {
 public:
  explicit Cerrojo(const std::string& archivo) : fd(open(archivo.c_str(), O_CREAT | O_RDWR, 0644)) {
    if (fd < 0 || flock(fd, LOCK_EX) != 0) {
      std::fprintf(stderr, "cannot lock %s\n", archivo.c_str());
      std::exit(1);
    }
  }
  ~Cerrojo() { close(fd); }
  Cerrojo(const Cerrojo&) = delete;
  Cerrojo& operator=(const Cerrojo&) = delete;

 private:
  int fd;
};

// The family in its file and this run's worst, timed again side by side;
// appends the ones slower than every member. Returns how many it appended.
int actualiza_familia(const Busqueda& b, const Opciones& o, double segundos) {
  const std::string archivo = archivo_adversario(b.clase);
  const Cerrojo cerrojo(archivo);
  double peor_guardado = 0;
  std::vector<std::vector<int>> guardados;
  for (const Grafo& g : lee_grafos(archivo)) {
    peor_guardado = std::max(peor_guardado, mide_colorea_cpu(g, veces_al_final));
    guardados.push_back(clave(g));
  }
  std::vector<Hallado> nuevos;
  for (const Hallado& h : b.mejores)
    if (std::find(guardados.begin(), guardados.end(), clave(h.g)) == guardados.end())
      nuevos.push_back({mide_colorea_cpu(h.g, veces_al_final), h.g});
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
                  "whole Colorea %.0f us of CPU (least of %d runs) when found: seed %u, %.0f s",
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
  const double por_clase = o.segundos / static_cast<double>(o.clases.size());
  std::printf("seed %u, %.0f s a class\n", o.semilla, por_clase);
  std::fflush(stdout);
  for (bool clase : o.clases) {
    Busqueda b{clase, rng, {}};
    for (const Grafo& g : lee_grafos(archivo_adversario(clase)))
      b.guarda({mide_colorea_cpu(g, veces_en_busqueda), g});
    const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(por_clase);
    auto informe = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < fin) {
      b.cadena();
      if (std::chrono::steady_clock::now() - informe > std::chrono::minutes(5)) {
        informe = std::chrono::steady_clock::now();
        std::printf("%s: %ld timings so far, the slowest %.0f us\n",
                    clase ? "four-colourable" : "refused", b.evaluaciones, b.mejores[0].us);
        std::fflush(stdout);
      }
    }
    std::printf("%s: %ld whole Colorea timings\n", clase ? "four-colourable" : "refused",
                b.evaluaciones);
    actualiza_familia(b, o, por_clase);
  }
  return 0;
}
