/*
 * Builds a replacement file beside the target and renames it into place. WriteAtomically is the
 * plain-data case of WriteAtomicallyWith, which resolves links first, so that the temporary file
 * lies in the final file's own folder and the rename stays within one file system. The order there
 * matters: mode, contents, fsync, close, rename, folder flush. The first error is the one kept,
 * and it skips what remains except the close and the removal of the temporary file.
 */
#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace files {
namespace {

namespace fs = std::filesystem;

// The process's umask, read without changing it (umask(2) can only be read by
// setting it, which would race with other threads creating files).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The value is octal text: "Umask:" followed by a tab and "0022" parses in base 8 to 022, the
    // leading white space being skipped.
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  return 022;
}

}  // namespace

std::error_code WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastSystemError();
    // A write that takes nothing without an error would repeat forever here, so it ends as a full
    // disk.
    if (n == 0) return std::make_error_code(std::errc::no_space_on_device);
    data.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

namespace {

// Flushes the folder so that the rename itself survives a crash; a folder
// that cannot be opened or flushed (some file systems refuse) costs only that.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string ResolveLinks(const std::string& path) {
  fs::path current = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(current, ec)) return current.string();
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) return path;
    // A relative target is joined to the link's folder: a/l pointing to ../b/f gives a/../b/f for
    // the next round.
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return path;
}

bool IsTemporaryFor(std::string_view name, std::string_view target) {
  constexpr size_t kSuffix = 7;  // ".XXXXXX"
  // The length test comes first, so the index below is in range: for "a.ini" (5) only a
  // 12-character name such as "a.ini.Ab3xYz" goes on, with its dot at index 5.
  if (name.size() != target.size() + kSuffix || !name.starts_with(target) || name[target.size()] != '.') {
    return false;
  }
  for (const char c : name.substr(target.size() + 1)) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// Call it directly after the failing call, before another one can change errno.
std::error_code LastSystemError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

std::string Describe(const std::string& path, const std::error_code& error) {
  return path + ": " + error.message();
}

std::error_code WriteAtomically(const std::string& path, std::string_view data, mode_t newFileMode) {
  return WriteAtomicallyWith(path, [data](int fd) { return WriteAll(fd, data); }, newFileMode);
}

std::error_code WriteAtomicallyWith(const std::string& path, const std::function<std::error_code(int fd)>& write,
                                    mode_t newFileMode) {
  const std::string target = ResolveLinks(path);
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return LastSystemError();

  struct stat existing {};
  // mkstemp creates the file for its owner alone, so the mode is set explicitly: 0666 under umask
  // 022 becomes 0644.
  const mode_t mode =
      ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : (newFileMode & ~CurrentUmask() & 07777);
  std::error_code error;
  if (::fchmod(fd, mode) != 0) error = LastSystemError();
  if (!error) error = write(fd);
  if (!error && ::fsync(fd) != 0) error = LastSystemError();
  // The descriptor is closed on every path, but its error counts only when nothing failed earlier.
  if (::close(fd) != 0 && !error) error = LastSystemError();
  if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = LastSystemError();
  if (error) {
    ::unlink(temp.c_str());
    return error;
  }
  // A bare file name has an empty parent path, which stands for the current folder.
  SyncFolder(fs::path(target).parent_path().empty() ? "." : fs::path(target).parent_path().string());
  return {};
}

}  // namespace files
