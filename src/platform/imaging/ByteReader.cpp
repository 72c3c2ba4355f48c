/*
 * Moves a bounded cursor through a byte span; the wider reads are built from U8, so its end check
 * covers them too. Failure is sticky: a later valid Seek does not clear it.
 */
#include "platform/imaging/ByteReader.h"

namespace imaging {

void ByteReader::Seek(std::size_t pos) {
  if (pos > data_.size()) {
    failed_ = true;
    pos_ = data_.size();
    return;
  }
  pos_ = pos;
}

std::uint8_t ByteReader::U8() {
  if (pos_ >= data_.size()) {
    failed_ = true;
    return 0;
  }
  return data_[pos_++];
}

std::uint16_t ByteReader::U16() {
  // Separate statements fix the read order: bytes 34 12 (hex) give 0x1234.
  const std::uint16_t lo = U8();
  const std::uint16_t hi = U8();
  return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::uint32_t ByteReader::U32() {
  const std::uint32_t lo = U16();
  const std::uint32_t hi = U16();
  return lo | (hi << 16);
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count) {
  if (count > Remaining()) {
    failed_ = true;
    pos_ = data_.size();
    return {};
  }
  auto out = data_.subspan(pos_, count);
  pos_ += count;
  return out;
}

}  // namespace imaging
