#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The clipboard: one call replaces its whole content with a set of formats
// of the same thing (a text, a picture as a device-independent bitmap and
// as PNG), so that each program that pastes takes the form it reads.
namespace desktop {

enum class ClipboardFormat {
  // UTF-8 text, without a terminating zero.
  kText,
  // A packed device-independent bitmap: the 40-byte header and the rows.
  kDib,
  // A PNG file's bytes.
  kPng,
};

struct ClipboardItem {
  ClipboardFormat format = ClipboardFormat::kText;
  std::vector<std::uint8_t> data;
};

// Empties the clipboard and puts the items there, owned by no window; false,
// changing nothing, when the clipboard cannot be opened.
bool SetClipboardContent(const std::vector<ClipboardItem>& items);

// "text", "dib" or "png", for records and the host's event stream.
std::string_view ClipboardFormatName(ClipboardFormat format);

}  // namespace desktop
