// Devices stacked: a player hands out a script before the live device, and a
// recorder in front of either writes what the program was handed so that it
// replays to the same frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/observed_device.h"
#include "platform/player_device.h"
#include "platform/recorder.h"
#include "platform/screen.h"
#include "platform/scripted_device.h"
#include "shell/proceso.h"
#include "tests/support/ficheros.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using platform::MouseReading;

// Checks who answers each call when devices are stacked: a PlayerDevice gives its own script first
// and turns to the device behind it when that has no answer left. The live device is itself a
// ScriptedDevice here, so its answers are known beforehand. The recording tests go the other way,
// writing down what the program was handed and comparing the file or replaying it. In a script, a
// mouse line is x, y, the buttons and an optional count of equal readings.
TEST(PlayerDevice, HandsOutTheScriptFirstWithPausesSkippedThenTheLiveDevice) {
  platform::ScriptedDevice vivo_guion(platform::parse_script("mouse 9 9 0\nkey l\nmouse 8 8 0\n"));
  platform::ObservedDevice vivo(vivo_guion);
  platform::PlayerDevice d(platform::parse_script("mouse 1 1 0 2\nkey a\n"), vivo);
  EXPECT_EQ(d.read_mouse(), (MouseReading{1, 1, 0}));
  d.pause(200);
  // The same answer again, because the count of 2 makes two readings of one line.
  EXPECT_EQ(d.read_mouse(), (MouseReading{1, 1, 0}));
  EXPECT_TRUE(d.key_waiting());
  EXPECT_EQ(d.wait_key(), 'a');
  EXPECT_EQ(d.readings_played(), 2);
  // Running out of script is not yet the change of hands: that comes when the live device gives
  // its first reading or key.
  EXPECT_FALSE(d.handed_over());
  EXPECT_FALSE(d.key_waiting()) << "the live device's next step is a reading";
  d.pause(300);
  EXPECT_EQ(vivo.paused_ms(), 0) << "a pause after the script's last step is still skipped";
  EXPECT_EQ(d.read_mouse(), (MouseReading{9, 9, 0}));
  EXPECT_TRUE(d.handed_over());
  d.pause(200);
  EXPECT_EQ(vivo.paused_ms(), 200);
  EXPECT_EQ(d.wait_key(), 'l');
  EXPECT_EQ(vivo.readings_taken(), 1);
}

TEST(PlayerDevice, AKeyWaitTheScriptCannotAnswerGoesLive) {
  platform::ScriptedDevice vivo(platform::parse_script("key v\n"));
  platform::PlayerDevice d(platform::parse_script("mouse 1 1 0\nmouse 2 2 0\n"), vivo);
  // Takes 1 1 only. The key wait then passes over 2 2, finds no key in the script and asks the
  // live device.
  d.read_mouse();
  EXPECT_EQ(d.wait_key(), 'v') << "the script's last reading passed over, the key from live";
  EXPECT_TRUE(d.handed_over());
}

// A live device that is closed at its first look, as a window closed while a
// long script plays.
class Cerrado : public platform::ScriptedDevice {
 public:
  // An empty script is enough, since this device is there only to throw when its events are looked
  // at.
  Cerrado() : ScriptedDevice({}) {}
  void take_events() override {
    miradas++;
    throw std::runtime_error("closed");
  }
  int miradas = 0;
};

TEST(PlayerDevice, LooksAtTheLiveDevicesEventsWhileAScriptPlays) {
  // The count is far too large to play to its end, so only the look at the live device can stop
  // the loop. The second script has a key first, so that wait_key is on the path too.
  for (const char* guion : {"mouse 1 1 0 1000000000\n", "key a\nmouse 1 1 0 1000000000\n"}) {
    Cerrado vivo;
    platform::PlayerDevice d(platform::parse_script(guion), vivo);
    int llamadas = 0;
    EXPECT_THROW(
        for (;;) {
          if (d.key_waiting()) d.wait_key();
          d.read_mouse();
          llamadas++;
        },
        std::runtime_error);
    EXPECT_EQ(vivo.miradas, 1);
    // Counts the readings that came back before the throw, so it bounds how long a closed window
    // can go unnoticed.
    EXPECT_LE(llamadas, platform::PlayerDevice::calls_between_looks) << guion;
  }
  // No readings at all: if only read_mouse looked at the live device, these 5000 waits would end
  // without a throw.
  std::string teclas;
  for (int i = 0; i < 5000; i++) teclas += "key a\n";
  Cerrado vivo;
  platform::PlayerDevice d(platform::parse_script(teclas), vivo);
  EXPECT_THROW(for (int i = 0; i < 5000; i++) d.wait_key(), std::runtime_error)
      << "keys alone are heard through too";
}

