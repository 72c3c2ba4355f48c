#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/Types.h"

// The clipboard: one set of formats shared by every program, each format a
// block of bytes under a name. A program opens it, changes or reads it and
// closes it again; while it is open nobody else can open it. When a change is
// closed the backend gets the new contents (a real one offers them to other
// programs, the simulated one records them). Further formats are added as
// names beside the text.
namespace desktop {

// Plain text: UTF-8 without a terminating zero.
inline constexpr std::string_view kClipboardText = "text";
// A picture as a packed device-independent bitmap: the 40-byte header and
// the rows.
inline constexpr std::string_view kClipboardDib = "dib";
// The same picture as a PNG file's bytes.
inline constexpr std::string_view kClipboardPng = "png";

using ClipboardContents = std::map<std::string, std::string, std::less<>>;

// False when the clipboard is open already or the backend cannot have it.
bool OpenClipboard(HWND owner);
// False when it was not open.
bool CloseClipboard();
// Each of these needs the clipboard open (false otherwise). Emptying drops
// every format; setting a format replaces its old data.
bool EmptyClipboard();
bool SetClipboardData(std::string_view format, std::string data);
// The data of a format, or nothing when it is absent or the clipboard is
// not open.
std::optional<std::string> GetClipboardData(std::string_view format);

// The core's clipboard.
struct ClipboardState {
  bool open = false;
  HWND owner = kNoWindow;
  // Something changed since it was opened.
  bool changed = false;
  ClipboardContents contents;
};

}  // namespace desktop
