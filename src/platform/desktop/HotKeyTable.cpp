/*
 * Binds key combinations to windows and posts WM_HOTKEY when one is pressed. The table and the
 * backend's grabs are kept in step: registering grabs first and then adds the record,
 * unregistering removes the record and then releases the grab.
 */
#include "platform/desktop/HotKeyTable.h"

#include <algorithm>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/HotKey.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"

namespace desktop {

bool HotKeyTable::Add(const HotKeyRecord& record) {
  const bool taken = std::any_of(records_.begin(), records_.end(), [&](const HotKeyRecord& r) {
    // Two things stay unique: the id within a window, and the combination across all windows.
    return (r.hwnd == record.hwnd && r.id == record.id) ||
           (r.modifiers == record.modifiers && r.virtualKey == record.virtualKey);
  });
  if (taken) return false;
  records_.push_back(record);
  return true;
}

bool HotKeyTable::Remove(HWND hwnd, int id, HotKeyRecord& removed) {
  const auto it = std::find_if(records_.begin(), records_.end(),
                               [&](const HotKeyRecord& r) { return r.hwnd == hwnd && r.id == id; });
  if (it == records_.end()) return false;
  removed = *it;
  records_.erase(it);
  return true;
}

const HotKeyRecord* HotKeyTable::FindCombination(UINT modifiers, UINT virtualKey) const {
  const auto it = std::find_if(records_.begin(), records_.end(), [&](const HotKeyRecord& r) {
    return r.modifiers == modifiers && r.virtualKey == virtualKey;
  });
  // The pointer goes into the vector, so it holds only until the table next changes.
  return it == records_.end() ? nullptr : &*it;
}

void UnregisterWindowHotKeys(HWND hwnd) {
  // The ids are gathered first because UnregisterHotKey erases from the vector being walked.
  std::vector<int> ids;
  for (const auto& r : Desktop::Instance().HotKeys().All()) {
    if (r.hwnd == hwnd) ids.push_back(r.id);
  }
  for (const int id : ids) UnregisterHotKey(hwnd, id);
}

bool PostHotKey(UINT modifiers, UINT virtualKey) {
  const HotKeyRecord* hotkey = Desktop::Instance().HotKeys().FindCombination(modifiers, virtualKey);
  if (hotkey == nullptr) return false;
  // Modifiers 0x3 with key 0x41 pack to 0x00410003.
  const auto lParam = static_cast<LPARAM>((virtualKey << 16) | (modifiers & 0xFFFF));
  return PostMessage(hotkey->hwnd, WM_HOTKEY, static_cast<WPARAM>(hotkey->id), lParam);
}

bool RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT virtualKey) {
  auto& desktop = Desktop::Instance();
  if (desktop.Windows().Find(hwnd) == nullptr) return false;
  const HotKeyRecord record{hwnd, id, modifiers, virtualKey};
  if (desktop.HotKeys().FindCombination(modifiers, virtualKey) != nullptr) return false;
  if (!desktop.CurrentBackend().GrabHotKey(modifiers, virtualKey)) return false;
  // The combination is known to be free, so Add fails here only when the window already uses the
  // id; the grab just made is then given back.
  if (!desktop.HotKeys().Add(record)) {
    desktop.CurrentBackend().UngrabHotKey(modifiers, virtualKey);
    return false;
  }
  return true;
}

bool UnregisterHotKey(HWND hwnd, int id) {
  auto& desktop = Desktop::Instance();
  HotKeyRecord removed;
  if (!desktop.HotKeys().Remove(hwnd, id, removed)) return false;
  desktop.CurrentBackend().UngrabHotKey(removed.modifiers, removed.virtualKey);
  return true;
}

}  // namespace desktop
