/*
 * Stores window records in a map by handle, and top-level stacking in a vector whose last element
 * is the topmost window. The vector is kept as two runs, ordinary windows first and WS_EX_TOPMOST
 * ones after, so each restacking call updates the style bit together with the position. A child
 * appears only in its parent's list.
 */
#include "platform/desktop/WindowTable.h"

#include <algorithm>

#include "platform/desktop/Styles.h"

namespace desktop {

HWND WindowTable::Add(WindowData data) {
  const HWND hwnd{++lastHandle_};
  data.hwnd = hwnd;
  const bool topLevel = Find(data.parent) == nullptr;
  if (topLevel) data.parent = kNoWindow;
  const bool topmost = (data.exStyle & WS_EX_TOPMOST) != 0;
  const HWND parent = data.parent;
  windows_.emplace(hwnd, std::move(data));
  if (topLevel) {
    // With the order [A, B, T] and T top-most, an ordinary window goes in at index 2, giving [A,
    // B, new, T].
    Insert(hwnd, topmost ? zOrder_.size() : TopmostBandStart());
  } else {
    Find(parent)->children.push_back(hwnd);
  }
  return hwnd;
}

void WindowTable::Remove(HWND hwnd) {
  const auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  WindowData* parent = Find(it->second.parent);
  std::vector<HWND>& siblings = parent ? parent->children : zOrder_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  windows_.erase(it);
}

// Map nodes do not move, so the pointer stays valid while other windows are added or removed.
WindowData* WindowTable::Find(HWND hwnd) {
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

void WindowTable::Raise(HWND hwnd, bool topmost) {
  WindowData* w = Find(hwnd);
  if (!w || w->parent != kNoWindow) return;
  std::erase(zOrder_, hwnd);
  w->exStyle = topmost ? (w->exStyle | WS_EX_TOPMOST) : (w->exStyle & ~WS_EX_TOPMOST);
  Insert(hwnd, topmost ? zOrder_.size() : TopmostBandStart());
}

void WindowTable::Lower(HWND hwnd) {
  WindowData* w = Find(hwnd);
  if (!w || w->parent != kNoWindow) return;
  std::erase(zOrder_, hwnd);
  w->exStyle &= ~WS_EX_TOPMOST;
  Insert(hwnd, 0);
}

void WindowTable::PlaceBelow(HWND hwnd, HWND above) {
  WindowData* w = Find(hwnd);
  const WindowData* a = Find(above);
  if (!w || !a || hwnd == above || w->parent != kNoWindow || a->parent != kNoWindow) return;
  std::erase(zOrder_, hwnd);
  w->exStyle = (w->exStyle & ~WS_EX_TOPMOST) | (a->exStyle & WS_EX_TOPMOST);
  // Looked up after the erase, which shifts indices: placing A below C in [A, B, C] leaves [B, C],
  // finds C at 1 and gives [B, A, C].
  const auto at = std::find(zOrder_.begin(), zOrder_.end(), above);
  Insert(hwnd, static_cast<std::size_t>(at - zOrder_.begin()));
}

void WindowTable::Insert(HWND hwnd, std::size_t index) {
  zOrder_.insert(zOrder_.begin() + static_cast<std::ptrdiff_t>(index), hwnd);
}

std::size_t WindowTable::TopmostBandStart() const {
  std::size_t i = 0;
  while (i < zOrder_.size() && (windows_.at(zOrder_[i]).exStyle & WS_EX_TOPMOST) == 0) ++i;
  return i;
}

// lastHandle_ is not reset, so old handles are not given out again.
void WindowTable::Clear() {
  windows_.clear();
  zOrder_.clear();
}

}  // namespace desktop
