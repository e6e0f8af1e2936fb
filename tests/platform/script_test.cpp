// The script format: steps kept in the order written, any byte as a key, and
// a writer whose text reads back to the same readings and keys.
#include "platform/script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using platform::KeyStep;
using platform::MouseReading;
using platform::MouseStep;
using platform::Script;

TEST(Script, KeepsMouseAndKeyStepsInTheOrderWritten) {
  // Two short forms are in play: "key" with nothing after it is the space key, and a mouse line
  // without a fourth number is one reading.
  const Script s = platform::parse_script("key a\nmouse 1 2 0\nkey\nmouse 3 4 1 5\nkey \\x08\n");
  const Script esperado{
      {KeyStep{'a'}, MouseStep{{1, 2, 0}, 1}, KeyStep{' '}, MouseStep{{3, 4, 1}, 5}, KeyStep{8}}};
  EXPECT_EQ(s, esperado);
}

TEST(Script, ReadsAnyByteAsAKeyInHex) {
  struct Caso {
    const char* palabra;
    int tecla;
  };
  // The double backslashes are C++ escapes, so the script itself holds a backslash, an x and two
  // digits. Hex digits may be in either case. A backslash or an x standing alone is just that
  // character, and '#' has a hex form because it opens a comment in a script.
  for (const Caso c : {Caso{"\\x00", 0}, Caso{"\\x08", 8}, Caso{"\\x1a", 0x1a}, Caso{"\\x1B", 0x1b},
                       Caso{"\\x0d", 13}, Caso{"\\x23", '#'}, Caso{"\\xff", 255}, Caso{"\\", '\\'},
                       Caso{"x", 'x'}}) {
    const Script s = platform::parse_script(std::string("key ") + c.palabra + "\n");
    EXPECT_EQ(s, Script{{KeyStep{c.tecla}}}) << c.palabra;
  }
}

TEST(Script, RefusesKeysThatAreNeitherOneCharacterNorOneHexByte) {
  // The near misses: two characters, two words, one hex digit, three, a letter that is no digit, a
  // capital X, and hex digits without the backslash.
  for (const char* linea :
       {"key ab", "key x y", "key \\x8", "key \\x123", "key \\xg0", "key \\X08", "key xff"}) {
    try {
      platform::parse_script(std::string("mouse 1 1 0\n") + linea + "\n");
      ADD_FAILURE() << linea << " was read";
    } catch (const platform::ScriptError& e) {
      EXPECT_EQ(e.line, 2) << linea;
      EXPECT_STREQ(e.what(), "key takes one printable character or \\xNN") << linea;
    }
  }
}

// Only neighbours that are equal fold together. The keys stand between the two runs of (1, 2, 1),
// so those stay apart: merging them would change when the keys arrive.
TEST(Script, WriterFoldsRunsOfEqualReadingsAndWritesKeysSoTheyReadBack) {
  Script juntos;
  juntos.steps = {MouseStep{{1, 2, 0}, 4},
                  MouseStep{{1, 2, 1}, 1},
                  KeyStep{' '},
                  KeyStep{'#'},
                  KeyStep{8},
                  KeyStep{'z'},
                  MouseStep{{1, 2, 1}, 2},
                  KeyStep{0xe9}};
  Script partido = juntos;  // the first run as two steps
  partido.steps[0] = MouseStep{{1, 2, 0}, 1};
  // The first run of 4 becomes 1 and 3. The writer must join them again, which is why the text
  // reads back as the joined script and not as the split one.
  partido.steps.insert(partido.steps.begin() + 1, MouseStep{{1, 2, 0}, 3});
  const std::string texto = platform::write_script(partido);
  EXPECT_EQ(texto,
            "mouse 1 2 0 4\nmouse 1 2 1\nkey\nkey \\x23\nkey \\x08\nkey z\nmouse 1 2 1 2\n"
            "key \\xe9\n");
  EXPECT_EQ(platform::parse_script(texto), juntos);
}

// A run longer than a script may hold stays two lines, each one it reads.
TEST(Script, ARunPastTheLargestCountStaysTwoSteps) {
  Script s;
  // The second reading equals the first, but adding it would take the count to max_run + 1, which
  // the reader refuses, so it opens a step of its own.
  s.add_reading({5, 5, 0}, platform::max_run).add_reading({5, 5, 0}, 1);
  ASSERT_EQ(s.steps.size(), 2u);
  const std::string texto = platform::write_script(s);
  EXPECT_EQ(texto, "mouse 5 5 0 " + std::to_string(platform::max_run) + "\nmouse 5 5 0\n");
  EXPECT_EQ(platform::parse_script(texto), s);
}

// Each bound taken to the edge reads; one past it is refused on its line, so
// that no line keeps a run going for years.
TEST(Script, RefusesWhatAScriptMayNotAskOnItsLine) {
  const std::string run = "mouse 1 2 0 " + std::to_string(platform::max_run) + "\n";
  std::string todas;
  for (std::int64_t n = 0; n < platform::max_readings / platform::max_run; n++) todas += run;
  // The text before the filler is 14 bytes long, so the line comes to exactly max_line_bytes
  // without its line break. A comment counts towards the length like anything else.
  const std::string larga = "mouse 1 2 0 # " + std::string(platform::max_line_bytes - 14, 'x');
  ASSERT_EQ(larga.size(), platform::max_line_bytes);
  EXPECT_NO_THROW(platform::parse_script(todas));
  EXPECT_NO_THROW(platform::parse_script(larga + "\n"));
  struct Caso {
    std::string texto;
    int linea;
    std::string motivo;
  };
  // Each case breaks one bound. The last pads a number with 20000 zeros: its value is small, so
  // only the length of the line can refuse it.
  const Caso casos[] = {
      {"mouse 1 2 0 9223372036854775807\n", 1, "N must be 1..1000000000, not 9223372036854775807"},
      {"key\nmouse 1 2 0 " + std::to_string(platform::max_run + 1) + "\n", 2,
       "N must be 1..1000000000"},
      {todas + "mouse 1 2 0\n", platform::max_readings / platform::max_run + 1,
       "more than 10000000000 readings in all"},
      {"key\n" + larga + "x\n", 2, "the line is longer than 16384 bytes"},
      {"mouse 1 2 " + std::string(20000, '0') + "1\n", 1, "the line is longer than 16384 bytes"},
  };
  for (const Caso& c : casos) {
    try {
      platform::parse_script(c.texto);
      ADD_FAILURE() << c.motivo << ": read";
    } catch (const platform::ScriptError& e) {
      EXPECT_EQ(e.line, c.linea) << c.motivo;
      // The message need only begin with the reason, since it may go on to quote the value
      // refused.
      EXPECT_EQ(std::string(e.what()).find(c.motivo), 0u) << e.what();
    }
  }
}

TEST(Script, HeadingOpensTheTextAsCommentLines) {
  const Script s = Script().add_reading({7, 8, 0});
  // The heading holds a line break, and each of its lines gets its own "# ". Without that, the
  // second line would be read as a step and refused.
  const std::string texto = platform::write_script(s, "a drawing\nview it with: x");
  EXPECT_EQ(texto, "# a drawing\n# view it with: x\nmouse 7 8 0\n");
  EXPECT_EQ(platform::parse_script(texto), s);
}

}  // namespace
