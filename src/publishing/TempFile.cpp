/*
 * Makes, fills and removes one temporary file known only by its path; an empty path means there is
 * nothing to write or remove.
 */
#include "publishing/TempFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/folders/Folders.h"

namespace tb {

TempFile TempFile::Create() {
  std::string pattern = folders::Temporary() + "tunebeacon-XXXXXX";
  // mkstemp puts the chosen name into pattern itself. The descriptor is closed at once because
  // Write opens the file again by path.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  close(fd);
  return TempFile(std::move(pattern));
}

TempFile::~TempFile() { Remove(); }

bool TempFile::Write(std::span<const std::uint8_t> data) const {
  if (path_.empty()) return false;
  // Without O_CREAT, a file that has vanished makes the write fail instead of being made anew.
  const int fd = open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t written = write(fd, data.data() + done, data.size() - done);
    // A signal before any byte was written is no failure, so the same part is tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  return close(fd) == 0 && done == data.size();
}

// A moved-from string may keep its text, so the path is cleared; otherwise both objects would
// unlink the same file.
TempFile::TempFile(TempFile&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

void TempFile::Remove() {
  if (!path_.empty()) unlink(path_.c_str());
  path_.clear();
}

}  // namespace tb
