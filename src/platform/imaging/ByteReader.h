#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A bounds-checked cursor over untrusted bytes. A read past the end returns
// zero and sets the failed flag, so a parser can read a whole header and
// check Ok() once instead of testing every field.
namespace imaging {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  bool Ok() const { return !failed_; }
  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return data_.size() - pos_; }
  std::span<const std::uint8_t> Data() const { return data_; }

  void Seek(std::size_t pos);
  void Skip(std::size_t count) { Seek(pos_ + count <= data_.size() ? pos_ + count : data_.size() + 1); }
  std::uint8_t U8();
  std::uint16_t U16();  // little-endian
  std::uint32_t U32();  // little-endian
  std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
  std::int32_t S32() { return static_cast<std::int32_t>(U32()); }
  // The next count bytes, or an empty span (and the failed flag) when fewer remain.
  std::span<const std::uint8_t> Bytes(std::size_t count);

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace imaging
