#pragma once

#include <vector>

#include "platform/desktop/Types.h"

// The desktop core's book of registered hotkeys; HotKey.h is its interface.
namespace desktop {

struct HotKeyRecord {
  HWND hwnd = kNoWindow;
  int id = 0;
  UINT modifiers = 0;
  UINT virtualKey = 0;
};

class HotKeyTable {
 public:
  bool Add(const HotKeyRecord& record);
  // The removed record's combination, or false when there was none.
  bool Remove(HWND hwnd, int id, HotKeyRecord& removed);
  // The hotkey bound to the combination, or null.
  const HotKeyRecord* FindCombination(UINT modifiers, UINT virtualKey) const;
  const std::vector<HotKeyRecord>& All() const { return records_; }
  void Clear() { records_.clear(); }

 private:
  std::vector<HotKeyRecord> records_;
};

// Unregisters every hotkey of a window that is being destroyed.
void UnregisterWindowHotKeys(HWND hwnd);

// The user pressed the combination: the hotkey registered for it, if any,
// posts WM_HOTKEY to its window. False when no hotkey has it.
bool PostHotKey(UINT modifiers, UINT virtualKey);

}  // namespace desktop
