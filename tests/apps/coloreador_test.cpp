// coloreador's command line, run as a process with no display: every problem
// with the drawing file or the recording is found before the window would
// open, told in one line naming the file, status 2, and the files are left
// byte for byte as they were. Past the checks the program would open its
// window, which without a display ends with status 1: a status 2 shows the
// checks stopped it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_lock.h"
#include "tests/apps/replay_fixture.h"
#include "tests/support/otro_usuario.h"

namespace fs = std::filesystem;

namespace {

using replay::Salida;

// Runs the window tool as a child process that inherits this process's environment, so what SetUp
// removes here is missing there too. The tests then tell the outcomes apart by status: 2 for a
// refusal, 1 for a run that got as far as starting graphics.
class Coloreador : public replay::Herramienta {
 protected:
  // SDL_VIDEODRIVER goes as well as the two display variables: a driver such as dummy would let
  // SDL start without a display, and the status 1 the tests wait for would not come.
  void SetUp() override {
    Herramienta::SetUp();
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
  }

  // Permissions mean nothing to root: then the program runs as nobody. A
  // pipe it should refuse would freeze it: then it ends after a while.
  Salida corre_sin_privilegios(const std::string& argumentos) {
    // Root passes permission checks, so the unreadable file and the closed folder would stop
    // nothing; the command is then wrapped to run as another user.
    const std::string programa =
        ::getuid() == 0 ? otro_usuario::como_otro(WINDOW_TOOL) : std::string(WINDOW_TOOL);
    // If the time runs out, timeout itself ends with status 124, so a program stuck on a pipe
    // fails the test for status 2 instead of hanging the whole suite.
    return corre_programa("timeout 20 " + programa, argumentos);
  }

