#pragma once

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
// The popup's window has the title "Tune Beacon".
namespace tb {

inline constexpr const char* kPopupStateProperty = "TuneBeacon.State";
inline constexpr const char* kPopupLeftProperty = "TuneBeacon.Left";
inline constexpr const char* kPopupTopProperty = "TuneBeacon.Top";
inline constexpr const char* kPopupRightProperty = "TuneBeacon.Right";
inline constexpr const char* kPopupBottomProperty = "TuneBeacon.Bottom";
inline constexpr const char* kPopupAnimationProperty = "TuneBeacon.Animation";
inline constexpr const char* kPopupAnchorProperty = "TuneBeacon.Anchor";
inline constexpr const char* kPopupOpacityProperty = "TuneBeacon.Opacity";

}  // namespace tb
