// libFuzzer target: parse_script on any text either returns a script whose
// every value is one a device can hand out, or throws ScriptError naming a
// line of the text with a message that is one short line of printable text.
// Anything else (another exception, a crash, a sanitizer report) is a fault.
// A returned script also reads back the same from its own replay text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/scripted_device.h"
#include "tests/support/vigilancia.h"

namespace {

[[noreturn]] void falla(const std::string& que) {
  std::fprintf(stderr, "parse_script: %s\n", que.c_str());
  std::abort();
}

void en_rango(const platform::Script& s) {
  for (const auto& m : s.mouse) {
    const auto& r = m.reading;
    if (r.x < 0 || r.x > 639 || r.y < 0 || r.y > 479 || r.buttons < 0 || r.buttons > 7 ||
        m.count < 1)
      falla("mouse step out of range: " + vigilancia::como_texto({{m}, {}}));
  }
  for (const int k : s.keys)
    if (k < 0x20 || k > 0x7E) falla("key " + std::to_string(k) + " is not printable");
}

bool iguales(const platform::Script& a, const platform::Script& b) {
  const auto paso_igual = [](const platform::MouseStep& p, const platform::MouseStep& q) {
    return p.reading.x == q.reading.x && p.reading.y == q.reading.y &&
           p.reading.buttons == q.reading.buttons && p.count == q.count;
  };
  return std::equal(a.mouse.begin(), a.mouse.end(), b.mouse.begin(), b.mouse.end(), paso_igual) &&
         a.keys == b.keys;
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
    if (!iguales(platform::parse_script(vigilancia::como_texto(s)), s))
      falla("the script reads back differently from its replay text");
  } catch (const platform::ScriptError& e) {
    falla(std::string("its own replay text is refused: ") + e.what());
  }
  return 0;
}
