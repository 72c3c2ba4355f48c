/*
 * Keeps the registered window classes in a map on the Desktop, keyed by lower-cased name. A window
 * holds no link to its class: each style or cursor query looks it up again by the window's class
 * name, so a class registered after the window was made applies to it too.
 */
#include "platform/desktop/WindowClass.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Window.h"
#include "platform/text/AsciiCase.h"

namespace desktop {
namespace {

WindowClass* ClassOf(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  auto& classes = Desktop::Instance().Classes();
  const auto it = classes.find(text::ToLowerAscii(GetClassName(hwnd)));
  return it == classes.end() ? nullptr : &it->second;
}

}  // namespace

bool RegisterClass(const WindowClass& windowClass) {
  // emplace leaves an existing entry untouched, so a refused registration changes neither style
  // nor cursor.
  return Desktop::Instance().Classes().emplace(text::ToLowerAscii(windowClass.name), windowClass).second;
}

bool IsClassRegistered(std::string_view name) {
  return Desktop::Instance().Classes().contains(text::ToLowerAscii(name));
}

UINT GetClassStyle(HWND hwnd) {
  const WindowClass* c = ClassOf(hwnd);
  return c ? c->style : 0;
}

UINT SetClassStyle(HWND hwnd, UINT style) {
  WindowClass* c = ClassOf(hwnd);
  if (!c) return 0;
  const UINT old = c->style;
  c->style = style;
  return old;
}

HCURSOR GetClassCursor(HWND hwnd) {
  const WindowClass* c = ClassOf(hwnd);
  return c ? c->cursor : kNoCursor;
}

}  // namespace desktop
