/*
 * Creates, destroys, finds and changes the windows kept in the desktop's window table. Each call
 * looks its handle up, and a stale handle gives false, zero or an empty value. Messages sent from
 * here run window procedures that may themselves create or destroy windows, so handles are looked
 * up again after a send instead of keeping pointers. Changes of place and visibility go through
 * the presentation functions, which are also told of creation, destruction, opacity and
 * properties.
 */
#include "platform/desktop/Window.h"

#include <algorithm>
#include <iterator>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/InputEvents.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Presentation.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/System.h"
#include "platform/desktop/WindowClass.h"
#include "platform/desktop/WindowPos.h"
#include "platform/text/AsciiCase.h"

namespace desktop {
namespace {

WindowTable& Table() { return Desktop::Instance().Windows(); }

LPARAM SizeParam(const Rect& r) {
  return MakeLParam(static_cast<UINT>(r.Width()), static_cast<UINT>(r.Height()));
}

// The window and all its descendants, parents before their children.
void CollectTree(HWND hwnd, std::vector<HWND>& out) {
  // Added before its children, so walking the list forwards meets parents first and walking it
  // backwards meets children first.
  out.push_back(hwnd);
  const std::vector<HWND> children = GetChildren(hwnd);
  for (HWND child : children) CollectTree(child, out);
}

}  // namespace

HWND CreateWindowEx(const CreateParams& params) {
  // Only a WS_CHILD window must have a live parent; for other styles the parent is stored
  // unchecked.
  if ((params.style & WS_CHILD) != 0 && !IsWindow(params.parent)) return kNoWindow;
  WindowData data;
  data.className = params.className;
  data.title = params.title;
  data.style = params.style;
  data.exStyle = params.exStyle;
  data.rect = params.rect;
  data.parent = params.parent;
  data.id = params.id;
  data.proc = params.proc;
  const HWND hwnd = Table().Add(std::move(data));
  // lParam points to the caller's params, so a handler must copy what it wants to keep after
  // creation. An answer of -1 refuses the window, which then goes through the normal destruction,
  // WM_DESTROY included.
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&params)) == -1) {
    DestroyWindow(hwnd);
    return kNoWindow;
  }
  // The WM_CREATE handler may have destroyed the window without answering -1.
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, SizeParam(params.rect));
  // Looked up only now, since the WM_SIZE handler may have destroyed the window too.
  WindowData* made = Table().Find(hwnd);
  if (!made) return kNoWindow;
  // A window made visible draws itself when the loop comes to its paint.
  if ((made->style & WS_VISIBLE) != 0) {
    made->needsPaint = true;
    made->needsErase = true;
  }
  presentation::Announce(hwnd, WindowEventKind::Created);
  return hwnd;
}

bool DestroyWindow(HWND hwnd) {
  const WindowData* target = Table().Find(hwnd);
  // The flag makes a DestroyWindow called from a WM_DESTROY handler on a window already going down
  // return false instead of starting over.
  if (!target || target->destroying) return false;
  std::vector<HWND> tree;
  CollectTree(hwnd, tree);
  // The whole tree is marked before the first message goes out, so no handler can start a second
  // destruction of a window in it.
  for (HWND w : tree) Table().Find(w)->destroying = true;
  for (HWND w : tree) SendMessage(w, WM_DESTROY, 0, 0);
  // A WM_DESTROY handler may have made or destroyed windows of the tree.
  tree.clear();
  // Collected afresh so that children made by the handlers are removed as well.
  if (IsWindow(hwnd)) CollectTree(hwnd, tree);
  Desktop& desktop = Desktop::Instance();
  // Backwards, so children go before their parents: a tree listed as parent, first child, second
  // child is removed as second child, first child, parent.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    // Announced while the window is still in the table, so its data can still be looked up. Its
    // timers, input state, hotkeys and queued messages go before the entry does, leaving none of
    // them tied to a dead handle.
    presentation::Announce(*it, WindowEventKind::Destroyed);
    desktop.Timers().KillAllOf(*it);
    input::WindowDestroyed(*it);
    UnregisterWindowHotKeys(*it);
    desktop.Queue().DropFor(*it);
    desktop.Windows().Remove(*it);
  }
  return true;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  // The low word of lParam is the hit-test code: the class cursor is set only over the client
  // area, and only when the class has one.
  if (message == WM_SETCURSOR && static_cast<int>(LoWord(static_cast<std::uintptr_t>(lParam))) == HTCLIENT &&
      GetClassCursor(hwnd) != kNoCursor) {
    SetCursor(GetClassCursor(hwnd));
  } else if (message == WM_CANCELMODE && GetCapture() == hwnd) {
    // Only the window holding the capture gives it up; a cancel sent to another window leaves the
    // capture alone.
    ReleaseCapture();
  }
  return 0;
}