TEST(Script, BeforeReadingKeepsTheReadingsBeforeItAndTheKeysWrittenBeforeIt) {
  const platform::Script s =
      platform::parse_script("key a\nmouse 1 1 0 3\nkey b\nmouse 2 2 0\nkey c\n");
  EXPECT_EQ(platform::write_script(platform::before_reading(s, 0)), "key a\n");
  // Readings are counted from 0 through the repeats: 0 to 2 are at 1 1 and 3 is at 2 2. Cutting
  // before 2 therefore shortens the count from 3 to 2 and loses key b, which is written after that
  // line.
  EXPECT_EQ(platform::write_script(platform::before_reading(s, 2)), "key a\nmouse 1 1 0 2\n");
  EXPECT_EQ(platform::write_script(platform::before_reading(s, 3)),
            "key a\nmouse 1 1 0 3\nkey b\n");
  // A number past the last reading gives the whole script, key c included.
  EXPECT_EQ(platform::write_script(platform::before_reading(s, 9)), platform::write_script(s));
}

class Grabacion : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("grabacion-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Nodes, an edge, a step taken back in edge mode, the clause view left with a
// key (the readings before it passed over), Colorea, Borrar and a node again.
harness::Guion sesion() {
  return harness::Guion()
      .boton("Nodo")
      .click(100, 100)
      .click(300, 150)
      .click(200, 250)
      .boton("Nodo")
      .boton("Arista")
      .click(101, 101)
      .mouse(250, 200, 0, 7)
      .key(8)
      .click(102, 102)
      .click(299, 151)
      .boton("FNC")
      .mouse(50, 50, 1, 4)
      .key('q')
      .mouse(400, 300, 0, 30)
      .key(26)
      .boton("Colorea")
      .boton("Borrar")
      .boton("Nodo")
      .click(320, 200)
      .mouse(330, 210, 0, 3);
}

TEST_F(Grabacion, ARecordedRunReplaysToTheSameFrame) {
  const fs::path fichero = dir_ / "sesion.txt";
  platform::Recorder grabadora(fichero.string());
  harness::reinicia();
  platform::ScriptedDevice guion(sesion().script());
  platform::ObservedDevice device(guion);
  // The recorder hears of input only through these two observers, which sit between the script and
  // the program.
  device.observe_readings([&](const MouseReading& r) { grabadora.reading(r); });
  device.observe_keys([&](int k) { grabadora.key(k); });
  platform::use_device(&device);
  // The program is left by the exception thrown when the script runs out, not by returning.
  EXPECT_THROW(coloreador_main(), platform::ScriptEnded);
  // The last run of equal readings is still open at this point, and finish writes it.
  ASSERT_EQ(grabadora.finish(), "");
  // A copy, because the replay below draws on the same framebuffer.
  const platform::Framebuffer visto = platform::framebuffer();
  const std::string grabado = ficheros::lee(fichero);
  EXPECT_NE(grabado.find("mouse 250 200 0 7\nkey \\x08\n"), std::string::npos) << grabado;
  EXPECT_EQ(grabado.find("mouse 50 50 1"), std::string::npos)
      << "the readings the clause view passed over were never handed to the program";
  harness::ejecuta(grabado);
  EXPECT_TRUE(platform::framebuffer() == visto);
  // Of the four nodes clicked in the session only the one made after Borrar is left.
  EXPECT_EQ(nnodos, 1);
}

TEST_F(Grabacion, LinesReachTheFileAtEachChangeOfTheButtonsAndEachKey) {
  const fs::path fichero = dir_ / "sesion.txt";
  platform::Recorder grabadora(fichero.string());
  grabadora.reading({1, 1, 0});
  grabadora.reading({1, 1, 0});
  grabadora.reading({2, 2, 0});
  EXPECT_TRUE(fs::exists(fichero)) << "made at once";
  EXPECT_EQ(ficheros::lee(fichero), "") << "the run not yet ended";
  // The button change writes out the runs before it, the two equal readings as one line with a
  // count of 2. Its own line waits, since more like it may follow, until the key closes it.
  grabadora.reading({2, 2, 1});
  EXPECT_EQ(ficheros::lee(fichero), "mouse 1 1 0 2\nmouse 2 2 0\n");
  grabadora.key(8);
  EXPECT_EQ(ficheros::lee(fichero), "mouse 1 1 0 2\nmouse 2 2 0\nmouse 2 2 1\nkey \\x08\n");
  // From here lines are kept back. discard_held drops 3 3 and the key a, while 4 4 comes after
  // that and so reaches the file.
  grabadora.hold();
  grabadora.reading({3, 3, 0});
  grabadora.key('a');
  grabadora.discard_held();
  grabadora.reading({4, 4, 0});
  grabadora.let_go();
  ASSERT_EQ(grabadora.finish(), "");
  EXPECT_EQ(ficheros::lee(fichero),
            "mouse 1 1 0 2\nmouse 2 2 0\nmouse 2 2 1\nkey \\x08\nmouse 4 4 0\n");
}

TEST_F(Grabacion, NeverReplacesAFile) {
  const fs::path fichero = dir_ / "ya.txt";
  std::ofstream(fichero) << "mine\n";
  // The name is already taken, but the constructor does not throw: the program can go on, and
  // finish reports the problem.
  platform::Recorder grabadora(fichero.string());
  grabadora.key('a');
  EXPECT_NE(grabadora.finish(), "");
  EXPECT_EQ(ficheros::lee(fichero), "mine\n");
}

}  // namespace
