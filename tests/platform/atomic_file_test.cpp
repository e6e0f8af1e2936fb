// The atomic file writer: the target holds either its old contents or the
// whole new ones, and no temporary file outlives a call, whatever fails.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "tests/support/ficheros.h"
#include "tests/support/otro_usuario.h"

namespace {

namespace fs = std::filesystem;

// Runs the file writer on real files in a temporary folder and judges it from outside, by the text
// it returns (empty for success), the bytes read back and the names left in the folder. The names
// matter as much as the bytes, since a forgotten temporary file shows up only there. The first
// tests go through whole saves with write_file_atomically. The later ones also reach the parts by
// themselves: write_target, the prepare and commit of AtomicWrite, and remove_stale_temporaries.
class AtomicFile : public ficheros::CarpetaTemporal {
 protected:
  std::set<std::string> en_carpeta() const { return ficheros::nombres(dir); }
  static std::string lee(const fs::path& fichero) { return ficheros::lee(fichero); }
  static mode_t permisos(const fs::path& fichero) {
    struct stat s;
    stat(fichero.c_str(), &s);
    // The mask drops the file type but keeps the set-user-ID, set-group-ID and sticky bits along
    // with the usual nine.
    return s.st_mode & 07777;
  }
};

TEST_F(AtomicFile, WritesANewFileWithTheUsualPermissionsAndNothingElse) {
  const fs::path destino = dir / "nuevo.txt";
  // The length is given because the text holds a zero byte: built from the bare literal, the
  // string would stop after "uno", 3 bytes instead of 7.
  ASSERT_EQ(platform::write_file_atomically(destino, std::string("uno\0dos", 7)), "");
  EXPECT_EQ(lee(destino), std::string("uno\0dos", 7));
  // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 the file is expected to be 0644.
  const mode_t mascara = umask(0);
  umask(mascara);
  EXPECT_EQ(permisos(destino), 0666 & ~mascara);
  EXPECT_EQ(en_carpeta(), std::set<std::string>{"nuevo.txt"});
}

TEST_F(AtomicFile, ReplacesAnOldFileAndKeepsItsPermissions) {
  const fs::path destino = dir / "viejo.txt";
  // The old text is the longer one, so that writing over it without cutting it would leave its
  // tail after "new".
  std::ofstream(destino) << "a much longer old text than the new one\n";
  // 0640 is not what a new file gets under the common mask of 022, which is 0644, so a mode that
  // was not carried over shows.
  chmod(destino.c_str(), 0640);
  ASSERT_EQ(platform::write_file_atomically(destino, "new\n"), "");
  EXPECT_EQ(lee(destino), "new\n");
  EXPECT_EQ(permisos(destino), 0640u);
  EXPECT_EQ(en_carpeta(), std::set<std::string>{"viejo.txt"});
}

TEST_F(AtomicFile, APathWithoutAFolderIsWrittenInTheWorkingFolder) {
  const fs::path antes = fs::current_path();
  // The working folder belongs to the whole process. It is put back before the first check, so
  // that a failed check cannot leave the tests that follow in here.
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
  // A relative link is resolved from the folder the link is in, not from the working folder: this
  // one means real/f.txt under dir.
  fs::create_symlink("real/f.txt", dir / "enlace");
  // This link points to a file that does not exist yet, so the write has to create it there rather
  // than put a file in the link's place.
  fs::create_symlink(dir / "real" / "nuevo.txt", dir / "colgante");
  ASSERT_EQ(platform::write_file_atomically(dir / "enlace", "new\n"), "");
  ASSERT_EQ(platform::write_file_atomically(dir / "colgante", "made\n"), "");
  EXPECT_TRUE(fs::is_symlink(dir / "enlace"));
  EXPECT_TRUE(fs::is_symlink(dir / "colgante"));
  EXPECT_EQ(lee(dir / "real" / "f.txt"), "new\n");
  EXPECT_EQ(lee(dir / "real" / "nuevo.txt"), "made\n");
  // A temporary file would be made beside the real target, so the folder to look in is the
  // target's, not the links'.
  EXPECT_EQ(ficheros::nombres(dir / "real"), (std::set<std::string>{"f.txt", "nuevo.txt"}));
}

// Such as /dev/stdout: replacing it would take it from everyone after.
TEST_F(AtomicFile, WritesIntoAPipeInsteadOfReplacingIt) {
  const fs::path tubo = dir / "tubo";
  ASSERT_EQ(mkfifo(tubo.c_str(), 0600), 0);
  std::string leido;
  // Opening a pipe to read waits for a writer, and opening it to write waits for a reader. Both on
  // one thread would block for good, so the reader gets its own.
  std::thread lector([&] { leido = lee(tubo); });
  const std::string problema = platform::write_file_atomically(tubo, "through the pipe\n");
  // The reader ends when the writer closes the pipe, and only after the join may leido be read
  // from this thread.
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
        // Pushes the half text out of the stdio buffer, so that the failure comes with bytes
        // already in the file being filled.
        std::fflush(f);
        // A filler reports failure by returning a text that is not empty, and the caller of the
        // write gets that text unchanged.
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
  // Three ways to fail: the target is itself a folder, its folder is missing, or a plain file
  // stands where its folder should be. The last two fail as the temporary file is made, so the
  // message names the folder and not the target.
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
    // en_carpeta sees only the names directly in dir, so the inner folder is counted too:
    // dentro.txt alone makes 1, and a leftover would make 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "carpeta"), fs::directory_iterator()), 1)
        << c.destino;
  }
}

