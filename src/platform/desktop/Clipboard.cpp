#include "platform/desktop/Clipboard.h"

#include "platform/desktop/Backend.h"
#include "platform/desktop/Desktop.h"

namespace desktop {

bool SetClipboardContent(const std::vector<ClipboardItem>& items) {
  return Desktop::Instance().CurrentBackend().SetClipboard(items);
}

std::string_view ClipboardFormatName(ClipboardFormat format) {
  switch (format) {
    case ClipboardFormat::kText:
      return "text";
    case ClipboardFormat::kDib:
      return "dib";
    case ClipboardFormat::kPng:
      return "png";
  }
  return "text";
}

}  // namespace desktop
