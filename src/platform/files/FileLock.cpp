/*
 * Opens the lock file and blocks in flock until the exclusive lock is granted; an interrupting
 * signal only restarts the wait, and another error leaves fd_ at -1 with the reason in error_.
 */
#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace files {

FileLock::FileLock(const std::string& file) {
  const std::string lockPath = file + ".lock";
  fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    error_ = std::error_code(errno, std::generic_category());
    return;
  }
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      error_ = std::error_code(errno, std::generic_category());
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
}

FileLock::~FileLock() {
  // Closing the descriptor releases the lock; the lock file stays on disk.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace files
