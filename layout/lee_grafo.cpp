#include "layout/lee_grafo.h"

#include <algorithm>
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
    if (platform::has_control_character(texto)) falla("the line holds a control character");
    if (const auto almohadilla = texto.find('#'); almohadilla != std::string_view::npos)
      texto = texto.substr(0, almohadilla);
    const auto palabras = platform::split_words(texto);
    if (palabras.empty()) return;
    if (forma_ == Forma::por_ver)
      forma_ = palabras[0] == "c" || palabras[0] == "p" || palabras[0] == "e" ? Forma::dimacs
                                                                              : Forma::pares;
    if (forma_ == Forma::dimacs)
      linea_dimacs(palabras);
    else
      linea_de_par(palabras);
  }

  GrafoLeido fin() {
    if (forma_ == Forma::dimacs && nodos_ < 0) falla("no 'p edge N M' line");
    return {std::max(nodos_, 0), Pares(pares_.begin(), pares_.end())};
  }

 private:
  enum class Forma { por_ver, dimacs, pares };

  [[noreturn]] void falla(const std::string& problema) const {
    throw ErrorDeGrafo(numero_, problema);
  }

  int numero(std::string_view palabra, const char* que) const {
    std::int64_t valor = 0;
    if (!platform::whole_number(palabra, valor))
      falla(std::string(que) + " is not a whole number: " + quoted(palabra));
    return valor < -1 ? -1 : valor > 1000 ? 1000 : static_cast<int>(valor);
  }

  void linea_dimacs(const std::vector<std::string_view>& p) {
    if (p[0] == "c") return;
    if (p[0] == "p") {
      if (p.size() != 4 || (p[1] != "edge" && p[1] != "col")) falla("expected 'p edge N M'");
      if (nodos_ >= 0) falla("a second p line");
      const int n = numero(p[2], "N");
      numero(p[3], "M");
      if (n < 0) falla("N must be 0 or more");
      if (n > max_nodos) falla(demasiados(p[2]));
      nodos_ = n;
      return;
    }
    if (p[0] != "e")
      falla("expected 'c', 'p edge N M' or 'e I J', not a line starting " + quoted(p[0]));
    if (p.size() != 3) falla("expected 'e I J'");
    if (nodos_ < 0) falla("an e line before the p line");
    une(numero(p[1], "I"), numero(p[2], "J"), p[1], p[2]);
  }

  void linea_de_par(const std::vector<std::string_view>& p) {
    if (p.size() != 2) falla("expected a pair of node numbers 'I J'");
    const int i = numero(p[0], "I"), j = numero(p[1], "J");
    for (const auto& [v, palabra] : {std::pair{i, p[0]}, std::pair{j, p[1]}}) {
      if (v < 1)
        falla("node " + std::string(palabra) + " is out of range: nodes are numbered from 1");
      if (v > max_nodos) falla(demasiados(palabra));
    }
    nodos_ = std::max({nodos_, i, j});
    une(i, j, p[0], p[1]);
  }

  static std::string demasiados(std::string_view palabra) {
    return "more than 30 nodes (" + std::string(palabra) + ")";
  }

  void une(int i, int j, std::string_view pi, std::string_view pj) {
    for (const auto& [v, palabra] : {std::pair{i, pi}, std::pair{j, pj}})
      if (v < 1 || v > nodos_)
        falla("node " + std::string(palabra) + " is out of range 1.." + std::to_string(nodos_));
    if (i == j) falla("node " + std::to_string(i) + " is joined to itself");
    pares_.insert({std::min(i, j) - 1, std::max(i, j) - 1});
  }

  Forma forma_ = Forma::por_ver;
  int numero_ = 0;
  int nodos_ = -1;  // until the p line or the first pair
  std::set<std::pair<int, int>> pares_;
};

}  // namespace

GrafoLeido lee_grafo(std::string_view texto) {
  Lector lector;
  platform::for_each_line(texto,
                          [&](int numero, std::string_view linea) { lector.linea(numero, linea); });
  return lector.fin();
}
