#pragma once

#include "platform/desktop/Types.h"

// The popup's context menu and Send To menu tracked, and the one command
// executor both run.
namespace tb {

// The context menu (right button) at the cursor, owned by the popup
// window, built fresh: the skins as EnumerateSkins finds them now (they
// become the list a skin choice picks from), the FTP sites, the settings
// and the skin's Debug flag. Tracked with the menu-open flag set; the
// command chosen (or none) runs once the menu has closed.
void ShowContextMenu();

// The Send To menu (a hot spot's "popup.sendto") the same way.
void ShowSendToMenu();

// Runs a command of the menus (popup/ContextMenu.h): identifiers of no
// command, 0 included, do nothing. Hiding the popup and choosing a skin
// are posted to the control window (UM_HIDE_POPUP, UM_SELECT_SKIN with -1
// for "Random"), so they run after the menu code has returned.
void RunMenuCommand(desktop::UINT command);

}  // namespace tb
