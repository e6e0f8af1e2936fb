// libFuzzer target: parse_script on any text either returns a script whose
// every value is one a device can hand out, or throws ScriptError naming a
// line of the text with a message that is one short line of printable text.
// Anything else (another exception, a crash, a sanitizer report) is a fault.
// A returned script also reads back from its own replay text as the same
// readings and keys in the same order.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "platform/script.h"

namespace {

[[noreturn]] void falla(const std::string& que) {
  std::fprintf(stderr, "parse_script: %s\n", que.c_str());
  std::abort();
}

void en_rango(const platform::Script& s) {
  for (const platform::Step& paso : s.steps) {
    if (const auto* k = std::get_if<platform::KeyStep>(&paso)) {
      if (k->key < 0 || k->key > 255) falla("key " + std::to_string(k->key) + " is not a byte");
      continue;
    }
    const auto& m = std::get<platform::MouseStep>(paso);
    const auto& r = m.reading;
    if (r.x < 0 || r.x > 639 || r.y < 0 || r.y > 479 || r.buttons < 0 || r.buttons > 7 ||
        m.count < 1)
      falla("mouse step out of range: " + platform::write_script({{m}}));
  }
}

// The same readings and keys in the same order, each run of equal readings as
// one step as long as a script may hold it.
platform::Script juntos(const platform::Script& s) {
  platform::Script j;
  for (const platform::Step& paso : s.steps) {
    const auto* m = std::get_if<platform::MouseStep>(&paso);
    auto* antes = j.steps.empty() ? nullptr : std::get_if<platform::MouseStep>(&j.steps.back());
    if (m != nullptr && antes != nullptr && antes->reading == m->reading &&
        antes->count <= platform::max_run - m->count)
      antes->count += m->count;
    else
      j.steps.push_back(paso);
  }
  return j;
}

void mensaje_valido(const platform::ScriptError& e, const std::string& texto) {
  const long lineas = std::count(texto.begin(), texto.end(), '\n') + 1;
  if (e.line < 1 || e.line > lineas)
    falla("error on line " + std::to_string(e.line) + " of " + std::to_string(lineas));
  const std::string m = e.what();
  if (m.empty() || m.size() > 256 ||
      !std::all_of(m.begin(), m.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; }))
    falla("error message is not one short line of text: " + m.substr(0, 400));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string texto(reinterpret_cast<const char*>(data), size);
  platform::Script s;
  try {
    s = platform::parse_script(texto);
  } catch (const platform::ScriptError& e) {
    mensaje_valido(e, texto);
    return 0;
  }
  en_rango(s);
  try {
    if (platform::parse_script(platform::write_script(s)) != juntos(s))
      falla("the script reads back differently from its replay text");
  } catch (const platform::ScriptError& e) {
    falla(std::string("its own replay text is refused: ") + e.what());
  }
  return 0;
}
