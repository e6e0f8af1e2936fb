/*
 * Turns the text of a graph into a node count and a sorted list of distinct pairs. Each line goes
 * to one Lector, which settles on a format at the first line that decides it and holds every later
 * line to it. Both formats end in the same step, which checks a pair and stores it from 0. The
 * count is judged once the last line is in, so a Lector serves one text, with its lines in order.
 */
#include "layout/lee_grafo.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "graph/almacen.h"
#include "platform/words.h"

namespace {

using platform::quoted;

class Lector {
 public:
  void linea(int numero, std::string_view texto) {
    numero_ = numero;
    // A comment is the writer's own: any byte may stand in it.
    if (const auto almohadilla = texto.find('#'); almohadilla != std::string_view::npos)
      texto = texto.substr(0, almohadilla);
    const auto palabras = platform::split_words(texto);
    // This comes before the control character check, so a `c` comment may hold any byte. Once the
    // text is a list of pairs, a line starting with `c` is no comment and is refused as a bad
    // pair.
    if (palabras.empty() || (forma_ != Forma::pares && palabras[0] == "c")) {
      if (!palabras.empty()) forma_ = Forma::dimacs;
      return;
    }
    if (platform::has_control_character(texto)) falla("the line holds a control character");
    if (forma_ == Forma::por_ver)
      forma_ = palabras[0] == "p" || palabras[0] == "e" ? Forma::dimacs : Forma::pares;
    if (forma_ == Forma::dimacs)
      linea_dimacs(palabras);
    else
      linea_de_par(palabras);
  }

  GrafoLeido fin() {
    // Still -1 only if neither a p line nor a pair was read; `p edge 0 0` gives 0 and passes as an
    // empty graph.
    if (nodos_ < 0) throw ErrorDeGrafo(0, "no graph in it");
    if (nodos_ > max_nodos) {
      // falla reports numero_, by now the last line read, so it is set back first.
      numero_ = linea_mayor_;
      falla(demasiados(nodos_));
    }
    return {static_cast<int>(nodos_), Pares(pares_.begin(), pares_.end())};
  }

 private:
  enum class Forma { por_ver, dimacs, pares };

  [[noreturn]] void falla(const std::string& problema) const {
    throw ErrorDeGrafo(numero_, problema);
  }

  std::int64_t numero(std::string_view palabra, const char* que) const {
    std::int64_t valor = 0;
    if (!platform::whole_number(palabra, valor))
      falla(std::string(que) + " is not a whole number: " + quoted(palabra));
    return valor;
  }

  void linea_dimacs(const std::vector<std::string_view>& p) {
    if (p[0] == "p") {
      if (p.size() != 4 || (p[1] != "edge" && p[1] != "col")) falla("expected 'p edge N M'");
      if (nodos_ >= 0) falla("a second p line");
      const std::int64_t n = numero(p[2], "N");
      numero(p[3], "M");
      if (n < 0) falla("N must be 0 or more");
      if (n > max_nodos) falla(demasiados(n));
      nodos_ = n;
      return;
    }
    if (p[0] != "e")
      falla("expected 'c', 'p edge N M' or 'e I J', not a line starting " + quoted(p[0]));
    if (p.size() != 3) falla("expected 'e I J'");
    if (nodos_ < 0) falla("an e line before the p line");
    une(numero(p[1], "I"), numero(p[2], "J"));
  }

  // A list of pairs has as many nodes as its largest number, so a graph too
  // large is told at the end, with its count, on the line of that number.
  void linea_de_par(const std::vector<std::string_view>& p) {
    if (p.size() != 2) falla("expected a pair of node numbers 'I J'");
    const std::int64_t i = numero(p[0], "I"), j = numero(p[1], "J");
    for (const std::int64_t v : {i, j})
      if (v < 1) falla("node " + std::to_string(v) + " is out of range: nodes are numbered from 1");
    if (std::max(i, j) > nodos_) {
      nodos_ = std::max(i, j);
      linea_mayor_ = numero_;
    }
    if (nodos_ <= max_nodos) une(i, j);
  }

  static std::string demasiados(std::int64_t n) {
    return "more than 30 nodes (" + std::to_string(n) + ")";
  }

  void une(std::int64_t i, std::int64_t j) {
    for (const std::int64_t v : {i, j})
      if (v < 1 || v > nodos_)
        falla("node " + std::to_string(v) + " is out of range 1.." + std::to_string(nodos_));
    if (i == j) falla("node " + std::to_string(i) + " is joined to itself");
    // Smaller end first, so `3 1` and `1 3` both become {0, 2} and the set keeps one.
    pares_.insert({static_cast<int>(std::min(i, j)) - 1, static_cast<int>(std::max(i, j)) - 1});
  }

  Forma forma_ = Forma::por_ver;
  int numero_ = 0;
  std::int64_t nodos_ = -1;  // until the p line or the first pair
  int linea_mayor_ = 0;      // where a list of pairs names its largest node
  std::set<std::pair<int, int>> pares_;
};

}  // namespace

GrafoLeido lee_grafo(std::string_view texto) {
  Lector lector;
  platform::for_each_line(texto,
                          [&](int numero, std::string_view linea) { lector.linea(numero, linea); });
  return lector.fin();
}
