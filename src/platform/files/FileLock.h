#pragma once

#include <string>
#include <system_error>

// An exclusive advisory lock between processes on one file, held for the
// lifetime of the object. The lock is an flock on a separate lock file
// ("<file>.lock" beside it, created when missing), so it survives the file
// being replaced by a rename. Every writer of a shared file (the registry
// store, the settings file) takes it for the whole read-change-write cycle,
// so concurrent writers never lose each other's changes.
namespace files {

class FileLock {
 public:
  // Blocks until the lock on "<file>.lock" is held, or fails.
  explicit FileLock(const std::string& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  // Why the lock is not held.
  const std::error_code& Error() const { return error_; }

 private:
  int fd_ = -1;
  std::error_code error_;
};

}  // namespace files
