#include "platform/desktop/WindowTable.h"

#include <algorithm>

namespace desktop {

HWND WindowTable::Add(WindowData data) {
  const HWND hwnd{++lastHandle_};
  data.hwnd = hwnd;
  if (WindowData* parent = Find(data.parent)) {
    parent->children.push_back(hwnd);
  } else {
    data.parent = kNoWindow;
    zOrder_.push_back(hwnd);
  }
  windows_.emplace(hwnd, std::move(data));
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

WindowData* WindowTable::Find(HWND hwnd) {
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

void WindowTable::Clear() {
  windows_.clear();
  zOrder_.clear();
}

}  // namespace desktop
