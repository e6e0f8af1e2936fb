// The atomic file writer: the target holds either its old contents or the
// whole new ones, and no temporary file outlives a call, whatever fails.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "tests/support/ficheros.h"

namespace {

namespace fs = std::filesystem;

class AtomicFile : public ficheros::CarpetaTemporal {
 protected:
  std::set<std::string> en_carpeta() const { return ficheros::nombres(dir); }
  static std::string lee(const fs::path& fichero) { return ficheros::lee(fichero); }
  static mode_t permisos(const fs::path& fichero) {
    struct stat s;
    stat(fichero.c_str(), &s);
    return s.st_mode & 07777;
  }
};

TEST_F(AtomicFile, WritesANewFileWithTheUsualPermissionsAndNothingElse) {
  const fs::path destino = dir / "nuevo.txt";
  ASSERT_EQ(platform::write_file_atomically(destino, std::string("uno\0dos", 7)), "");
  EXPECT_EQ(lee(destino), std::string("uno\0dos", 7));
  const mode_t mascara = umask(0);
  umask(mascara);
  EXPECT_EQ(permisos(destino), 0666 & ~mascara);
  EXPECT_EQ(en_carpeta(), std::set<std::string>{"nuevo.txt"});
}

TEST_F(AtomicFile, ReplacesAnOldFileAndKeepsItsPermissions) {
  const fs::path destino = dir / "viejo.txt";
  std::ofstream(destino) << "a much longer old text than the new one\n";
  chmod(destino.c_str(), 0640);
  ASSERT_EQ(platform::write_file_atomically(destino, "new\n"), "");
  EXPECT_EQ(lee(destino), "new\n");
  EXPECT_EQ(permisos(destino), 0640u);
  EXPECT_EQ(en_carpeta(), std::set<std::string>{"viejo.txt"});
}

TEST_F(AtomicFile, APathWithoutAFolderIsWrittenInTheWorkingFolder) {
  const fs::path antes = fs::current_path();
  fs::current_path(dir);
  const std::string problema = platform::write_file_atomically("aqui.txt", "x");
  fs::current_path(antes);
  EXPECT_EQ(problema, "");
  EXPECT_EQ(lee(dir / "aqui.txt"), "x");
  EXPECT_EQ(en_carpeta(), std::set<std::string>{"aqui.txt"});
}

TEST_F(AtomicFile, ReplacesTheFileALinkPointsToAndKeepsTheLink) {
  fs::create_directory(dir / "real");
  std::ofstream(dir / "real" / "f.txt") << "old\n";
  fs::create_symlink("real/f.txt", dir / "enlace");
  fs::create_symlink(dir / "real" / "nuevo.txt", dir / "colgante");
  ASSERT_EQ(platform::write_file_atomically(dir / "enlace", "new\n"), "");
  ASSERT_EQ(platform::write_file_atomically(dir / "colgante", "made\n"), "");
  EXPECT_TRUE(fs::is_symlink(dir / "enlace"));
  EXPECT_TRUE(fs::is_symlink(dir / "colgante"));
  EXPECT_EQ(lee(dir / "real" / "f.txt"), "new\n");
  EXPECT_EQ(lee(dir / "real" / "nuevo.txt"), "made\n");
  EXPECT_EQ(ficheros::nombres(dir / "real"), (std::set<std::string>{"f.txt", "nuevo.txt"}));
}

// Such as /dev/stdout: replacing it would take it from everyone after.
TEST_F(AtomicFile, WritesIntoAPipeInsteadOfReplacingIt) {
  const fs::path tubo = dir / "tubo";
  ASSERT_EQ(mkfifo(tubo.c_str(), 0600), 0);
  std::string leido;
  std::thread lector([&] { leido = lee(tubo); });
  const std::string problema = platform::write_file_atomically(tubo, "through the pipe\n");
  lector.join();
  EXPECT_EQ(problema, "");
  EXPECT_EQ(leido, "through the pipe\n");
  EXPECT_TRUE(fs::is_fifo(tubo));
  EXPECT_EQ(en_carpeta(), std::set<std::string>{"tubo"});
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
  EXPECT_EQ(en_carpeta(), std::set<std::string>{"viejo.txt"});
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
    EXPECT_EQ(en_carpeta(), std::set<std::string>{"carpeta"}) << c.destino;
    EXPECT_EQ(lee(dir / "carpeta" / "dentro.txt"), "kept\n") << c.destino;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "carpeta"), fs::directory_iterator()), 1)
        << c.destino;
  }
}

}  // namespace
