#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop/Atom.h"
#include "platform/desktop/Types.h"

namespace tb {

// What a hotkey does when pressed.
enum class HotkeyKind : uint32_t {
  Paste = 1,         // paste its expanded tokens
  TogglePopup = 2,   // switch the popup feature on or off
  ShowPopup = 3,     // show or hide the popup now
  ToggleSound = 4,   // switch the popup sound
  LogOnDemand = 5,   // write a track-log entry now
};

// One system-wide hotkey made from a text such as "ctrl+shift+p". Its
// identifier is a global atom named after the window and the text, so two
// hotkeys with the same text share a name and the second is refused. The
// destructor unregisters the hotkey and deletes the atom.
class CHotKey {
 public:
  CHotKey(desktop::HWND window, HotkeyKind kind);
  virtual ~CHotKey();
  CHotKey(const CHotKey&) = delete;
  CHotKey& operator=(const CHotKey&) = delete;

  // Unregisters, stores the text and, when it is not empty, parses it, adds
  // the atom and registers. Returns whether the system accepted the hotkey.
  bool SetHotkey(const std::string& text);
  void SetTokens(const std::string& tokens) { tokens_ = tokens; }

  bool Register();
  void Unregister();

  // "%X_HK_%s" of the window handle and the text as written.
  static std::string AtomName(desktop::HWND window, const std::string& text);

  desktop::HWND Window() const { return window_; }
  const std::string& Text() const { return text_; }
  uint16_t Identifier() const { return identifier_; }
  bool Registered() const { return registered_; }
  uint32_t Modifiers() const { return modifiers_; }
  uint32_t Key() const { return key_; }
  const std::string& Tokens() const { return tokens_; }
  HotkeyKind Kind() const { return kind_; }

 private:
  desktop::HWND window_;
  std::string text_;
  std::string atomName_;
  desktop::ATOM identifier_ = 0;
  bool registered_ = false;
  uint32_t modifiers_ = 0;
  uint32_t key_ = 0;
  std::string tokens_;
  HotkeyKind kind_;
};

}  // namespace tb
