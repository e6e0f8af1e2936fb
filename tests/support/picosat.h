// picosat (Debian package picosat) run as a process on DIMACS files, several
// side by side: a SAT solver that shares nothing with the program.
#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace picosat {

// Its exit status: 10 satisfiable, 20 unsatisfiable.
constexpr int satisfacible = 10, insatisfacible = 20;

inline int estado_de_salida(FILE* proceso) {
  char basura[256];
  while (std::fgets(basura, sizeof basura, proceso) != nullptr) {
  }
  const int estado = pclose(proceso);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// The exit status for each file, in order.
inline std::vector<int> veredictos(const std::vector<std::filesystem::path>& archivos) {
  constexpr std::size_t a_la_vez = 8;
  std::vector<int> v;
  for (std::size_t desde = 0; desde < archivos.size(); desde += a_la_vez) {
    std::vector<FILE*> procesos;
    for (std::size_t k = desde; k < archivos.size() && k < desde + a_la_vez; k++)
      procesos.push_back(popen(("picosat -n '" + archivos[k].string() + "'").c_str(), "r"));
    for (FILE* p : procesos) v.push_back(p == nullptr ? -1 : estado_de_salida(p));
  }
  return v;
}

}  // namespace picosat
