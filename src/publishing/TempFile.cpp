#include "publishing/TempFile.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/folders/Folders.h"

namespace tb {

TempFile TempFile::Create() {
  std::string pattern = folders::Temporary() + "tunebeacon-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  close(fd);
  return TempFile(std::move(pattern));
}

TempFile::~TempFile() { Remove(); }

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
