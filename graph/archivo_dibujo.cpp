#include "graph/archivo_dibujo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "graph/guion_dibujo.h"
#include "platform/atomic_file.h"
#include "platform/script.h"

namespace {

// Where the saver writes for `ruta`, or "" with why not in `problema`.
std::string destino_de(const std::string& ruta, std::string& problema) {
  const platform::WriteTarget destino = platform::write_target(ruta);
  if (!destino.problem.empty()) problema = ruta + ": " + destino.problem;
  return destino.path;
}

}  // namespace

std::string texto_dibujo(const Dibujo& d) {
  return platform::write_script(guion_dibujo(d), encabezado_dibujo);
}

std::string problema_de_tipo(const std::string& ruta) {
  std::string problema;
  const std::string destino = destino_de(ruta, problema);
  if (!problema.empty()) return problema;
  struct stat estado;
  if (::stat(destino.c_str(), &estado) != 0 || S_ISREG(estado.st_mode) || S_ISDIR(estado.st_mode))
    return "";
  return ruta + ": not a regular file (a pipe or a device); a drawing is kept in one";
}

std::string problema_de_escritura(const std::string& ruta) {
  namespace fs = std::filesystem;
  std::string problema;
  const fs::path destino = destino_de(ruta, problema);
  if (!problema.empty()) return problema;
  std::error_code error;
  if (fs::exists(destino, error) && ::access(destino.c_str(), W_OK) != 0)
    return ruta + ": cannot be replaced: " + std::strerror(errno);
  const fs::path carpeta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");
  const std::string sonda = (carpeta / ".coloreador-probe-XXXXXX").string();
  std::vector<char> nombre(sonda.begin(), sonda.end());
  nombre.push_back('\0');
  const int fd = ::mkstemp(nombre.data());
  if (fd < 0)
    return ruta + ": cannot write in the folder " + carpeta.string() + ": " + std::strerror(errno);
  ::close(fd);
  ::unlink(nombre.data());
  return "";
}

GuardaDibujo::GuardaDibujo(std::string ruta) : ruta_(std::move(ruta)) {
  std::string problema;
  destino_ = destino_de(ruta_, problema);
  if (destino_.empty()) destino_ = ruta_;
}

void GuardaDibujo::empieza(const Dibujo& d) {
  empezado_ = true;
  guardado_ = texto_dibujo(d);
}

void GuardaDibujo::mira(const Dibujo& d) {
  if (!empezado_) return;
  std::string texto = texto_dibujo(d);
  if (texto == guardado_ && al_dia_) return;
  guardado_ = std::move(texto);
  const std::string problema = platform::write_file_atomically(destino_, guardado_);
  al_dia_ = problema.empty();
  if (!al_dia_ && problema != problema_)
    std::fprintf(stderr, "%s: %s\n", ruta_.c_str(), problema.c_str());
  problema_ = problema;
}

std::string GuardaDibujo::termina(const Dibujo& d) {
  mira(d);
  if (!al_dia_) {
    problema_ = platform::write_file_atomically(destino_, guardado_);
    al_dia_ = problema_.empty();
  }
  return problema_;
}