  // Writes the file first and sets its mode after: the temporary stream is closed at the end of
  // its statement, so even fs::perms::none can be given to a file that has its text. The mode
  // replaces the one left by the umask.
  static void crea(const fs::path& fichero, const std::string& texto, fs::perms permisos) {
    std::ofstream(fichero, std::ios::binary) << texto;
    fs::permissions(fichero, permisos);
  }
};

// One line, naming the file first.
::testing::AssertionResult una_linea_sobre(const std::string& error, const std::string& fichero) {
  // rfind from position 0 can match only at the start, so this is a prefix test that does not
  // search the rest of the text.
  if (error.rfind(fichero + ":", 0) != 0)
    return ::testing::AssertionFailure() << "does not start with " << fichero << ": " << error;
  // One newline, and that one last. back() has a character to read, because an empty text has
  // already failed the prefix test above.
  if (std::count(error.begin(), error.end(), '\n') != 1 || error.back() != '\n')
    return ::testing::AssertionFailure() << "not one line: " << error;
  return ::testing::AssertionSuccess();
}

// A valid script of one node: (162, 425) is inside boton_nodo, as 125 < 162 < 200 and 410 < 425 <
// 440, so the button is pressed and released, and the press at (100, 100) then falls in the
// drawing area.
constexpr const char* un_nodo = "mouse 162 425 1\nmouse 162 425 0\nmouse 100 100 1\n";
constexpr fs::perms lectura =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// Mode 0644, where lectura alone is 0444.
constexpr fs::perms lectura_escritura = lectura | fs::perms::owner_write;

// Lays out one folder that can be written in and one that cannot, with a file for each kind of
// problem, then runs every case against the same tree and compares the tree before and after.
TEST_F(Coloreador, EachProblemWithTheFilesStopsItBeforeTheWindowAndLeavesThemAsTheyWere) {
  const fs::path solo_lectura = dir_ / "solo-lectura", abierta = dir_ / "abierta";
  fs::create_directories(solo_lectura);
  fs::create_directories(abierta);
  // Open to everyone, so that the user the program runs as could create and replace files here;
  // the refusals in this folder then come from the files themselves.
  fs::permissions(abierta, fs::perms::all);
  const fs::perms todos_escriben =
      lectura_escritura | fs::perms::group_write | fs::perms::others_write;
  crea(dir_ / "malo.txt", "mouse 1 1 0\nmouse 700 1 0\n", lectura_escritura);
  crea(dir_ / "oculto.txt", un_nodo, fs::perms::none);
  // The file itself may be written by anyone, which leaves the folder's mode as the only reason to
  // refuse it.
  crea(solo_lectura / "dibujo.txt", un_nodo, todos_escriben);
  // Mode 0555: the folder can be entered and listed, but nothing can be created in it. It is set
  // after dibujo.txt is made, since a user other than root could not make it afterwards.
  fs::permissions(solo_lectura,
                  lectura | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
  crea(abierta / "protegido.txt", un_nodo, lectura);
  crea(abierta / "ya.txt", "mine\n", todos_escriben);
  crea(abierta / "bueno.txt", un_nodo, todos_escriben);
  fs::create_directories(dir_ / "carpeta");
  // The link is in the open folder and its target in the closed one. The error has to begin with
  // the link, as it was typed, and give the target's folder as the reason.
  fs::create_symlink(solo_lectura / "dibujo.txt", abierta / "enlace.txt");
  ASSERT_EQ(::mkfifo((abierta / "tubo").c_str(), 0666), 0);

  struct Caso {
    const char* que;
    std::string argumentos;
    std::string fichero;  // the one the line names
    std::string motivo;
  };
  const std::string d = dir_.string();
  // Each path is expected back exactly as it was given: the recording over the drawing is typed
  // with /./ in it and must be named that way, although it is the same file as bueno.txt.
  const Caso casos[] = {
      {"a directory", d + "/carpeta", d + "/carpeta", "is a directory"},
      {"not a script", d + "/malo.txt", d + "/malo.txt:2", "X must be"},
      {"cannot be read", d + "/oculto.txt", d + "/oculto.txt", "cannot read it"},
      {"a folder it cannot write in", solo_lectura.string() + "/dibujo.txt",
       solo_lectura.string() + "/dibujo.txt", "cannot write in the folder"},
      {"a new file in that folder", solo_lectura.string() + "/nuevo.txt",
       solo_lectura.string() + "/nuevo.txt", "cannot write in the folder"},
      {"a folder that is not there", d + "/no/hay/dibujo.txt", d + "/no/hay/dibujo.txt",
       "cannot write in the folder"},
      {"a link into a folder it cannot write in", abierta.string() + "/enlace.txt",
       abierta.string() + "/enlace.txt", "cannot write in the folder " + solo_lectura.string()},
      {"a pipe", abierta.string() + "/tubo", abierta.string() + "/tubo", "not a regular file"},
      {"/dev/null", "/dev/null", "/dev/null", "not a regular file"},
      {"a device without end", "/dev/zero", "/dev/zero", "not a regular file"},
      {"a file it may not replace", abierta.string() + "/protegido.txt",
       abierta.string() + "/protegido.txt", "cannot be replaced"},
      {"a recording over a file", "--record " + abierta.string() + "/ya.txt",
       abierta.string() + "/ya.txt", "already there"},
      {"a recording over the drawing",
       abierta.string() + "/bueno.txt --record " + abierta.string() + "/./bueno.txt",
       abierta.string() + "/./bueno.txt", "already there"},
      {"a recording where it cannot write", "--record " + solo_lectura.string() + "/s.txt",
       solo_lectura.string() + "/s.txt", "cannot write in the folder"},
      {"a good drawing, a bad recording",
       abierta.string() + "/bueno.txt --record " + d + "/no/s.txt", d + "/no/s.txt",
       "cannot write in the folder"},
  };
  // Lists every path below dir_, followed by the contents of regular files, so an added, removed
  // or altered file changes the text. The pipe is listed by name only, because opening it to read
  // would wait for a writer.
  const auto estado_de = [&] {
    std::string todo;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      todo += e.path().string() + "\n";
      if (e.is_regular_file() && e.path().filename() != "stderr")
        todo += ficheros::lee(e.path()) + "\n";
    }
    return todo;
  };
  for (const Caso& c : casos) {
    const std::string antes = estado_de();
    const Salida s = corre_sin_privilegios(c.argumentos);
    EXPECT_EQ(s.estado, 2) << c.que << ": " << s.error;
    EXPECT_TRUE(fs::is_fifo(abierta / "tubo")) << c.que;
    EXPECT_TRUE(una_linea_sobre(s.error, c.fichero)) << c.que;
    EXPECT_NE(s.error.find(c.motivo), std::string::npos) << c.que << ": " << s.error;
    // The run leaves its captured error output in dir_. s.error already holds it, and the file's
    // name would make the listing differ from antes, which was taken without it.
    fs::remove(dir_ / "stderr");
    EXPECT_EQ(estado_de(), antes) << c.que << ": a file changed, or one was left behind";
  }
  // Without write permission a user other than root cannot remove what the folder holds, so it is
  // opened again before the test ends.
  fs::permissions(solo_lectura, fs::perms::all);
}

// In /tmp and its like, a link another user made is not followed, as the
// kernel's protected-symlinks rule would have it: the file it points to is
// not the user's to overwrite.
TEST_F(Coloreador, ALinkOfAnotherUserInAStickySharedFolderIsRefused) {
  // Mode 0755: the other user can pass through dir_ to reach the shared folder but can change
  // nothing in dir_ itself.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  const fs::path compartida = dir_ / "compartida", victima = dir_ / "victima.txt";
  fs::create_directories(compartida);
  // Mode 1777, as /tmp has: anyone may create entries, and the sticky bit keeps others from
  // removing them.
  fs::permissions(compartida, fs::perms::all | fs::perms::sticky_bit);
  crea(victima, un_nodo, lectura_escritura);
  const fs::path enlace = compartida / "dibujo.txt";
  // An empty text means the link was made. Otherwise it holds the reason why not, and the test is
  // skipped with it, since a link of the user's own would not put the rule to the test.
  if (const std::string por_que =
          otro_usuario::corre("ln -s " + victima.string() + " " + enlace.string());
      !por_que.empty())
    GTEST_SKIP() << por_que;
  // Runs as the test's own user, not through corre_sin_privilegios: the link's owner and the
  // program's user have to differ.
  const Salida s = corre_programa(WINDOW_TOOL, enlace.string());
  EXPECT_EQ(s.estado, 2) << s.error;
  EXPECT_TRUE(una_linea_sobre(s.error, enlace.string()));
  EXPECT_NE(s.error.find("protected-symlinks"), std::string::npos) << s.error;
  // Neither the file behind the link nor the link itself may be touched: a save that followed the
  // link would change the first, one that replaced it the second.
  EXPECT_EQ(lee(victima), un_nodo);
  EXPECT_TRUE(fs::is_symlink(enlace));
}

TEST_F(Coloreador, AFileTooLargeForADrawingIsRefusedUnchanged) {
  const fs::path grande = dir_ / "grande.txt";
  std::ofstream(grande) << "mouse 1 1 0\n";
  // Grows the file with zeros to 67,108,865 bytes, one more than 64 MiB. Its first line is a valid
  // script line, and the exact text expected below shows that the size is reported, not the zeros.
  fs::resize_file(grande, 64 * 1024 * 1024 + 1);
  const Salida s = corre_programa(WINDOW_TOOL, grande.string());
  EXPECT_EQ(s.estado, 2) << s.error;
  EXPECT_EQ(s.error, grande.string() + ": too large: more than 64 MiB\n");
  EXPECT_EQ(fs::file_size(grande), 64u * 1024 * 1024 + 1);
}

// What a kill in the middle of a save left beside the file goes at the next
// open; another file's, and a file not of that pattern, stay.
TEST_F(Coloreador, StaleTemporaryFilesOfTheDrawingGoAtTheNextOpen) {
  const fs::path dibujo = dir_ / "dibujo.txt";
  crea(dibujo, un_nodo, lectura_escritura);
  // The first two names are the drawing's own name between dots plus six letters or digits, and
  // must go. The third has such an ending for another file, and the last ends in notes, five
  // letters, so both stay.
  for (const char* resto :
       {".dibujo.txt.Ab12Cd", ".dibujo.txt.zzzzzz", ".otro.txt.Ab12Cd", ".dibujo.txt.notes"})
    crea(dir_ / resto, "mouse 1", lectura_escritura);
  // The graphics error is printed on standard output; sending it to /dev/null keeps it out of the
  // test's output without adding a file to the listing below.
  const Salida s = corre_programa(WINDOW_TOOL, dibujo.string() + " > /dev/null");
  EXPECT_EQ(s.estado, 1) << "past the checks, no window: " << s.error;
  EXPECT_EQ(ficheros(), (std::set<std::string>{"dibujo.txt", ".otro.txt.Ab12Cd",
                                               ".dibujo.txt.notes", "stderr"}));
  EXPECT_EQ(lee(dibujo), un_nodo);
}

// Neither file exists yet, so the check for a recording already there cannot catch this. The two
// paths also differ in spelling, by a /./, so comparing them as typed would not either.
TEST_F(Coloreador, ARecordingInTheDrawingsOwnFileIsRefusedWhileTheFileIsNew) {
  const fs::path dibujo = dir_ / "nuevo.txt";
  const Salida s = corre_programa(
      WINDOW_TOOL, dibujo.string() + " --record " + (dir_ / "." / "nuevo.txt").string());
  EXPECT_EQ(s.estado, 2) << s.error;
  EXPECT_NE(s.error.find("the drawing's own file"), std::string::npos) << s.error;
  EXPECT_FALSE(fs::exists(dibujo));
}

// The counterpart of the refusals: with nothing wrong, the run ends in Initialize, which prints
// its message on standard output and exits with 1. This is what gives status 1 its meaning in the
// other tests.
TEST_F(Coloreador, PastTheChecksItWouldOpenTheWindow) {
  const Salida s = corre_programa(WINDOW_TOOL, (dir_ / "nuevo.txt").string() + " --record " +
                                                   (dir_ / "sesion.txt").string() + " > " +
                                                   (dir_ / "stdout").string());
  EXPECT_EQ(s.estado, 1) << s.error;
  EXPECT_NE(lee(dir_ / "stdout").find("Graphics System Error"), std::string::npos);
  EXPECT_EQ(ficheros(), (std::set<std::string>{"sesion.txt", "stderr", "stdout"}))
      << "the recording made at the start, the drawing not before a change";
  EXPECT_EQ(lee(dir_ / "sesion.txt"), "");
}

// A graph file stands for the new drawing beside it: refused when that is
// there already; else laid out, said so, and the graph file left alone.
TEST_F(Coloreador, AGraphFileIsLaidOutAndItsDrawingGoesBesideIt) {
  // A triangle in DIMACS form: the p line gives 3 nodes and 3 edges, and each e line joins two
  // nodes counted from 1.
  const std::string grafo = "p edge 3 3\ne 1 2\ne 2 3\ne 1 3\n";
  crea(dir_ / "triangulo.col", grafo, lectura_escritura);
  const std::string salida = " > " + (dir_ / "stdout").string();
  Salida s = corre_programa(WINDOW_TOOL, (dir_ / "triangulo.col").string() + salida);
  EXPECT_EQ(s.estado, 1) << "past the checks: " << s.error;
  EXPECT_NE(
      lee(dir_ / "stdout").find("the drawing goes to " + (dir_ / "triangulo.coloreador").string()),
      std::string::npos)
      << lee(dir_ / "stdout");
  EXPECT_EQ(lee(dir_ / "triangulo.col"), grafo);
  EXPECT_FALSE(fs::exists(dir_ / "triangulo.coloreador")) << "nothing made before the window";

  // The second run differs only in that the drawing's name is now taken. The error must name that
  // drawing, not the graph file given on the command line.
  crea(dir_ / "triangulo.coloreador", "mine\n", lectura_escritura);
  s = corre_programa(WINDOW_TOOL, (dir_ / "triangulo.col").string() + salida);
  EXPECT_EQ(s.estado, 2);
  EXPECT_TRUE(una_linea_sobre(s.error, (dir_ / "triangulo.coloreador").string()));
  EXPECT_NE(s.error.find("already there"), std::string::npos) << s.error;
  EXPECT_EQ(lee(dir_ / "triangulo.coloreador"), "mine\n");
}

// One window per file: a file another program holds is refused, by any of
// its names; a lock whose holder was killed blocks nothing.
TEST_F(Coloreador, AFileOpenElsewhereIsRefusedAndAKilledHoldersLockIsNot) {
  crea(dir_ / "dibujo.txt", un_nodo, lectura_escritura);
  platform::FileLock otro;
  // take returns an empty text on success and the problem otherwise. This process now holds the
  // lock, which is why the error below must give getpid().
  ASSERT_EQ(otro.take((dir_ / "dibujo.txt").string()), "");
  Salida s = corre_programa(WINDOW_TOOL, (dir_ / "." / "dibujo.txt").string());
  EXPECT_EQ(s.estado, 2);
  EXPECT_TRUE(una_linea_sobre(s.error, (dir_ / "." / "dibujo.txt").string()));
  EXPECT_NE(s.error.find("open in another Coloreador window (in use by process " +
                         std::to_string(::getpid()) + ")"),
            std::string::npos)
      << s.error;
  EXPECT_EQ(lee(dir_ / "dibujo.txt"), un_nodo);
  // Has to come before the fork: while this process held the lock, the child could not take it,
  // and the last run would be refused on account of the test itself.
  otro.release();

  // The child takes the lock and sleeps until SIGKILL, which runs no destructor and no release. If
  // it cannot take the lock it leaves through _exit, so that it does not go on to run the parent's
  // tests or exit handlers.
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    platform::FileLock suyo;
    if (suyo.take((dir_ / "dibujo.txt").string()).empty()) ::pause();
    ::_exit(1);
  }
  ::usleep(200 * 1000);
  ::kill(hijo, SIGKILL);
  ::waitpid(hijo, nullptr, 0);
  // By now waitpid has collected the child, so the kernel has closed all it had open; the file
  // must count as free although nobody released it.
  s = corre_programa(WINDOW_TOOL, (dir_ / "dibujo.txt").string() + " > /dev/null");
  EXPECT_EQ(s.estado, 1) << "past the checks: " << s.error;
}