// Root may give the new file the old one's owner, and must: else a save by
// root takes the file from its user.
TEST_F(AtomicFile, ASaveKeepsTheFilesOwnerWhereItMay) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const fs::path destino = dir / "suyo.txt";
  std::ofstream(destino) << "old\n";
  ASSERT_EQ(::chown(destino.c_str(), otro_usuario::uid, otro_usuario::gid), 0);
  // Set after the chown, which can clear the set-user-ID bit. The writer is held to the same
  // order: a mode set before the owner could come back as 0640.
  chmod(destino.c_str(), 04640);
  ASSERT_EQ(platform::write_file_atomically(destino, "new\n"), "");
  struct stat s;
  ASSERT_EQ(stat(destino.c_str(), &s), 0);
  EXPECT_EQ(s.st_uid, otro_usuario::uid);
  EXPECT_EQ(s.st_gid, otro_usuario::gid);
  EXPECT_EQ(s.st_mode & 07777, 04640u) << "the bits set after the owner, which clears some";
  EXPECT_EQ(lee(destino), "new\n");
}

// As the kernel's protected-symlinks rule would: in a sticky folder anyone
// may write in, a link of someone else than the user and the folder's owner
// is not followed; elsewhere, or the user's own, it is.
TEST_F(AtomicFile, ALinkOfAnotherUserInAStickySharedFolderIsNotFollowed) {
  const fs::path pegajosa = dir / "pegajosa", abierta = dir / "abierta";
  chmod(dir.c_str(), 0755);  // for the other user to reach them
  fs::create_directory(pegajosa);
  fs::create_directory(abierta);
  // chmod is not subject to the umask, as the mode of a new folder is. The two folders differ only
  // in the sticky bit, so that bit alone explains why one link is refused and the other followed.
  chmod(pegajosa.c_str(), 01777);
  chmod(abierta.c_str(), 0777);
  const fs::path victima = dir / "victima.txt";
  std::ofstream(victima) << "mine\n";
  for (const fs::path& carpeta : {pegajosa, abierta}) {
    // The other user makes the links, since the rule goes by who owns a link. If the command
    // cannot be run as that user, the test is skipped with the reason.
    const std::string orden = "ln -s " + victima.string() + " " + (carpeta / "suyo").string();
    if (const std::string por_que = otro_usuario::corre(orden); !por_que.empty())
      GTEST_SKIP() << por_que;
  }
  // The user's own link in the sticky folder: it must still be followed, which shows that the
  // folder alone does not cause the refusal.
  fs::create_symlink(victima, pegajosa / "mio");
  const std::string problema = platform::write_file_atomically(pegajosa / "suyo", "theirs\n");
  EXPECT_NE(problema.find("protected-symlinks"), std::string::npos) << problema;
  EXPECT_EQ(lee(victima), "mine\n");
  EXPECT_TRUE(fs::is_symlink(pegajosa / "suyo"));
  EXPECT_EQ(ficheros::nombres(pegajosa), (std::set<std::string>{"mio", "suyo"}));
  // The refusal is already there when the target is looked up: an empty path means there is
  // nowhere to write.
  EXPECT_EQ(platform::write_target((pegajosa / "suyo").string()).path, "");
  for (const fs::path& enlace : {pegajosa / "mio", abierta / "suyo"}) {
    EXPECT_EQ(platform::write_file_atomically(enlace, "new\n"), "") << enlace;
    EXPECT_EQ(lee(victima), "new\n") << enlace;
    // Puts the old text back, so that the check of the second link cannot pass on what the first
    // one wrote.
    std::ofstream(victima) << "mine\n";
  }
}