bool IsWindow(HWND hwnd) { return Table().Find(hwnd) != nullptr; }

HWND GetParent(HWND hwnd) {
  const WindowData* w = Table().Find(hwnd);
  return w ? w->parent : kNoWindow;
}

std::string GetClassName(HWND hwnd) {
  const WindowData* w = Table().Find(hwnd);
  return w ? w->className : std::string();
}

std::string GetWindowText(HWND hwnd) {
  const WindowData* w = Table().Find(hwnd);
  return w ? w->title : std::string();
}

bool SetWindowText(HWND hwnd, std::string_view text) {
  WindowData* w = Table().Find(hwnd);
  if (!w) return false;
  w->title = text;
  return true;
}

UINT GetStyle(HWND hwnd) {
  const WindowData* w = Table().Find(hwnd);
  return w ? w->style : 0;
}

UINT GetExStyle(HWND hwnd) {
  const WindowData* w = Table().Find(hwnd);
  return w ? w->exStyle : 0;
}

int GetDlgCtrlID(HWND hwnd) {
  const WindowData* w = Table().Find(hwnd);
  return w ? w->id : 0;
}

HWND GetDlgItem(HWND parent, int id) {
  // Looks at direct children only; the first with the id wins.
  for (HWND child : GetChildren(parent)) {
    if (GetDlgCtrlID(child) == id) return child;
  }
  return kNoWindow;
}

std::vector<HWND> GetChildren(HWND hwnd) {
  const WindowData* w = Table().Find(hwnd);
  // A copy, so a caller can go on walking it while windows are made or destroyed.
  return w ? w->children : std::vector<HWND>();
}

Rect GetWindowRect(HWND hwnd) {
  const WindowData* w = Table().Find(hwnd);
  if (!w) return {};
  Rect r = w->rect;
  // Each rectangle is stored relative to its parent, so every ancestor's left and top are added: a
  // child at (10, 20) in a parent at (100, 50) starts at (110, 70). The walk ends at a parent that
  // is not in the table.
  for (const WindowData* p = Table().Find(w->parent); p; p = Table().Find(p->parent)) {
    r.left += p->rect.left;
    r.right += p->rect.left;
    r.top += p->rect.top;
    r.bottom += p->rect.top;
  }
  return r;
}

Rect GetClientRect(HWND hwnd) {
  const WindowData* w = Table().Find(hwnd);
  // The client area is the whole window moved to the origin; no border or title bar is taken off.
  return w ? Rect{0, 0, w->rect.Width(), w->rect.Height()} : Rect{};
}

bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
  if (!Table().Find(hwnd)) return false;
  presentation::SetRect(hwnd, Rect::FromXywh(x, y, width, height), repaint);
  return true;
}

bool ShowWindow(HWND hwnd, int command) {
  WindowData* w = Table().Find(hwnd);
  if (!w) return false;
  // Taken before any change, because the result tells whether the window was visible earlier, not
  // whether the call worked.
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  static constexpr struct {
    int command;
    // Empty keeps the present state, so SW_SHOW on a minimised window leaves it minimised.
    std::optional<ShowState> state;
    bool activates;
  } kCommands[] = {
      {SW_SHOWNORMAL, ShowState::Normal, true},   {SW_RESTORE, ShowState::Normal, true},
      {SW_SHOWMINIMIZED, ShowState::Minimised, false}, {SW_MINIMIZE, ShowState::Minimised, false},
      {SW_MAXIMIZE, ShowState::Maximised, true}, {SW_SHOW, std::nullopt, true},
      {SW_SHOWNA, std::nullopt, false},           {SW_SHOWNOACTIVATE, std::nullopt, false},
  };
  const auto* entry = std::find_if(std::begin(kCommands), std::end(kCommands),
                                   [command](const auto& e) { return e.command == command; });
  // A command missing from the table hides the window just as SW_HIDE does. showState is kept, so
  // a maximised window hidden here is still maximised after SW_SHOW.
  if (command == SW_HIDE || entry == std::end(kCommands)) {
    presentation::SetVisible(hwnd, false);
    return wasVisible;
  }
  // Set before the window is shown, so that whatever showing it triggers already finds the new
  // state.
  if (entry->state) w->showState = *entry->state;
  presentation::SetVisible(hwnd, true);
  // Asks for the state by handle rather than through w. A minimised window gives up the foreground
  // and is treated as hidden for input, even though its WS_VISIBLE style is on.
  if (IsIconic(hwnd)) {
    if (Desktop::Instance().Foreground() == hwnd) Desktop::Instance().SetForeground(kNoWindow);
    input::WindowHidden(hwnd);
  } else if (entry->activates) {
    SetForegroundWindow(hwnd);
  }
  return wasVisible;
}

