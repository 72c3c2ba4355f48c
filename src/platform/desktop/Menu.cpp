/*
 * Builds menu trees and turns a label path or an id into an item the user could choose. Each menu
 * keeps its items in order, and a submenu is moved in whole and held as a shared const Menu, so
 * copies of a menu share it. Both lookups recurse through submenus and use 0 for nothing found.
 * Showing the menu is left to the backend.
 */
#include "platform/desktop/Menu.h"

#include "platform/desktop/Desktop.h"
#include "platform/text/AsciiCase.h"

namespace desktop {
namespace {

// Strips blanks but not tabs. The result is a view into the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// An id of 0 is ruled out because 0 already means that nothing was chosen.
bool Choosable(const MenuItem& item) { return !item.separator && !item.greyed && !item.submenu && item.id != 0; }

}  // namespace

std::string PlainMenuLabel(std::string_view label) {
  std::string plain;
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&') {
      // A doubled mark keeps one and skips both, so "&Cut && Paste" reads "Cut & Paste"; a lone
      // mark at the end is dropped.
      if (i + 1 < label.size() && label[i + 1] == '&') plain += label[++i];
      continue;
    }
    plain += label[i];
  }
  return plain;
}

namespace {

void AppendText(const Menu& menu, const std::string& indent, std::string& text) {
  for (const MenuItem& item : menu.Items()) {
    text += indent;
    if (item.separator) {
      text += "---\n";
      continue;
    }
    if (item.submenu) {
      text += item.label + " >" + (item.greyed ? " [greyed]" : "") + "\n";
      AppendText(*item.submenu, indent + "  ", text);
      continue;
    }
    text += std::to_string(item.id) + " " + item.label + (item.checked ? " [checked]" : "") +
            (item.greyed ? " [greyed]" : "") + "\n";
  }
}

}  // namespace

std::string MenuText(const Menu& menu) {
  std::string text;
  AppendText(menu, "", text);
  return text;
}

void Menu::Append(UINT flags, UINT id, std::string label) {
  // The separator flag wins over the others; id and label are then ignored.
  if ((flags & MF_SEPARATOR) != 0) {
    AppendSeparator();
    return;
  }
  MenuItem item;
  item.id = id;
  item.label = std::move(label);
  item.checked = (flags & MF_CHECKED) != 0;
  item.greyed = (flags & MF_GRAYED) != 0;
  items_.push_back(std::move(item));
}

void Menu::AppendSeparator() {
  MenuItem item;
  item.separator = true;
  items_.push_back(std::move(item));
}

void Menu::AppendSubMenu(Menu submenu, std::string label) {
  MenuItem item;
  item.label = std::move(label);
  item.submenu = std::make_shared<const Menu>(std::move(submenu));
  items_.push_back(std::move(item));
}

MenuItem* Menu::Find(UINT id) {
  for (MenuItem& item : items_) {
    if (!item.separator && !item.submenu && item.id == id) return &item;
  }
  return nullptr;
}

bool Menu::Check(UINT id, bool checked) {
  MenuItem* item = Find(id);
  if (item) item->checked = checked;
  return item != nullptr;
}

bool Menu::Enable(UINT id, bool enabled) {
  MenuItem* item = Find(id);
  if (item) item->greyed = !enabled;
  return item != nullptr;
}

UINT Menu::IdForPath(std::string_view path) const {
  const auto separator = path.find('>');
  // Without a ">" the position is npos and substr takes the whole path. For "File > Open" the head
  // is "File", and " Open" is left for the submenu's own call, which trims it.
  const std::string_view head = Trimmed(path.substr(0, separator));
  for (const MenuItem& item : items_) {
    const std::string plain = PlainMenuLabel(item.label);
    if (item.separator || !text::EqualsNoCase(Trimmed(plain), head)) continue;
    if (separator == std::string_view::npos) {
      // A match that cannot be chosen does not end the search, as a later item may bear the same
      // label.
      if (Choosable(item)) return item.id;
    } else if (item.submenu && !item.greyed) {
      if (const UINT id = item.submenu->IdForPath(path.substr(separator + 1))) return id;
    }
  }
  return 0;
}

UINT Menu::IdIfChoosable(UINT id) const {
  for (const MenuItem& item : items_) {
    // A greyed submenu hides everything below it, though the same id elsewhere in the tree still
    // counts.
    if (item.submenu && !item.greyed && item.submenu->IdIfChoosable(id) != 0) return id;
    if (Choosable(item) && item.id == id) return id;
  }
  return 0;
}

UINT TrackPopupMenu(const Menu& menu, UINT, Point screen, HWND owner) {
  return Desktop::Instance().CurrentBackend().TrackMenu(menu, screen, owner);
}

}  // namespace desktop
