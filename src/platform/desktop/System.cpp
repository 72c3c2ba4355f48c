/*
 * Answers questions about the screen, pointer and cursor by asking the Desktop object or its
 * current backend. Nothing is cached here, so a change of screen, work area or pointer shows at
 * the next call. The cursor shape lives on the Desktop, and sounds go straight to the backend.
 */
#include "platform/desktop/System.h"

#include <algorithm>
#include <iterator>

#include "platform/desktop/Desktop.h"

namespace desktop {
namespace {

Backend& CurrentBackend() { return Desktop::Instance().CurrentBackend(); }

// The drag rectangle and double-click rectangle of the standard settings.
constexpr int kDragExtent = 4;
constexpr int kDoubleClickExtent = 4;

struct Metric {
  int index;
  int (*value)();
};

// Each value is a function rather than a number, so the screen size is read when asked for and not
// when the table is built.
constexpr Metric kMetrics[] = {
    {SM_CXSCREEN, [] { return CurrentBackend().ScreenSize().width; }},
    {SM_CYSCREEN, [] { return CurrentBackend().ScreenSize().height; }},
    {SM_CXDOUBLECLK, [] { return kDoubleClickExtent; }},
    {SM_CYDOUBLECLK, [] { return kDoubleClickExtent; }},
    {SM_CXDRAG, [] { return kDragExtent; }},
    {SM_CYDRAG, [] { return kDragExtent; }},
};

constexpr int kSystemCursors[] = {IDC_ARROW, IDC_HAND};

}  // namespace

int GetSystemMetrics(int index) {
  const auto it = std::find_if(std::begin(kMetrics), std::end(kMetrics),
                               [index](const Metric& m) { return m.index == index; });
  return it == std::end(kMetrics) ? 0 : it->value();
}

Rect GetWorkArea() { return CurrentBackend().WorkArea(); }

Point GetCursorPos() { return CurrentBackend().CursorPos(); }

HCURSOR LoadCursor(int id) {
  const bool known =
      std::find(std::begin(kSystemCursors), std::end(kSystemCursors), id) != std::end(kSystemCursors);
  // The handle is the id itself, so IDC_HAND gives 32649 at each load.
  return known ? HCURSOR{static_cast<std::uint32_t>(id)} : kNoCursor;
}

HCURSOR SetCursor(HCURSOR cursor) {
  // Read before the set below, which replaces it.
  const HCURSOR old = Desktop::Instance().Cursor();
  Desktop::Instance().SetCursor(cursor);
  return old;
}

HCURSOR GetCursor() { return Desktop::Instance().Cursor(); }

bool PlaySound(std::string_view file) { return CurrentBackend().PlaySound(file); }

}  // namespace desktop
