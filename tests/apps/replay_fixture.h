// coloreador-replay (or the window program) run as a process, in a scratch
// directory of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/ficheros.h"

namespace replay {

namespace fs = std::filesystem;

struct Salida {
  int estado;  // -1 when the tool did not exit by itself (a crash)
  std::string error;
};

class Herramienta : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("replay-" + std::to_string(::getpid()) + "-" +
                                        test->test_suite_name() + "-" + test->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path escribe(const std::string& texto) {
    const fs::path guion = dir_ / "guion.txt";
    std::ofstream(guion, std::ios::binary) << texto;
    return guion;
  }

  Salida corre(const std::string& argumentos) { return corre_programa(REPLAY_TOOL, argumentos); }

  // `programa` may start with a command that runs it, such as setpriv.
  Salida corre_programa(const std::string& programa, const std::string& argumentos) {
    const std::string orden = programa + " " + argumentos + " 2> " + (dir_ / "stderr").string();
    const int estado = std::system(orden.c_str());
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, lee(dir_ / "stderr")};
  }

  std::set<std::string> ficheros() const { return ficheros::nombres(dir_); }
  static std::string lee(const fs::path& fichero) { return ficheros::lee(fichero); }

  fs::path dir_;
};

}  // namespace replay
