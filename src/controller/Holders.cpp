/*
 * Creates the popup and the skin configuration on first request and keeps one shared pointer to
 * each in ControllerState. Both getters work on that slot by reference, so a release empties it
 * for everyone and the next plain call builds a new object.
 */
#include "controller/Holders.h"

#include <new>

#include "controller/ControllerState.h"
#include "plugin/PluginState.h"
#include "popup/CPopup.h"
#include "report/Report.h"
#include "settings/Settings.h"
#include "skins/CSkinConfig.h"

namespace tb {

std::shared_ptr<CPopup> GetPopup(bool release) {
  auto& holder = ControllerState::Instance().popup;
  if (release) {
    // Hide before the reset: another owner may still hold the popup, and dropping this reference
    // alone would then leave it on screen.
    if (holder) holder->HideAndRestoreFocus();
    holder.reset();
    return holder;
  }
  if (!holder) {
    try {
      holder = std::make_shared<CPopup>(TheSettings().EnableToolTips, TheSettings().Topmost);
    } catch (const std::bad_alloc&) {
      FatalError("FATAL ERROR!!!!\n\nCould not allocate memory for the popup object!");
    }
    holder->Create(Plugin().controlWindow);
  }
  return holder;
}

std::shared_ptr<CSkinConfig> GetConfig(bool release) {
  auto& holder = ControllerState::Instance().config;
  if (release) {
    holder.reset();
    return holder;
  }
  if (!holder) {
    try {
      holder = std::make_shared<CSkinConfig>();
    } catch (const std::bad_alloc&) {
      FatalError("FATAL ERROR!!!!\n\nCould not allocate memory for the config object!");
    }
  }
  return holder;
}

void ReleaseObjects() {
  GetPopup(true);
  GetConfig(true);
}

PopupObjects HeldPopupObjects() {
  // The lambdas postpone creation until a publish calls them.
  return {[] { return GetPopup(); }, [] { return GetConfig(); }};
}

}  // namespace tb
