/*
 * Picks one picture out of an icon or cursor directory and passes its bytes on to the PNG or DIB
 * decoder. DecodeIco gathers the entries whose data lies inside the file and lets Better rank
 * them. The ranking uses directory fields alone, so when the chosen picture fails to decode, that
 * failure is the result and no other entry is tried.
 */
#include "platform/imaging/IcoCodec.h"

#include <cstdlib>
#include <vector>

#include "platform/imaging/ByteReader.h"
#include "platform/imaging/DibCodec.h"
#include "platform/imaging/PngCodec.h"

namespace imaging {
namespace {

constexpr std::size_t kDirectoryHeader = 6;
constexpr std::size_t kEntrySize = 16;

struct Entry {
  int width;
  int height;
  int bpp;
  std::uint32_t size;
  std::uint32_t offset;
};

// True when entry a is a better match than entry b for the request.
bool Better(const Entry& a, const Entry& b, int width, int height) {
  if (width <= 0 && height <= 0) {
    const long areaA = static_cast<long>(a.width) * a.height, areaB = static_cast<long>(b.width) * b.height;
    return areaA != areaB ? areaA > areaB : a.bpp > b.bpp;
  }
  // For a 32 x 32 request, 16 x 16 and 48 x 48 both score 32, so bpp decides.
  const int distA = std::abs(a.width - width) + std::abs(a.height - height);
  const int distB = std::abs(b.width - width) + std::abs(b.height - height);
  return distA != distB ? distA < distB : a.bpp > b.bpp;
}

}  // namespace

bool LooksLikeIco(std::span<const std::uint8_t> data) {
  ByteReader in(data);
  const std::uint16_t reserved = in.U16(), type = in.U16(), count = in.U16();
  return in.Ok() && reserved == 0 && (type == 1 || type == 2) && count > 0 &&
         data.size() >= kDirectoryHeader + kEntrySize * count;
}

Decoded DecodeIco(std::span<const std::uint8_t> data, int width, int height) {
  if (!LooksLikeIco(data)) return Decoded::Fail(DecodeError::kWrongFormat);
  ByteReader in(data);
  in.Skip(4);
  const std::uint16_t count = in.U16();
  std::vector<Entry> entries;
  bool pastTheEnd = false;
  for (std::uint16_t i = 0; i < count; ++i) {
    Entry e{};
    e.width = in.U8();
    e.height = in.U8();
    in.Skip(4);  // colour count, reserved, planes or hotspot x
    e.bpp = in.U16();
    e.size = in.U32();
    e.offset = in.U32();
    // A side is stored in one byte, where 0 stands for 256.
    if (e.width == 0) e.width = 256;
    if (e.height == 0) e.height = 256;
    if (e.offset < kDirectoryHeader || e.size == 0) continue;
    // Subtracting avoids a 32-bit wrap: offset 0xFFFFFFF0 plus size 0x20 would come out as 0x10
    // and pass.
    if (e.offset > data.size() || e.size > data.size() - e.offset) {
      pastTheEnd = true;
      continue;
    }
    entries.push_back(e);
  }
  const Entry* best = nullptr;
  // The pointer stays valid because entries no longer grows.
  for (const Entry& e : entries) {
    if (!best || Better(e, *best, width, height)) best = &e;
  }
  if (!best) return Decoded::Fail(pastTheEnd ? DecodeError::kTruncated : DecodeError::kDamaged);
  const auto bits = data.subspan(best->offset, best->size);
  if (LooksLikePng(bits)) return DecodePng(bits);
  return DecodeIconDib(bits);
}

}  // namespace imaging