bool IsIconic(HWND hwnd) {
  const WindowData* w = Table().Find(hwnd);
  return w != nullptr && w->showState == ShowState::Minimised;
}

bool IsZoomed(HWND hwnd) {
  const WindowData* w = Table().Find(hwnd);
  return w != nullptr && w->showState == ShowState::Maximised;
}

UINT SetExStyle(HWND hwnd, UINT exStyle) {
  WindowData* w = Table().Find(hwnd);
  if (!w) return 0;
  const UINT old = w->exStyle;
  w->exStyle = exStyle;
  // The alpha belongs to the layered style and goes with it; the event is sent only when there was
  // an alpha to drop.
  if ((exStyle & WS_EX_LAYERED) == 0 && w->layeredAlpha) {
    w->layeredAlpha.reset();
    presentation::Announce(hwnd, WindowEventKind::Opacity);
  }
  return old;
}

bool SetProp(HWND hwnd, std::string_view name, LPARAM value) {
  WindowData* w = Table().Find(hwnd);
  if (!w) return false;
  w->properties.insert_or_assign(std::string(name), value);
  // Sent for each set, even when the value stays the same.
  presentation::Announce(hwnd, WindowEventKind::Property, std::string(name));
  return true;
}

LPARAM GetProp(HWND hwnd, std::string_view name) {
  const WindowData* w = Table().Find(hwnd);
  if (!w) return 0;
  const auto it = w->properties.find(name);
  // A property stored as 0 and a missing one look alike to the caller.
  return it == w->properties.end() ? 0 : it->second;
}

LPARAM RemoveProp(HWND hwnd, std::string_view name) {
  WindowData* w = Table().Find(hwnd);
  if (!w) return 0;
  const auto it = w->properties.find(name);
  if (it == w->properties.end()) return 0;
  // Copied out first, since erasing invalidates the iterator.
  const LPARAM value = it->second;
  w->properties.erase(it);
  presentation::Announce(hwnd, WindowEventKind::Property, std::string(name));
  return value;
}

bool IsWindowVisible(HWND hwnd) {
  const WindowData* w = Table().Find(hwnd);
  if (!w) return false;
  // One hidden ancestor is enough to hide the window. Only the styles count, so a minimised window
  // can still be visible here.
  for (; w; w = Table().Find(w->parent)) {
    if ((w->style & WS_VISIBLE) == 0) return false;
  }
  return true;
}

HWND FindWindow(std::optional<std::string_view> className, std::optional<std::string_view> title) {
  return FindWindowEx(kNoWindow, className, title);
}

HWND FindWindowEx(HWND after, std::optional<std::string_view> className, std::optional<std::string_view> title) {
  const std::vector<HWND>& zOrder = Table().ZOrder();
  // The z-order is walked from its last entry to its first.
  auto it = zOrder.rbegin();
  if (after != kNoWindow) {
    // The search resumes just past after: with the order A, B, C and after set to C, it tries B
    // and then A. Passing each result back in as after therefore lists all matches. A handle not
    // in the order finds nothing.
    it = std::find(zOrder.rbegin(), zOrder.rend(), after);
    if (it == zOrder.rend()) return kNoWindow;
    ++it;
  }
  for (; it != zOrder.rend(); ++it) {
    const HWND hwnd = *it;
    const WindowData* w = Table().Find(hwnd);
    // A filter not given matches any window, while an empty title matches only windows whose title
    // is empty.
    if (className && !text::EqualsNoCase(w->className, *className)) continue;
    if (title && !text::EqualsNoCase(w->title, *title)) continue;
    return hwnd;
  }
  return kNoWindow;
}

}  // namespace desktop
