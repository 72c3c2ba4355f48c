/*
 * Passes message boxes to the current backend and reads the button set and icon packed into a
 * box's type.
 */
#include "platform/desktop/MessageBox.h"

#include <array>
#include <utility>

#include "platform/desktop/Desktop.h"

namespace desktop {

int MessageBox(std::string_view text, std::string_view title, UINT type) {
  return Desktop::Instance().CurrentBackend().ShowMessageBox(text, title, type);
}

int DefaultAnswer(UINT type) {
  static constexpr std::array<int, 6> kFirstButton = {IDOK, IDOK, IDABORT, IDYES, IDYES, IDRETRY};
  const UINT set = type & MB_TYPEMASK;
  // The mask lets through values up to 15, so sets beyond the table give IDOK; MB_YESNO (4) gives
  // IDYES.
  return set < kFirstButton.size() ? kFirstButton[set] : IDOK;
}

std::string_view IconName(UINT type) {
  static constexpr std::array<std::pair<UINT, std::string_view>, 4> kIcons = {{
      {MB_ICONHAND, "stop"},
      {MB_ICONQUESTION, "question"},
      {MB_ICONEXCLAMATION, "exclamation"},
      {MB_ICONASTERISK, "information"},
  }};
  for (const auto& [icon, name] : kIcons) {
    // Compares the whole icon field, since 0x30 also contains the bits of 0x10 and 0x20.
    if ((type & MB_ICONMASK) == icon) return name;
  }
  return "none";
}

}  // namespace desktop
