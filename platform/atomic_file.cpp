/*
 * Carries out a write in two steps. prepare() resolves the path through its links and runs the
 * caller's fill, into a temporary file for a plain or new target and into memory for the rest;
 * commit() then renames the file or copies the memory out. Between the two, target_, temporary_
 * and direct_ say what is pending, and ready_ lets one commit through per successful prepare.
 * Errors travel up as strings, the empty one meaning success.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

// The dot is also the last character of temporary_prefix(), so users of both drop it here. mkstemp
// needs the six X at the end and overwrites them.
constexpr std::string_view temporary_suffix = ".XXXXXX";

// Reads errno, so it has to come before any other call that may change it.
std::string reason(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// A bare name such as "a.txt" has no parent, and an empty string could not be opened or listed as
// a folder.
std::string folder_of(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path().string() : std::string(".");
}

// The hidden name the temporary files of `target` start with, beside it.
std::string temporary_prefix(const fs::path& target) {
  // "docs/a.txt" gives "docs/.a.txt.", ready for the six letters.
  std::string name = ".";
  name += target.filename().string();
  name += '.';
  return (fs::path(folder_of(target)) / name).string();
}

// Whether the kernel's protected-symlinks rule lets this user follow the link:
// in a sticky folder anyone may write in, only the user's own links and the
// folder owner's.
bool may_follow(const fs::path& link, const struct stat& link_status) {
  // A folder whose status cannot be read does not forbid the link.
  struct stat folder;
  if (::stat(folder_of(link).c_str(), &folder) != 0) return true;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link_status.st_uid == ::geteuid() || link_status.st_uid == folder.st_uid;
}

// The new file takes the old one's owner where this process may give it (the
// group alone, else nothing), then its permission bits, which a change of
// owner could clear; a new file the usual bits.
std::string take_owner_and_mode(int fd, const std::string& target) {
  struct stat old;
  mode_t mode = 0;
  if (::stat(target.c_str(), &old) == 0) {
    // An owner of -1 leaves the owner as it is, so the second try asks for the group alone.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
      (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    mode = old.st_mode & 07777;
  } else {
    // umask() has no form that only reads, so the mask is set to 0 and put back at once. A mask of
    // 022 gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) return reason("cannot set the permissions");
  return "";
}

// The rename is only on the disk once the folder is; a folder that cannot be
// opened for that still holds the new file, so this is not a failure.
void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The order matters: fflush hands the stdio buffer to the kernel, without which fsync would sync
// an incomplete file. The file is closed on every path, which also closes fd, and the first
// problem is the one kept.
std::string fill_and_close(std::FILE* file, int fd, const std::string& target, const Fill& fill) {
  std::string problem = fill(file);
  if (problem.empty() && std::fflush(file) != 0) problem = reason("cannot write");
  if (problem.empty()) problem = take_owner_and_mode(fd, target);
  if (problem.empty() && ::fsync(fd) != 0) problem = reason("cannot sync to the disk");
  if (std::fclose(file) != 0 && problem.empty()) problem = reason("cannot write");
  return problem;
}

// The contents, for what can only be written to.
std::string fill_memory(const Fill& fill, std::string& contents) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* memory = ::open_memstream(&buffer, &size);
  if (memory == nullptr) return reason("cannot write");
  std::string problem = fill(memory);
  // buffer and size are only settled once the stream is flushed or closed, so the close comes
  // before the copy. The buffer is then ours to free.
  std::fclose(memory);
  contents.assign(buffer, size);
  std::free(buffer);
  return problem;
}

// Leaves the stream open, as it may be stdout; the flush brings out write errors that buffering
// would hide.
std::string write_directly(std::FILE* file, const std::string& contents) {
  if (std::fwrite(contents.data(), 1, contents.size(), file) != contents.size() ||
      std::fflush(file) != 0)
    return reason("cannot write");
  return "";
}

// The cast is needed because isalnum is undefined for negative char values.
bool mkstemp_letter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

WriteTarget write_target(const std::string& path) {
  fs::path target(path);
  // The bound ends a circle of links. A name that does not exist fails lstat and is returned as it
  // is, so a new file can be created there.
  for (int links = 0; links < 40; links++) {
    struct stat status;
    if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
      return {target.string(), ""};
    if (!may_follow(target, status))
      return {"",
              "a link in a sticky folder, owned by another user: not followed "
              "(the protected-symlinks rule)"};
    std::error_code error;
    const fs::path next = fs::read_symlink(target, error);
    if (error) return {"", "cannot read the link: " + error.message()};
    // A relative link counts from the folder it lies in: /a/b pointing to c/d leads to /a/c/d.
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return {"", "too many levels of symbolic links"};
}

AtomicWrite::~AtomicWrite() {
  // commit() empties temporary_ after its rename, so a file already in place is not touched here.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

std::string AtomicWrite::prepare(const std::string& path, const Fill& fill) {
  // Tested before any lookup, so a file really named "-" has to be given as "./-".
  if (path == "-") {
    target_ = path;
    return prepare_direct(fill);
  }
  const WriteTarget where = write_target(path);
  if (!where.problem.empty()) return where.problem;
  target_ = where.path;
  struct stat status;
  if (::stat(target_.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return "is a directory";
    if (!S_ISREG(status.st_mode)) return prepare_direct(fill);
  }
  // Hidden and unique beside the target, so the rename stays on one file system.
  std::string name = temporary_prefix(target_);
  name += temporary_suffix.substr(1);
  // mkstemp writes the chosen letters into its argument, which must be a writable array ending in
  // a zero.
  std::vector<char> temporary(name.begin(), name.end());
  temporary.push_back('\0');
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return reason("cannot create a temporary file in " + folder_of(target_));
  // Noted before the next step that can fail, so that the destructor removes the file on every
  // later return.
  temporary_ = temporary.data();
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    // The message is made before close(), which could change errno.
    const std::string problem = reason("cannot write");
    ::close(fd);
    return problem;
  }
  if (std::string problem = fill_and_close(file, fd, target_, fill); !problem.empty())
    return problem;
  ready_ = true;
  return "";
}

std::string AtomicWrite::prepare_direct(const Fill& fill) {
  std::string problem = fill_memory(fill, direct_);
  ready_ = problem.empty();
  return problem;
}

std::string AtomicWrite::commit() {
  if (!ready_) return "nothing prepared";
  // Cleared before trying, so a second commit is refused even when the first one failed.
  ready_ = false;
  if (target_ == "-") return write_directly(stdout, direct_);
  if (temporary_.empty()) {
    std::FILE* file = std::fopen(target_.c_str(), "wb");
    if (file == nullptr) return reason("cannot write");
    std::string problem = write_directly(file, direct_);
    if (std::fclose(file) != 0 && problem.empty()) problem = reason("cannot write");
    return problem;
  }
  // When the rename fails, temporary_ keeps its name and the destructor removes the file.
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return reason("cannot replace it");
  temporary_.clear();
  sync_folder(folder_of(target_));
  return "";
}

std::string write_file_atomically(const std::string& path, const Fill& fill) {
  AtomicWrite write;
  if (std::string problem = write.prepare(path, fill); !problem.empty()) return problem;
  return write.commit();
}

Fill fill_with(std::string contents) {
  // The closure owns the text, so the Fill can outlive the string it was made from.
  return [contents = std::move(contents)](std::FILE* file) -> std::string {
    if (std::fwrite(contents.data(), 1, contents.size(), file) != contents.size())
      return reason("cannot write");
    return "";
  };
}

std::string write_file_atomically(const std::string& path, std::string_view contents) {
  return write_file_atomically(path, fill_with(std::string(contents)));
}

// The pattern also fits the temporary file of a write still under way, so this belongs before or
// after writes to the path, not during one.
void remove_stale_temporaries(const std::string& path) {
  const WriteTarget where = write_target(path);
  if (!where.problem.empty()) return;
  const std::string prefix = fs::path(temporary_prefix(where.path)).filename().string();
  const std::size_t letters = temporary_suffix.size() - 1;
  // With an error code given, a folder that cannot be opened yields an empty range instead of an
  // exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder_of(where.path), error)) {
    const std::string name = entry.path().filename().string();
    // For a.txt the prefix ".a.txt." has 7 characters, so only names of 13 pass. The length is
    // tested first, which keeps the range of the letter test inside the name.
    if (name.size() != prefix.size() + letters || name.compare(0, prefix.size(), prefix) != 0 ||
        !std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(), mkstemp_letter))
      continue;
    struct stat status;
    if (::lstat(entry.path().c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == ::geteuid())
      ::unlink(entry.path().c_str());
  }
}

}  // namespace platform
