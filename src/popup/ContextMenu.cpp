/*
 * Turns a ContextMenuFacts snapshot into nested desktop::Menu values. BuildContextMenu puts four
 * submenus together, one of them from BuildSendToMenu, which also serves as a menu of its own.
 * Entries of a list get the first identifier of their range plus their index, so a chosen command
 * leads back to its entry by subtraction. Nothing is kept between calls.
 */
#include "popup/ContextMenu.h"

#include <utility>

#include "platform/text/AsciiCase.h"

namespace tb {
namespace {

using desktop::MF_CHECKED;
using desktop::MF_GRAYED;
using desktop::MF_STRING;
using desktop::UINT;

// MF_STRING is zero on Windows, so either result is a complete flag word and a checked item needs
// no MF_STRING beside it.
UINT Checked(bool on) { return on ? MF_CHECKED : MF_STRING; }

desktop::Menu RateMenu() {
  desktop::Menu menu;
  // The identifier carries the rating: kCommandNoRating is 1, so "&3" gets 4, and subtracting
  // kCommandNoRating gives back 3, or 0 for "No Rating".
  for (UINT stars = 1; stars <= 5; ++stars) menu.Append(MF_STRING, kCommandNoRating + stars, "&" + std::to_string(stars));
  menu.AppendSeparator();
  menu.Append(MF_STRING, kCommandNoRating, "No Rating");
  return menu;
}

desktop::Menu SkinsMenu(const ContextMenuFacts& facts) {
  desktop::Menu menu;
  // With no skins the random, edit and debugging items are left out as well, not just the list.
  if (facts.skins.empty()) return menu;
  menu.Append(Checked(facts.randomSkin), kCommandRandomSkin, "Random");
  menu.AppendSeparator();
  for (std::size_t i = 0; i < facts.skins.size(); ++i) {
    const bool current = text::EqualsNoCase(facts.skins[i], facts.currentSkin);
    // The third skin (i = 2) gets 2013. The index counts in facts.skins, so whoever handles the
    // command must look it up in a list of the same order.
    menu.Append(Checked(current), kCommandFirstSkin + static_cast<UINT>(i), facts.skins[i]);
  }
  menu.AppendSeparator();
  menu.Append(Checked(facts.skinDebug), kCommandEditSkin, "&Edit INI");
  menu.Append(Checked(facts.skinDebug), kCommandSkinDebug, "Enable &Debugging");
  return menu;
}

desktop::Menu OptionsMenu(const ContextMenuFacts& facts) {
  desktop::Menu menu;
  menu.Append(MF_STRING, kCommandEditSettings, "&Edit INI");
  menu.Append(Checked(facts.soundEnabled), kCommandSound, "Enable &Sound");
  menu.Append(MF_STRING, kCommandHide, "&Hide Window");
  menu.Append(facts.moved ? MF_STRING : MF_GRAYED, kCommandSnapToOrigin, "Sna&p To Origin");
  menu.AppendSeparator();
  menu.Append(MF_STRING, kCommandAbout, "&About...");
  return menu;
}

}  // namespace

desktop::Menu BuildSendToMenu(const std::vector<std::string>& sites) {
  desktop::Menu menu;
  menu.Append(MF_STRING, kCommandSaveAs, "&File...");
  menu.Append(MF_STRING, kCommandClipboard, "&Clipboard");
  // Returning before the separator keeps it from being the last item.
  if (sites.empty()) return menu;
  menu.AppendSeparator();
  for (std::size_t i = 0; i < sites.size(); ++i) {
    menu.Append(MF_STRING, kCommandFirstSite + static_cast<UINT>(i), sites[i]);
  }
  return menu;
}

desktop::Menu BuildContextMenu(const ContextMenuFacts& facts) {
  desktop::Menu menu;
  menu.AppendSubMenu(RateMenu(), "&Rate Track");
  menu.AppendSeparator();
  menu.AppendSubMenu(SkinsMenu(facts), "&Skins");
  menu.AppendSeparator();
  menu.AppendSubMenu(BuildSendToMenu(facts.sites), "&Send To");
  menu.AppendSeparator();
  menu.AppendSubMenu(OptionsMenu(facts), "&Options");
  return menu;
}

}  // namespace tb
