#pragma once

#include "platform/desktop/Types.h"

// The window message numbers the plug-in uses, with the values its callers
// were written against, and the helpers that pack two 16-bit halves.
namespace desktop {

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HOTKEY = 0x0312;
constexpr UINT WM_APPCOMMAND = 0x0319;
constexpr UINT WM_USER = 0x0400;

// The plug-in's private messages to its control window. UM_RUN_SHOW goes to
// the popup's own window and shares its number with UM_SHOW_POPUP.
constexpr UINT UM_HIDE_POPUP = WM_USER + 1;
constexpr UINT UM_SHOW_POPUP = WM_USER + 2;
constexpr UINT UM_SELECT_SKIN = WM_USER + 3;
constexpr UINT UM_POPUP_EVENT = WM_USER + 100;
constexpr UINT UM_RUN_SHOW = WM_USER + 2;

// WM_SIZE kinds (wParam).
constexpr WPARAM SIZE_RESTORED = 0;

// WM_COMMAND notification of a push button (high word of wParam).
constexpr UINT BN_CLICKED = 0;

constexpr UINT LoWord(std::uintptr_t v) { return static_cast<UINT>(v & 0xFFFF); }
constexpr UINT HiWord(std::uintptr_t v) { return static_cast<UINT>((v >> 16) & 0xFFFF); }
constexpr LPARAM MakeLParam(UINT lo, UINT hi) {
  return static_cast<LPARAM>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}
constexpr WPARAM MakeWParam(UINT lo, UINT hi) {
  return static_cast<WPARAM>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}

// A window handle travels in lParam (WM_COMMAND from a control) and in the
// 32-bit handle property a host reads.
constexpr LPARAM HandleToLParam(HWND hwnd) { return static_cast<LPARAM>(static_cast<std::uint32_t>(hwnd)); }
constexpr HWND LParamToHandle(LPARAM lParam) { return HWND{static_cast<std::uint32_t>(lParam)}; }

}  // namespace desktop
