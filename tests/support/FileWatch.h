#pragma once

#include <string>

// Counts how often a file is replaced by a rename into its folder (the way
// every atomic rewrite lands), with inotify, from when it is made. Tests use
// it to tell one rewrite of a file from several.
namespace testsupport {

class RenameCounter {
 public:
  // Watches the folder of path (made when missing); throws
  // std::system_error when the watch cannot be set.
  explicit RenameCounter(const std::string& path);
  ~RenameCounter();
  RenameCounter(const RenameCounter&) = delete;
  RenameCounter& operator=(const RenameCounter&) = delete;

  // Renames onto the file since the counter was made.
  int Count();

 private:
  int fd_ = -1;
  std::string name_;
  int count_ = 0;
};

}  // namespace testsupport
