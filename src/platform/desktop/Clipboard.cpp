/*
 * Keeps one clipboard in the desktop's ClipboardState, where the open flag gates every other call.
 * Writers change only the stored contents and mark them changed; CloseClipboard then hands the
 * whole set to the backend once, however many edits came before.
 */
#include "platform/desktop/Clipboard.h"

#include "platform/desktop/Desktop.h"

namespace desktop {

bool OpenClipboard(HWND owner) {
  Desktop& desktop = Desktop::Instance();
  ClipboardState& clipboard = desktop.Clipboard();
  // The flag is tested first, so a second open fails without reaching the backend.
  if (clipboard.open || !desktop.CurrentBackend().OpenClipboard()) return false;
  clipboard.open = true;
  clipboard.owner = owner;
  clipboard.changed = false;
  return true;
}

bool CloseClipboard() {
  Desktop& desktop = Desktop::Instance();
  ClipboardState& clipboard = desktop.Clipboard();
  if (!clipboard.open) return false;
  clipboard.open = false;
  clipboard.owner = kNoWindow;
  // A session that only read leaves changed false, and the backend is not told.
  if (clipboard.changed) desktop.CurrentBackend().ClipboardChanged(clipboard.contents);
  clipboard.changed = false;
  return true;
}

bool EmptyClipboard() {
  ClipboardState& clipboard = Desktop::Instance().Clipboard();
  if (!clipboard.open) return false;
  clipboard.contents.clear();
  clipboard.changed = true;
  return true;
}

bool SetClipboardData(std::string_view format, std::string data) {
  ClipboardState& clipboard = Desktop::Instance().Clipboard();
  if (!clipboard.open) return false;
  clipboard.contents.insert_or_assign(std::string(format), std::move(data));
  clipboard.changed = true;
  return true;
}

std::optional<std::string> GetClipboardData(std::string_view format) {
  const ClipboardState& clipboard = Desktop::Instance().Clipboard();
  if (!clipboard.open) return std::nullopt;
  const auto it = clipboard.contents.find(format);
  if (it == clipboard.contents.end()) return std::nullopt;
  return it->second;
}

}  // namespace desktop
