// The atomic file writer: the target holds either its old contents or the
// whole new ones, and no temporary file outlives a call, whatever fails.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/ficheros.h"

namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char plantilla[] = "/tmp/coloreador-atomic-XXXXXX";
    ASSERT_NE(mkdtemp(plantilla), nullptr);
    dir = plantilla;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::set<std::string> ficheros() const { return ficheros::nombres(dir); }
  static std::string lee(const fs::path& fichero) { return ficheros::lee(fichero); }
  static mode_t permisos(const fs::path& fichero) {
    struct stat s;
    stat(fichero.c_str(), &s);
    return s.st_mode & 07777;
  }

  fs::path dir;
};

TEST_F(AtomicFile, WritesANewFileWithTheUsualPermissionsAndNothingElse) {
  const fs::path destino = dir / "nuevo.txt";
  ASSERT_EQ(platform::write_file_atomically(destino, std::string("uno\0dos", 7)), "");
  EXPECT_EQ(lee(destino), std::string("uno\0dos", 7));
  const mode_t mascara = umask(0);
  umask(mascara);
  EXPECT_EQ(permisos(destino), 0666 & ~mascara);
  EXPECT_EQ(ficheros(), std::set<std::string>{"nuevo.txt"});
}

TEST_F(AtomicFile, ReplacesAnOldFileAndKeepsItsPermissions) {
  const fs::path destino = dir / "viejo.txt";
  std::ofstream(destino) << "a much longer old text than the new one\n";
  chmod(destino.c_str(), 0640);
  ASSERT_EQ(platform::write_file_atomically(destino, "new\n"), "");
  EXPECT_EQ(lee(destino), "new\n");
  EXPECT_EQ(permisos(destino), 0640u);
  EXPECT_EQ(ficheros(), std::set<std::string>{"viejo.txt"});
}

TEST_F(AtomicFile, APathWithoutAFolderIsWrittenInTheWorkingFolder) {
  const fs::path antes = fs::current_path();
  fs::current_path(dir);
  const std::string problema = platform::write_file_atomically("aqui.txt", "x");
  fs::current_path(antes);
  EXPECT_EQ(problema, "");
  EXPECT_EQ(lee(dir / "aqui.txt"), "x");
  EXPECT_EQ(ficheros(), std::set<std::string>{"aqui.txt"});
}

// A failure half-way through the contents: the old file stays whole.
TEST_F(AtomicFile, AFailedFillLeavesTheOldFileAndNoTemporaryFile) {
  const fs::path destino = dir / "viejo.txt";
  std::ofstream(destino) << "old\n";
  const std::string problema =
      platform::write_file_atomically(destino, [](std::FILE* f) -> std::string {
        std::fputs("half of the new cont", f);
        std::fflush(f);
        return "the disk is on fire";
      });
  EXPECT_EQ(problema, "the disk is on fire");
  EXPECT_EQ(lee(destino), "old\n");
  EXPECT_EQ(ficheros(), std::set<std::string>{"viejo.txt"});
}

TEST_F(AtomicFile, ATargetThatCannotBeWrittenGivesOneLineAndChangesNothing) {
  fs::create_directory(dir / "carpeta");
  std::ofstream(dir / "carpeta" / "dentro.txt") << "kept\n";
  struct Caso {
    fs::path destino;
    std::string problema;
  };
  const Caso casos[] = {
      {dir / "carpeta", "is a directory"},
      {dir / "no-existe" / "f.txt", "cannot create a temporary file in " +
                                        (dir / "no-existe").string() +
                                        ": No such file or directory"},
      {dir / "carpeta" / "dentro.txt" / "f.txt", "cannot create a temporary file in " +
                                                     (dir / "carpeta" / "dentro.txt").string() +
                                                     ": Not a directory"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(platform::write_file_atomically(c.destino, "x"), c.problema) << c.destino;
    EXPECT_EQ(ficheros(), std::set<std::string>{"carpeta"}) << c.destino;
    EXPECT_EQ(lee(dir / "carpeta" / "dentro.txt"), "kept\n") << c.destino;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "carpeta"), fs::directory_iterator()), 1)
        << c.destino;
  }
}

}  // namespace
