// A recording on a disk that fills up: it holds whole lines only, says so
// once, and goes on whole when there is room again. The disk is a small tmpfs
// of the test's own, which needs root (the tests run as root in CI).
#include "platform/recorder.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/script.h"
#include "tests/support/ficheros.h"

namespace {

namespace fs = std::filesystem;

class DiscoLleno : public ficheros::CarpetaTemporal {
 protected:
  void SetUp() override {
    CarpetaTemporal::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    montado_ = true;
  }
  void TearDown() override {
    if (montado_) ::umount2(dir.c_str(), MNT_DETACH);
    CarpetaTemporal::TearDown();
  }

  // Fills what is left of the disk.
  void llena() {
    std::ofstream relleno(dir / "relleno", std::ios::binary);
    const std::string bloque(4096, 'x');
    for (int i = 0; i < 64 && relleno.write(bloque.data(), bloque.size()); i++) relleno.flush();
  }

 private:
  bool montado_ = false;
};

// The same steps to two recorders: one on the small disk, one where there is
// room; a line of each step, a button change or a key, so each is flushed.
void graba(platform::Recorder& a, platform::Recorder& b, int desde, int hasta) {
  for (int i = desde; i < hasta; i++) {
    for (platform::Recorder* r : {&a, &b}) {
      if (i % 3 == 0) {
        r->key('a' + i % 26);
      } else {
        const auto x = static_cast<std::int16_t>(i * 7 % 640);
        r->reading({x, 100, 1});
        r->reading({x, 100, 0});
      }
    }
  }
}

// Whole lines, each of them one the program was handed, in order.
::testing::AssertionResult lineas_enteras_de(const std::string& parte, const std::string& todo) {
  if (!parte.empty() && parte.back() != '\n')
    return ::testing::AssertionFailure()
           << "its last line is cut: ..."
           << parte.substr(parte.size() - std::min<std::size_t>(parte.size(), 20));
  if (todo.compare(0, parte.size(), parte) != 0)
    return ::testing::AssertionFailure() << "not the start of the recording";
  try {
    platform::parse_script(parte);
  } catch (const platform::ScriptError& e) {
    return ::testing::AssertionFailure() << "does not replay: line " << e.line << ": " << e.what();
  }
  return ::testing::AssertionSuccess();
}

TEST_F(DiscoLleno, ARecordingHoldsWholeLinesAndGoesOnWhenThereIsRoom) {
  const ficheros::Carpeta holgado;
  const fs::path fichero = dir / "rec.txt";
  platform::Recorder pequeno(fichero.string()), grande((holgado.dir / "rec.txt").string());
  ASSERT_EQ(pequeno.open_problem(), "");
  // Part of a page first, so that the disk takes some of the next line.
  graba(pequeno, grande, 0, 301);
  const std::size_t fin_de_pagina = (ficheros::lee(fichero).size() / 4096 + 1) * 4096;
  llena();
  ::testing::internal::CaptureStderr();
  graba(pequeno, grande, 301, 1500);
  const std::string dicho = ::testing::internal::GetCapturedStderr();
  const std::string lleno = ficheros::lee(fichero);
  const std::string todo = ficheros::lee(holgado.dir / "rec.txt");
  ASSERT_GT(todo.size(), fin_de_pagina);
  ASSERT_NE(todo[fin_de_pagina - 1], '\n') << "the disk is to fill in the middle of a line";
  EXPECT_LT(lleno.size(), todo.size()) << "the disk never filled";
  EXPECT_TRUE(lineas_enteras_de(lleno, todo));
  EXPECT_EQ(dicho, fichero.string() +
                       ": cannot write the recording: No space left on device; it holds whole "
                       "lines up to here and goes on when it can\n")
      << "told once";
  fs::remove(dir / "relleno");
  ::testing::internal::CaptureStderr();
  graba(pequeno, grande, 1500, 1600);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            fichero.string() + ": recording again, nothing lost\n");
  EXPECT_EQ(pequeno.finish(), "");
  EXPECT_EQ(grande.finish(), "");
  EXPECT_EQ(ficheros::lee(fichero), ficheros::lee(holgado.dir / "rec.txt"));
}

// Still full at the end: the file holds whole lines, and finish says why the
// rest is missing.
TEST_F(DiscoLleno, FullToTheEndLeavesWholeLinesAndSaysWhy) {
  const ficheros::Carpeta holgado;
  platform::Recorder pequeno((dir / "rec.txt").string()),
      grande((holgado.dir / "rec.txt").string());
  graba(pequeno, grande, 0, 300);
  llena();
  ::testing::internal::CaptureStderr();
  graba(pequeno, grande, 300, 1500);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(pequeno.finish(), "cannot write the recording: No space left on device");
  EXPECT_EQ(grande.finish(), "");
  EXPECT_TRUE(
      lineas_enteras_de(ficheros::lee(dir / "rec.txt"), ficheros::lee(holgado.dir / "rec.txt")));
}

}  // namespace
