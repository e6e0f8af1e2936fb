/*
 * Checks claims about a held set of clauses by plain unit propagation. The two public checks share
 * one assignment: valor gives each literal's value, while ciertas is both the queue propaga works
 * through and the trail deshaz rolls back. Each check needs that assignment empty on entry and
 * leaves it empty on return. Nested splits use the same trail, each undoing back to its own mark.
 */
#include "colouring/comprobador.h"

#include <algorithm>

Comprobador::Comprobador(const Formula& f)
    : apariciones(2 * f.variables()), valor(2 * f.variables(), -1) {
  for (int k = 0; k < f.clausulas(); k++) agrega(f.clausula(k));
}

void Comprobador::agrega(std::span<const Literal> clausula) {
  // Taken before inicios grows: with inicios {0, 3} the new clause is number 1 and starts at
  // literal 3. Its literals must be below 2 * variables, since the tables they index never grow.
  const int k = static_cast<int>(inicios.size()) - 1;
  literales.insert(literales.end(), clausula.begin(), clausula.end());
  inicios.push_back(static_cast<int>(literales.size()));
  bool una = !clausula.empty();
  for (Literal l : clausula) {
    apariciones[l].push_back(k);
    una = una && l == clausula[0];
  }
  if (clausula.empty()) hay_vacia = true;
  // A repeated literal, as in {4, 4}, counts as unit too. Propagation visits a clause only after
  // one of its literals turns false, so units have to be started from this list.
  if (una) unitarias.push_back(k);
}

bool Comprobador::hace_cierta(Literal l) {
  if (valor[l] == 1) return true;
  if (valor[l] == 0) return false;
  valor[l] = 1;
  valor[negada(l)] = 0;
  ciertas.push_back(l);
  return true;
}

// A clause with no true literal and one distinct literal left makes it true.
bool Comprobador::revisa(int k) {
  // Values 0, 0, -1 force the third literal; two distinct literals at -1 force nothing; all at 0
  // leave libre at -1, which reports the conflict.
  Literal libre = -1;
  for (int i = inicios[k]; i < inicios[k + 1]; i++) {
    const Literal l = literales[i];
    if (valor[l] == 1) return true;
    if (valor[l] == -1) {
      if (libre != -1 && libre != l) return true;
      libre = l;
    }
  }
  return libre != -1 && hace_cierta(libre);
}

bool Comprobador::propaga(std::size_t desde) {
  // revisa appends to ciertas during the loop, so the size is read anew each turn, until nothing
  // more follows.
  for (std::size_t i = desde; i < ciertas.size(); i++)
    for (int k : apariciones[negada(ciertas[i])])
      if (!revisa(k)) return false;
  return true;
}

void Comprobador::deshaz(std::size_t hasta) {
  for (std::size_t i = hasta; i < ciertas.size(); i++)
    valor[ciertas[i]] = valor[negada(ciertas[i])] = -1;
  ciertas.resize(hasta);
}

bool Comprobador::se_deduce(std::span<const Literal> clausula) {
  bool conflicto = hay_vacia;
  // A clause holding a literal and its negation already conflicts here, so it counts as deduced.
  for (Literal l : clausula) conflicto = conflicto || !hace_cierta(negada(l));
  for (int k : unitarias) conflicto = conflicto || !revisa(k);
  conflicto = conflicto || !propaga(0);
  deshaz(0);
  return conflicto;
}

