// Small file helpers of the tests that look at what a tool left on the disk.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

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

// A fresh folder, or an empty path when none can be made.
inline std::filesystem::path nueva_carpeta() {
  char plantilla[] = "/tmp/coloreador-test-XXXXXX";
  return mkdtemp(plantilla) != nullptr ? plantilla : "";
}

// A fresh folder of its own, removed with all it holds.
struct Carpeta {
  Carpeta() : dir(nueva_carpeta()) {}
  ~Carpeta() { std::filesystem::remove_all(dir); }
  Carpeta(const Carpeta&) = delete;
  Carpeta& operator=(const Carpeta&) = delete;
  std::filesystem::path dir;
};

// A fixture with a fresh folder of its own, removed with all it holds.
class CarpetaTemporal : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = nueva_carpeta();
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

}  // namespace ficheros