TEST_F(AtomicFile, ALoopOfLinksIsRefused) {
  // A link may be made before its target exists, so a can point to b first and b then closes the
  // loop.
  fs::create_symlink("b", dir / "a");
  fs::create_symlink("a", dir / "b");
  EXPECT_EQ(platform::write_file_atomically(dir / "a", "x"), "too many levels of symbolic links");
  EXPECT_EQ(en_carpeta(), (std::set<std::string>{"a", "b"}));
}

// Prepared files take their places only when committed; one dropped
// uncommitted leaves nothing behind.
TEST_F(AtomicFile, PreparedWritesWaitForTheirCommit) {
  std::ofstream(dir / "a.txt") << "old a\n";
  {
    // The block is there to end the life of b uncommitted: the names checked after it show what
    // its destructor took away.
    platform::AtomicWrite a, b;
    ASSERT_EQ(a.prepare((dir / "a.txt").string(), platform::fill_with("new a\n")), "");
    ASSERT_EQ(b.prepare((dir / "b.txt").string(), platform::fill_with("new b\n")), "");
    // Both are fully prepared by now, yet neither shows under its real name: a.txt reads as before
    // and b.txt does not exist.
    EXPECT_EQ(lee(dir / "a.txt"), "old a\n");
    EXPECT_FALSE(fs::exists(dir / "b.txt"));
    EXPECT_EQ(a.commit(), "");
  }
  EXPECT_EQ(lee(dir / "a.txt"), "new a\n");
  EXPECT_EQ(en_carpeta(), std::set<std::string>{"a.txt"}) << "b's temporary file went with it";
}

// What a kill in the middle of a save leaves: the next open clears those of
// that file, beside its target, and nothing else.
TEST_F(AtomicFile, StaleTemporaryFilesOfTheFileGoAndNothingElse) {
  fs::create_directory(dir / "real");
  fs::create_symlink("real/f.txt", dir / "enlace");
  // Near misses that must stay. A temporary name is a dot, the file's name, another dot and six
  // letters or digits. These have three characters, a "!", another file's name, seven characters
  // or no leading dot, and .f.txt.DIRECT fits the pattern but is a folder.
  const std::set<std::string> quedan = {
      "f.txt",          ".f.txt.abc",   ".f.txt.AbC12!", ".g.txt.AbC123",
      ".f.txt.AbC1234", "f.txt.AbC123", ".f.txt.DIRECT",
  };
  for (const std::string& nombre : quedan)
    if (nombre != ".f.txt.DIRECT") std::ofstream(dir / "real" / nombre) << "x";
  fs::create_directory(dir / "real" / ".f.txt.DIRECT");
  // These three do fit: mixed, letters only and digits only.
  for (const std::string nombre : {".f.txt.AbC123", ".f.txt.zzzzzz", ".f.txt.000000"})
    std::ofstream(dir / "real" / nombre) << "half";
  // Called by the link's name, so the sweep has to find the target first and work in real, where
  // the temporary files are.
  platform::remove_stale_temporaries((dir / "enlace").string());
  EXPECT_EQ(ficheros::nombres(dir / "real"), quedan);
  EXPECT_TRUE(fs::is_symlink(dir / "enlace"));
}

}  // namespace
