#include "colouring/comprobador.h"

Comprobador::Comprobador(const Formula& f)
    : apariciones(2 * f.variables()), valor(2 * f.variables(), -1) {
  for (int k = 0; k < f.clausulas(); k++) agrega(f.clausula(k));
}

void Comprobador::agrega(std::span<const Literal> clausula) {
  const int k = static_cast<int>(inicios.size()) - 1;
  literales.insert(literales.end(), clausula.begin(), clausula.end());
  inicios.push_back(static_cast<int>(literales.size()));
  bool una = !clausula.empty();
  for (Literal l : clausula) {
    apariciones[l].push_back(k);
    una = una && l == clausula[0];
  }
  if (clausula.empty()) hay_vacia = true;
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

bool Comprobador::se_deduce(std::span<const Literal> clausula) {
  bool conflicto = hay_vacia;
  for (Literal l : clausula) conflicto = conflicto || !hace_cierta(negada(l));
  for (int k : unitarias) conflicto = conflicto || !revisa(k);
  for (std::size_t i = 0; i < ciertas.size() && !conflicto; i++)
    for (int k : apariciones[negada(ciertas[i])])
      if (!revisa(k)) {
        conflicto = true;
        break;
      }
  for (Literal l : ciertas) valor[l] = valor[negada(l)] = -1;
  ciertas.clear();
  return conflicto;
}