// A renaming of the variables that maps the held clauses onto themselves.
bool Comprobador::conserva(const Renombre& r) {
  const int nvars = static_cast<int>(valor.size()) / 2;
  if (static_cast<int>(r.size()) != nvars) return false;
  std::vector<bool> tomada(nvars, false);
  // In range and without repeats, nvars entries form a permutation.
  for (int v : r) {
    if (v < 0 || v >= nvars || tomada[v]) return false;
    tomada[v] = true;
  }
  if (ordenadas.empty()) {
    for (std::size_t k = 0; k + 1 < inicios.size(); k++) {
      std::vector<Literal> c(literales.begin() + inicios[k], literales.begin() + inicios[k + 1]);
      std::sort(c.begin(), c.end());
      ordenadas.push_back(c);
    }
    std::sort(ordenadas.begin(), ordenadas.end());
  }
  std::vector<std::vector<Literal>> imagenes;
  for (const auto& c : ordenadas) {
    std::vector<Literal> i;
    // The low bit carries the sign: with r[3] = 5, literal 7 becomes 11.
    for (Literal l : c) i.push_back(2 * r[variable(l)] + (l & 1));
    std::sort(i.begin(), i.end());
    imagenes.push_back(i);
  }
  // Sorted on both levels, the comparison ignores order but still counts repeated clauses.
  std::sort(imagenes.begin(), imagenes.end());
  return imagenes == ordenadas;
}

// Reads one split from arbol[i] on, with its subtrees; i ends past its end.
bool Comprobador::parte_refutada(std::span<const PasoRefutacion> arbol, std::size_t& i,
                                 std::vector<Literal>& elegidas,
                                 std::span<const Renombre> simetrias) {
  using Tipo = PasoRefutacion::Tipo;
  if (i >= arbol.size() || arbol[i].tipo != Tipo::parte) return false;
  const int k = arbol[i++].dato;
  if (k < 0 || k + 1 >= static_cast<int>(inicios.size())) return false;
  const std::span<const Literal> clausula(literales.data() + inicios[k],
                                          static_cast<std::size_t>(inicios[k + 1] - inicios[k]));
  std::vector<Literal> probadas;
  while (i < arbol.size() && arbol[i].tipo == Tipo::prueba) {
    const Literal l = arbol[i++].dato;
    if (std::find(clausula.begin(), clausula.end(), l) == clausula.end()) return false;
    const std::size_t marca = ciertas.size();
    // Literals before marca were propagated by the callers, so the queue resumes there.
    const bool conflicto = !hace_cierta(l) || !propaga(marca);
    elegidas.push_back(l);
    // The recursive call stands left of the || so that i moves past the subtree even when
    // conflicto is already true.
    const bool sigue_parte = i < arbol.size() && arbol[i].tipo == Tipo::parte;
    // A split below a conflict is read and not needed.
    const bool refutada =
        sigue_parte ? parte_refutada(arbol, i, elegidas, simetrias) || conflicto : conflicto;
    elegidas.pop_back();
    deshaz(marca);
    if (!refutada) return false;
    probadas.push_back(l);
  }
  if (i >= arbol.size() || arbol[i++].tipo != Tipo::fin) return false;
  auto renombrada = [&](const Renombre& r, Literal l) { return 2 * r[variable(l)] + (l & 1); };
  for (Literal l : clausula) {
    if (valor[l] == 0 || std::find(probadas.begin(), probadas.end(), l) != probadas.end()) continue;
    // elegidas is back to the choices above this split; at the root it is empty, so every renaming
    // qualifies.
    const bool imagen = std::any_of(simetrias.begin(), simetrias.end(), [&](const Renombre& r) {
      return std::all_of(elegidas.begin(), elegidas.end(),
                         [&](Literal e) { return renombrada(r, e) == e; }) &&
             std::any_of(probadas.begin(), probadas.end(),
                         [&](Literal p) { return renombrada(r, p) == l; });
    });
    if (!imagen) return false;
  }
  return true;
}

bool Comprobador::refuta(std::span<const PasoRefutacion> arbol,
                         std::span<const Renombre> simetrias) {
  for (const Renombre& r : simetrias)
    if (!conserva(r)) return false;
  // What the units force here lies below every marca, so it holds throughout the tree.
  bool conflicto = hay_vacia;
  for (int k : unitarias) conflicto = conflicto || !revisa(k);
  conflicto = conflicto || !propaga(0);
  std::size_t i = 0;
  std::vector<Literal> elegidas;
  // A conflict at the root accepts even an empty tree; otherwise steps left over after the root
  // split make it fail.
  const bool refutada =
      conflicto || (parte_refutada(arbol, i, elegidas, simetrias) && i == arbol.size());
  deshaz(0);
  return refutada;
}
