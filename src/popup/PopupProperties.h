#pragma once

#include "platform/desktop/Window.h"
#include "platform/gfx/Rect.h"
#include "popup/PopupTypes.h"

// The window properties through which the popup publishes its showing to
// anyone watching the desktop (the headless host writes its events from
// them). The popup sets every other property first and the state last, so
// an observer that reacts to the state's Property event reads a consistent
// set with desktop::GetProp:
// - state: PopupState (0 Hidden, 1 Hiding, 2 Showing, 3 Shown);
// - left, top, right, bottom: the full window rectangle of the showing;
// - animation: RevealAnimation (0 Blend, 1 FromTop, 2 FromBottom,
//   3 FromLeft, 4 FromRight);
// - anchor: PaintAnchor (0 to 3);
// - opacity: the opacity of the showing, 0 to 255 (255 for a blend).
// The popup's window has the title "Tune Beacon". ReadPublishedPopup reads
// the whole set.
// - dragged: set (to 1) each time the user has dragged the popup, after the
//   rectangle has been published with its new place.
// - action: set to the action code each time a button of the popup is about
//   to perform its action (skins/ActionNames.h names the codes), after
//   action hides: 1 when the popup hides afterwards, else 0.
// - menu: the PopupMenuKind of the menu the plug-in is about to track on
//   behalf of the popup, set before the menu shows.

namespace tb {

inline constexpr const char* kPopupStateProperty = "TuneBeacon.State";
inline constexpr const char* kPopupLeftProperty = "TuneBeacon.Left";
inline constexpr const char* kPopupTopProperty = "TuneBeacon.Top";
inline constexpr const char* kPopupRightProperty = "TuneBeacon.Right";
inline constexpr const char* kPopupBottomProperty = "TuneBeacon.Bottom";
inline constexpr const char* kPopupAnimationProperty = "TuneBeacon.Animation";
inline constexpr const char* kPopupAnchorProperty = "TuneBeacon.Anchor";
inline constexpr const char* kPopupOpacityProperty = "TuneBeacon.Opacity";
inline constexpr const char* kPopupDraggedProperty = "TuneBeacon.Dragged";
inline constexpr const char* kPopupActionProperty = "TuneBeacon.Action";
inline constexpr const char* kPopupActionHidesProperty = "TuneBeacon.ActionHides";
inline constexpr const char* kPopupMenuProperty = "TuneBeacon.Menu";

// The menus the plug-in tracks for its popup.
enum class PopupMenuKind { Playlist = 1, Context = 2, SendTo = 3 };

inline const char* PopupMenuKindName(desktop::LPARAM kind) {
  switch (kind) {
    case static_cast<desktop::LPARAM>(PopupMenuKind::Playlist):
      return "playlist";
    case static_cast<desktop::LPARAM>(PopupMenuKind::Context):
      return "context";
    case static_cast<desktop::LPARAM>(PopupMenuKind::SendTo):
      return "sendto";
    default:
      return "other";
  }
}

// What the popup last published about its showing.
struct PublishedPopup {
  PopupState state = PopupState::Hidden;
  gfx::Rect rect;
  RevealAnimation animation = RevealAnimation::Blend;
  PaintAnchor anchor = PaintAnchor::ForBottom;
  int opacity = 255;
};

inline PublishedPopup ReadPublishedPopup(desktop::HWND popup) {
  const auto read = [popup](const char* name) { return static_cast<int>(desktop::GetProp(popup, name)); };
  PublishedPopup published;
  published.state = static_cast<PopupState>(read(kPopupStateProperty));
  published.rect = {read(kPopupLeftProperty), read(kPopupTopProperty), read(kPopupRightProperty),
                    read(kPopupBottomProperty)};
  published.animation = static_cast<RevealAnimation>(read(kPopupAnimationProperty));
  published.anchor = static_cast<PaintAnchor>(read(kPopupAnchorProperty));
  published.opacity = read(kPopupOpacityProperty);
  return published;
}

}  // namespace tb
