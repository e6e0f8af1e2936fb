// Small file helpers of the tests that look at what a tool left on the disk.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace ficheros {

inline std::string lee(const std::filesystem::path& fichero) {
  std::ifstream f(fichero, std::ios::binary);
  std::stringstream texto;
  texto << f.rdbuf();
  return texto.str();
}

// The names in a folder: a half-written file or a left-over temporary file
// shows here.
inline std::set<std::string> nombres(const std::filesystem::path& carpeta) {
  std::set<std::string> todos;
  for (const auto& e : std::filesystem::directory_iterator(carpeta))
    todos.insert(e.path().filename());
  return todos;
}

}  // namespace ficheros
