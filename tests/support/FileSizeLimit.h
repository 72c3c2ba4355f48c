#pragma once

#include <sys/resource.h>

// Makes every write past limit bytes of a file fail with EFBIG, as a disk
// that fills up does, for the life of the object (SIGXFSZ is ignored
// meanwhile). Root is bound by it too, so tests of full disks need neither a
// file system of their own nor a privilege.
namespace testsupport {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

}  // namespace testsupport
