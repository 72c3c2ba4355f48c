#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/Types.h"

// Pop-up menus: items with labels and ids, separators, submenus, check marks
// and greyed items, tracked at a point until the user chooses an item or
// closes the menu. The menu's contents and the rules for choosing live here;
// a backend only shows the menu and reports what the user picked.
namespace desktop {

// AppendMenu flags.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_SEPARATOR = 0x0800;

// TrackPopupMenu flags; the menu always returns the chosen id.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

class Menu;

struct MenuItem {
  // 0 for separators and submenus.
  UINT id = 0;
  // As written, "&" marking the mnemonic letter ("&&" a literal "&").
  std::string label;
  bool separator = false;
  bool checked = false;
  bool greyed = false;
  // The submenu the item opens; null for a plain item.
  std::shared_ptr<const Menu> submenu;
};

class Menu {
 public:
  void Append(UINT flags, UINT id, std::string label);
  void AppendSeparator();
  void AppendSubMenu(Menu submenu, std::string label);
  // Sets or clears the check mark or the greying of the item with the id,
  // in this menu or a submenu; false when there is none.
  bool Check(UINT id, bool checked);
  bool Enable(UINT id, bool enabled);

  const std::vector<MenuItem>& Items() const { return items_; }

  // The id an item chosen by its label path gives: labels from the top
  // menu down to the item, separated by ">", each compared with the label
  // as the user reads it (PlainMenuLabel), without blanks around it and
  // ignoring ASCII case. 0 when no such item exists or
  // it cannot be chosen (greyed, a separator or a submenu).
  UINT IdForPath(std::string_view path) const;
  // The id itself when an item that can be chosen has it, else 0.
  UINT IdIfChoosable(UINT id) const;

 private:
  MenuItem* Find(UINT id);

  std::vector<MenuItem> items_;
};

// A label as the user reads it: the mnemonic marks taken out.
std::string PlainMenuLabel(std::string_view label);

// The menu tree as text, one line per item, a submenu's items indented by
// two blanks below it: "ID LABEL" for an item (with " [checked]" and
// " [greyed]" as they apply), "---" for a separator, "LABEL >" for a submenu.
std::string MenuText(const Menu& menu);

// Shows the menu at the screen point on behalf of owner and runs its modal
// loop, in which messages and timers are still delivered, until the user
// chooses an item or closes the menu. The result is the chosen item's id; 0
// when nothing was chosen.
UINT TrackPopupMenu(const Menu& menu, UINT flags, Point screen, HWND owner);

}  // namespace desktop
