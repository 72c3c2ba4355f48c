#pragma once

#include <string>
#include <vector>

#include "platform/desktop/Menu.h"
#include "platform/desktop/Types.h"

// The popup's context menu and its smaller Send To menu: their items and
// command identifiers. The menus are built fresh for each showing from what
// holds at that moment; the controller tracks them and runs the command.
namespace tb {

// Command identifiers. A range's last identifier is included.
inline constexpr desktop::UINT kCommandNoRating = 1;
inline constexpr desktop::UINT kCommandRatingLast = 6;  // "&5"
inline constexpr desktop::UINT kCommandSaveAs = 100;
inline constexpr desktop::UINT kCommandClipboard = 101;
inline constexpr desktop::UINT kCommandEditSettings = 995;
inline constexpr desktop::UINT kCommandSound = 996;
inline constexpr desktop::UINT kCommandAbout = 997;
inline constexpr desktop::UINT kCommandSnapToOrigin = 998;
inline constexpr desktop::UINT kCommandHide = 999;
inline constexpr desktop::UINT kCommandFirstSite = 1000;
inline constexpr desktop::UINT kCommandLastSite = 1099;
inline constexpr desktop::UINT kCommandSkinDebug = 2001;
inline constexpr desktop::UINT kCommandEditSkin = 2002;
inline constexpr desktop::UINT kCommandRandomSkin = 2010;
inline constexpr desktop::UINT kCommandFirstSkin = 2011;

// What the menus show.
struct ContextMenuFacts {
  // The installed skins in the order the file system lists them.
  std::vector<std::string> skins;
  // The current skin's name, checked in the list without regard to case.
  std::string currentSkin;
  bool randomSkin = false;
  // The current skin's Debug flag: checks both "&Edit INI" and "Enable
  // &Debugging" of the Skins submenu.
  bool skinDebug = false;
  bool soundEnabled = false;
  // The user has dragged the popup away from its place: "Sna&p To Origin"
  // can be chosen.
  bool moved = false;
  // The FTP sites' names in the order of the site list. Each is listed;
  // only the first hundred have a command that does something.
  std::vector<std::string> sites;
};

// The whole context menu: "&Rate Track", "&Skins", "&Send To" and
// "&Options", separated.
desktop::Menu BuildContextMenu(const ContextMenuFacts& facts);

// "&File...", "&Clipboard", then, with any site, a separator and the sites.
desktop::Menu BuildSendToMenu(const std::vector<std::string>& sites);

}  // namespace tb
