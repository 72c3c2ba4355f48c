/*
 * Turns a hotkey text into a system registration and takes it back. SetHotkey parses the text,
 * takes a global atom as the identifier and calls Register; Unregister and the destructor undo
 * these steps. The identifier must stay unchanged while registered, because unregistering needs
 * the same window and identifier.
 */
#include "hotkeys/CHotKey.h"

#include <cstdio>

#include "hotkeys/KeyNames.h"
#include "platform/desktop/HotKey.h"

namespace tb {

CHotKey::CHotKey(desktop::HWND window, HotkeyKind kind) : window_(window), kind_(kind) {}

CHotKey::~CHotKey() {
  Unregister();
  if (identifier_ != 0) desktop::GlobalDeleteAtom(identifier_);
}

std::string CHotKey::AtomName(desktop::HWND window, const std::string& text) {
  char handle[16];
  std::snprintf(handle, sizeof handle, "%X", static_cast<unsigned>(window));
  return std::string(handle) + "_HK_" + text;
}

bool CHotKey::SetHotkey(const std::string& text) {
  // The old registration goes first, while identifier_ still holds the value it was made with.
  Unregister();
  text_ = text;
  if (text_.empty()) return false;
  const HotkeyCombination combination = ParseHotkeyText(text_);
  modifiers_ = combination.modifiers;
  key_ = combination.key;
  atomName_ = AtomName(window_, text_);
  if (identifier_ != 0) desktop::GlobalDeleteAtom(identifier_);
  identifier_ = desktop::GlobalAddAtom(atomName_);
  if (identifier_ == 0) return false;
  return Register();
}

bool CHotKey::Register() {
  registered_ = desktop::RegisterHotKey(window_, identifier_, modifiers_, key_);
  return registered_;
}

void CHotKey::Unregister() {
  if (registered_) desktop::UnregisterHotKey(window_, identifier_);
  registered_ = false;
}

}  // namespace tb