// The menu's session lives in the data folder, made when missing.
TEST_F(Coloreador, TheSessionIsKeptInTheDataFolder) {
  ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  // XDG_DATA_HOME points to dir_ for this run alone. dir_/coloreador does not exist beforehand, so
  // finding it afterwards shows that the program made it.
  const Salida s = corre_programa(WINDOW_TOOL, "--session > /dev/null");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(s.estado, 1) << "past the checks: " << s.error;
  EXPECT_TRUE(fs::is_directory(dir_ / "coloreador"));
  EXPECT_TRUE(fs::is_empty(dir_ / "coloreador")) << "nothing written before the window";
}

TEST_F(Coloreador, HelpVersionAndUsage) {
  const std::string salida = (dir_ / "stdout").string();
  Salida s = corre_programa(WINDOW_TOOL, "--help > " + salida);
  EXPECT_EQ(s.estado, 0);
  const std::string ayuda = lee(salida);
  // Looks for fragments only, so the help may be reworded around them, but each of these options
  // and keys has to be mentioned.
  for (const char* linea : {"coloreador [FILE] [--record RECORDING]", "--record RECORDING",
                            "--version", "Backspace or Ctrl+Z", "coloreador GRAPH", "--session",
                            "Ctrl+S", "Ctrl+O", "Ctrl+Y", "Delete", "right button"})
    EXPECT_NE(ayuda.find(linea), std::string::npos) << linea;
  s = corre_programa(WINDOW_TOOL, "--version > " + salida);
  EXPECT_EQ(s.estado, 0);
  EXPECT_EQ(lee(salida).rfind("coloreador ", 0), 0u);
  // The arguments pass through a shell: '' reaches the program as an empty argument, which is a
  // different problem from a missing one, as the two --record cases show.
  const std::pair<const char*, const char*> casos[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"-x", "unknown option '-x'"},
      {"-", "unknown option '-'"},
      {"''", "an empty FILE"},
      {"--record", "--record needs a file name"},
      {"--record ''", "--record needs a file name, not an empty one"},
      {"a.txt b.txt", "one FILE only, not also 'b.txt'"},
      {"--help x", "--help stands alone"},
      {"--record a.txt --record b.txt", "--record given twice"},
  };
  for (const auto& [malo, problema] : casos) {
    // The redirection empties the file on each run, so the version text from above is gone and the
    // last check shows that usage errors write nothing to standard output.
    s = corre_programa(WINDOW_TOOL, std::string(malo) + " > " + salida);
    EXPECT_EQ(s.estado, 2) << malo;
    EXPECT_EQ(s.error, std::string("coloreador: ") + problema +
                           "\nusage: coloreador [FILE] [--record RECORDING]\n"
                           "       coloreador GRAPH | --session [FILE]\n"
                           "       coloreador --help | --version\n")
        << malo;
    EXPECT_EQ(lee(salida), "") << malo;
  }
}

}  // namespace
