// One program at a time on a file: the lock holds by any name of the file,
// through the renames every save makes, and goes with its holder.
#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ficheros.h"

namespace {

using Cerrojo = ficheros::CarpetaTemporal;

TEST_F(Cerrojo, HoldsByAnyNameAndThroughARenameOverTheFile) {
  const std::string f = (dir / "dibujo.txt").string();
  platform::FileLock primero, segundo;
  ASSERT_EQ(primero.take(f), "") << "a file that is not there yet";
  EXPECT_EQ(segundo.take((dir / "." / "dibujo.txt").string()),
            "in use by process " + std::to_string(::getpid()));
  std::ofstream(dir / "nuevo") << "x";
  std::filesystem::rename(dir / "nuevo", f);
  EXPECT_NE(segundo.take(f), "") << "a save renames a new file over it";
  std::filesystem::create_symlink(f, dir / "enlace");
  EXPECT_NE(segundo.take((dir / "enlace").string()), "");
  EXPECT_FALSE(segundo.held());
  platform::FileLock otro_archivo;
  EXPECT_EQ(otro_archivo.take((dir / "otro.txt").string()), "");
  primero.release();
  EXPECT_EQ(segundo.take(f), "");
  EXPECT_TRUE(segundo.held());
}

TEST_F(Cerrojo, GoesWithItsHolderWhenMoved) {
  const std::string f = (dir / "dibujo.txt").string();
  platform::FileLock a;
  ASSERT_EQ(a.take(f), "");
  platform::FileLock b = std::move(a);
  EXPECT_FALSE(a.held());
  platform::FileLock c;
  EXPECT_NE(c.take(f), "");
  b = platform::FileLock();
  EXPECT_EQ(c.take(f), "");
}

}  // namespace
