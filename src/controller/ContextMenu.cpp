/*
 * Tracks the popup's menus and turns the identifier chosen into a call of its handler. The context
 * menu is built from facts gathered at that moment, the Send To menu from the site descriptions
 * alone; both go through Track, which passes the choice to RunMenuCommand and its range table.
 * Some handlers act at once, while hiding the popup and changing the skin are posted to the
 * control window, since Track still holds the popup when a handler runs.
 */
#include "controller/ContextMenu.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "controller/Actions.h"
#include "controller/ControllerState.h"
#include "controller/DisplayTrack.h"
#include "controller/Holders.h"
#include "platform/desktop/Menu.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Shell.h"
#include "platform/desktop/System.h"
#include "plugin/PluginState.h"
#include "popup/CPopup.h"
#include "popup/ContextMenu.h"
#include "popup/ImageExport.h"
#include "popup/PopupProperties.h"
#include "publishing/FtpSites.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SkinChoice.h"
#include "skins/CSkinConfig.h"

namespace tb {
namespace {

using desktop::UINT;

// Asks the control window for something once the menu code has returned.
void PostToControl(UINT message, std::intptr_t wParam = 0) {
  desktop::PostMessage(Plugin().controlWindow, message, static_cast<desktop::WPARAM>(wParam));
}

void PostHide() { PostToControl(desktop::UM_HIDE_POPUP); }

void OpenFile(const std::string& path) {
  if (!path.empty()) desktop::ShellOpen("open", path);
}

void Rate(UINT command) {
  // The offset from kCommandNoRating is the rating itself: that identifier writes 0, the next one
  // 1.
  SetRating(TrackSelector::kCurrent, static_cast<std::int32_t>(command - kCommandNoRating));
  if (TheSettings().HideOnRating) PostHide();
}

void SaveAsCommand(UINT) {
  const auto popup = GetPopup();
  if (popup->Hwnd() != desktop::kNoWindow) SaveAs(*popup);
}

void ClipboardCommand(UINT) { CopyToClipboard(*GetPopup()); }

void EditSettings(UINT) { OpenFile(SettingsFileToEdit()); }

void Sound(UINT) { SwitchSound(); }

void About(UINT) { OpenAboutBox(); }

void SnapBack(UINT) { SnapToOrigin(); }

void Hide(UINT) { PostHide(); }

void Publish(UINT command) {
  // Sites count from 0 here, so the first site's identifier gives 0, matching the site - 1 that
  // DisplayTrack passes for AutoFTP.
  PublishToSite(static_cast<int>(command - kCommandFirstSite), HeldPopupObjects());
  PostHide();
}

void SkinDebug(UINT) {
  const auto config = GetConfig();
  // The flag changes even when RefreshPopup then does nothing, as it does with a hidden popup or
  // no current track.
  config->SetDebug(!config->Debug);
  RefreshPopup();
}

void EditSkin(UINT) { OpenFile(SkinFilePath()); }

// The -1 travels through an unsigned WPARAM, so the receiver has to convert it back to a signed
// value to see that it is negative.
void RandomSkin(UINT) { PostToControl(desktop::UM_SELECT_SKIN, -1); }

// Posts a zero-based index into the list CurrentFacts stored when the menu was built.
void ChooseSkin(UINT command) { PostToControl(desktop::UM_SELECT_SKIN, command - kCommandFirstSkin); }

// Both ends are inclusive. The handler receives the raw identifier and subtracts the start of its
// range itself where it needs an offset.
struct CommandRange {
  UINT first;
  UINT last;
  void (*run)(UINT command);
};

// Every command, by its identifier range; identifiers between the ranges
// (the sites past the hundredth among them) do nothing.
constexpr CommandRange kCommands[] = {
    {kCommandNoRating, kCommandRatingLast, Rate},
    {kCommandSaveAs, kCommandSaveAs, SaveAsCommand},
    {kCommandClipboard, kCommandClipboard, ClipboardCommand},
    {kCommandEditSettings, kCommandEditSettings, EditSettings},
    {kCommandSound, kCommandSound, Sound},
    {kCommandAbout, kCommandAbout, About},
    {kCommandSnapToOrigin, kCommandSnapToOrigin, SnapBack},
    {kCommandHide, kCommandHide, Hide},
    {kCommandFirstSite, kCommandLastSite, Publish},
    {kCommandSkinDebug, kCommandSkinDebug, SkinDebug},
    {kCommandEditSkin, kCommandEditSkin, EditSkin},
    {kCommandRandomSkin, kCommandRandomSkin, RandomSkin},
    {kCommandFirstSkin, std::numeric_limits<UINT>::max(), ChooseSkin},
};

ContextMenuFacts CurrentFacts() {
  ContextMenuFacts facts;
  EnumerateSkins(facts.skins);
  // Keeps the very list the menu shows, so that an index posted later means the skin the user saw,
  // even if the skins on disk have changed since.
  SkinsMenuList() = facts.skins;
  const Settings& s = TheSettings();
  facts.currentSkin = s.Skin;
  facts.randomSkin = s.Random;
  facts.soundEnabled = s.EnableSound;
  facts.skinDebug = GetConfig()->Debug;
  facts.moved = ControllerState::Instance().moved;
  facts.sites = SiteDescriptions();
  return facts;
}

// Tracks the menu at the cursor for the popup and runs the choice.
void Track(const desktop::Menu& menu, PopupMenuKind kind) {
  // This shared copy keeps the popup object alive while the menu is tracked and the command runs,
  // even if its holder is released meanwhile.
  const auto popup = GetPopup();
  if (popup->Hwnd() == desktop::kNoWindow) return;
  UINT chosen = 0;
  {
    // The guard must end before RunMenuCommand: a command such as About runs a modal box, and
    // popup events would stay ignored until it closed.
    const MenuOpenGuard open;
    popup->PublishMenu(kind);
    chosen = desktop::TrackPopupMenu(menu, desktop::TPM_LEFTALIGN | desktop::TPM_RIGHTBUTTON | desktop::TPM_RETURNCMD,
                                     desktop::GetCursorPos(), popup->Hwnd());
  }
  RunMenuCommand(chosen);
}

}  // namespace

void ShowContextMenu() { Track(BuildContextMenu(CurrentFacts()), PopupMenuKind::Context); }

void ShowSendToMenu() { Track(BuildSendToMenu(SiteDescriptions()), PopupMenuKind::SendTo); }

void RunMenuCommand(UINT command) {
  for (const CommandRange& range : kCommands) {
    if (command >= range.first && command <= range.last) {
      range.run(command);
      return;
    }
  }
}

}  // namespace tb
