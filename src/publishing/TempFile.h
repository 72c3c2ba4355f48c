#pragma once

#include <cstdint>
#include <span>
#include <string>

// A new, empty, uniquely named file in the user's temporary folder (made
// with mkstemp, so only the user may read it), removed when its owner goes,
// on every path. Moving hands the file on; the moved-from object owns none.
namespace tb {

class TempFile {
 public:
  // Makes the file; an object that owns none when the system refuses.
  static TempFile Create();

  TempFile() = default;
  ~TempFile();
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool Valid() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

  // Replaces the file's content with data; false when that fails. The file
  // lives only until its upload ends, so nothing is flushed to the disk.
  bool Write(std::span<const std::uint8_t> data) const;

 private:
  explicit TempFile(std::string path) : path_(std::move(path)) {}
  void Remove();

  std::string path_;
};

}  // namespace tb
