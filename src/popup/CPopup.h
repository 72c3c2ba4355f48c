#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/Types.h"
#include "platform/gfx/Colour.h"
#include "platform/gfx/Region.h"
#include "picture/CMyPicture.h"
#include "popup/PopupEvent.h"
#include "popup/PopupProperties.h"
#include "popup/PopupPlacement.h"
#include "popup/PopupTypes.h"

namespace tb {

// The popup: a borderless pop-up window whose client area is exactly the
// rendered skin picture, optionally cut to a shape, that comes in with a
// fade or a slide next to the taskbar, stays for a while and goes the same
// way. It never takes the focus. There is one at a time, held by the
// controller through a shared pointer; the window lives as long as the
// object.
//
// One showing, as the controller drives it:
//   SetImage(picture, shape or none, transparent colour);
//   SetTimeToShow / SetTimeToStay / SetTimeToHide / SetTimeAdjustRate /
//   SetBlend / SetTransparency, copied from the skin;
//   SetOrigin(point) or SetPosition(text);
//   (the skin's sound, when enabled and the popup is not visible yet);
//   Place(), which moves the hidden window into place and posts UM_RUN_SHOW
//   to itself, so the show animation runs when the message loop delivers it
//   (a popup already shown only moves and redraws); then the stay timer
//   hides it, or HideAndRestoreFocus does.
//
// Each state change is published as window properties (PopupProperties.h)
// and is readable from State() and the accessors below.
//
// Mouse input: the popup drags itself (a left press the controller allows,
// followed by a move within the drag rectangle) and sets the hand cursor
// where the controller says so; every other mouse event goes to the notify
// window as a PopupEvent (PopupEvent.h). It asks for hover and leave
// notices while the pointer is over it: a leave is passed on (so the
// controller can draw the resting look once) and gives the foreground back
// to the window that had it before a click on the popup took it. The stay
// timer does not run while the left button is held on the popup or while
// one of the controller's menus is open from a right or middle click; it
// starts again with the full TimeToStay afterwards.
class CPopup {
 public:
  // The stay timer's id on the popup's window.
  static constexpr std::uintptr_t kStayTimer = 1;
  static constexpr const char* kClassName = "TuneBeaconPopup";
  static constexpr const char* kTitle = "Tune Beacon";

  // The controller passes the "EnableToolTips" and "Topmost" settings. A
  // top-most popup is stacked above every other window at each position
  // change; otherwise it keeps its place in the z-order.
  CPopup(bool tooltipsEnabled, bool topmost);
  ~CPopup();
  CPopup(const CPopup&) = delete;
  CPopup& operator=(const CPopup&) = delete;

  // Stores the notify window (the receiver of the popup's events) and makes
  // the hidden, zero-sized window. Returns whether the window exists.
  bool Create(desktop::HWND notifyWindow);

  // The picture becomes a copy of image, whose size is the popup's size.
  // With a shape the window is cut to it (the desktop owns it from then on,
  // and no redraw is asked); without one, a shape set before goes with a
  // redraw. With no shape before or after nothing is drawn here: the caller
  // redraws next (Place redraws a shown popup, RefreshPopup at once), so a
  // refresh paints once. The picture's bitmap is shared, not copied.
  void SetImage(const CMyPicture& image, std::optional<gfx::Region> shape, gfx::Colour transparentColour);

  void SetTimeToShow(int milliseconds) { timeToShow_ = milliseconds; }
  void SetTimeToStay(int milliseconds) { timeToStay_ = milliseconds; }
  void SetTimeToHide(int milliseconds) { timeToHide_ = milliseconds; }
  void SetTimeAdjustRate(float rate) { timeAdjustRate_ = rate; }
  void SetBlend(bool blend) { blend_ = blend; }
  void SetTransparency(std::uint8_t opacity) { transparency_ = opacity; }

  // An explicit top-left (where the user dragged the popup) that overrides
  // the position text.
  void SetOrigin(gfx::Point origin);
  // The placement text: a corner name, "x,y", or anything else for the
  // corner next to the taskbar. Clears the origin.
  void SetPosition(std::string_view text);

  // Works out the showing's rectangle, anchor and animation from the taskbar
  // and the position, then shows: a shown popup moves there and redraws at
  // once, restarting its stay time; otherwise the hidden window is put there
  // and UM_RUN_SHOW is posted. A shaped popup always fades, fully opaque.
  void Place();

  // Saves the picture: as PNG with the transparent colour when a shape is
  // in force, otherwise as JPEG, whatever the path's extension; a PNG is
  // compressed as asked. The file is replaced whole or not at all. Returns
  // whether it was written; the callers decide what a failure says.
  bool SaveImage(const std::string& path,
                 imaging::PngCompression compression = imaging::PngCompression::kSmall) const;

  // Starts the stay time anew (the pointer is over an active part).
  void RestartStayTimer();
  // The controller's way of closing the popup: stops the stay timer and
  // runs the hide animation when the window is visible, then gives the
  // foreground back to the window remembered when the pointer came over the
  // popup, when the popup has it (a click took it).
  void HideAndRestoreFocus();
  // Forgets that window, so that the foreground stays where an action puts
  // it (the host's window brought up).
  void ForgetForegroundWindow() { rememberedForeground_ = desktop::kNoWindow; }

  // Tells whoever watches the desktop (PopupProperties.h) that a button of
  // the popup performs the action with the code, and whether the popup hides
  // afterwards; and which menu is about to be tracked for the popup.
  void PublishAction(std::int32_t code, bool hides) const;
  void PublishMenu(PopupMenuKind kind) const;

  // The last client position a mouse move was seen at, shared by every
  // popup of the process ((-1, -1) at first): a move to the same point is
  // not passed on again. ResetLastMousePosition puts it back (tests).
  static gfx::Point LastMousePosition();
  static void ResetLastMousePosition();

  desktop::HWND Hwnd() const { return hwnd_; }
  bool IsVisible() const;
  bool PictureValid() const { return picture_.IsValid(); }
  const CMyPicture& Picture() const { return picture_; }
  bool TooltipsEnabled() const { return tooltipsEnabled_; }

  PopupState State() const { return state_; }
  // The full window rectangle of the current showing.
  gfx::Rect ShowingRect() const { return {left_, top_, right_, bottom_}; }
  RevealAnimation Animation() const { return revealAnimation_; }
  PaintAnchor Anchor() const { return paintAnchor_; }
  TaskbarEdge Edge() const { return taskbarEdge_; }
  std::uint32_t EdgeFlags() const { return taskbarEdgeFlags_; }
  bool Blend() const { return blend_; }
  std::uint8_t Transparency() const { return transparency_; }
  bool HasShape() const { return hasShape_; }
  bool Dragging() const { return dragging_; }

 private:
  struct Entry {
    desktop::UINT message;
    desktop::LRESULT (CPopup::*handle)(desktop::WPARAM, desktop::LPARAM);
  };
  // The messages the popup handles; the rest go to the default procedure.
  static const Entry kMessageTable[];

  desktop::LRESULT WindowProc(desktop::HWND hwnd, desktop::UINT message, desktop::WPARAM wParam,
                              desktop::LPARAM lParam);
  desktop::LRESULT OnCreate(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnPaint(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnEraseBackground(desktop::WPARAM surface, desktop::LPARAM);
  desktop::LRESULT OnPrint(desktop::WPARAM surface, desktop::LPARAM);
  desktop::LRESULT OnTimer(desktop::WPARAM id, desktop::LPARAM);
  desktop::LRESULT OnRunShow(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnMouseMove(desktop::WPARAM, desktop::LPARAM point);
  desktop::LRESULT OnLeftButtonDown(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnLeftButtonUp(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnRightButtonUp(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnMiddleButtonUp(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnMouseWheel(desktop::WPARAM keysAndDistance, desktop::LPARAM screenPoint);
  desktop::LRESULT OnSetCursor(desktop::WPARAM, desktop::LPARAM hitTestAndMessage);
  desktop::LRESULT OnMouseHover(desktop::WPARAM, desktop::LPARAM);
  desktop::LRESULT OnMouseLeave(desktop::WPARAM, desktop::LPARAM);

  // The screen cursor now, in client coordinates.
  gfx::Point CursorClientPosition() const;
  // Sends an event of the kind at the point to the notify window.
  std::int32_t Notify(PopupEventKind kind, gfx::Point point, desktop::UINT message = 0);
  // A right or middle button came up: the controller opens its menu inside
  // the send, with the stay timer stopped.
  void NotifyMenuClick(desktop::UINT message);
  // The pointer is over the popup: ask for its leave and remember who has
  // the foreground.
  void NotePointerInside();
  void EndDrag();
  void StartStayTimerIfShown();

  // Copies the part of the picture the anchor selects, the size of the
  // window's current rectangle, to the target's top-left.
  void PaintInto(gfx::Bitmap* target) const;
  void Show();
  void Hide();
  // Runs a slide from nothing to the full rectangle, or back.
  void Slide(bool showing);
  // One step of a slide: the window at extent pixels of the full rectangle.
  void ApplySlide(double extent);
  // Re-stacks the window (insert-after, no move, no size, no activation).
  void ReassertZOrder();
  void StartStayTimer();
  // Sets the state and publishes it with the showing's facts.
  void Publish(PopupState state);

  std::uint32_t taskbarEdgeFlags_ = 0;
  TaskbarEdge taskbarEdge_ = TaskbarEdge::Bottom;
  int workAreaWidth_ = 0;
  int workAreaHeight_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  gfx::Rect workArea_;
  bool hasOrigin_ = false;
  std::string positionText_ = "SystemTray";
  gfx::Point origin_;
  PopupState state_ = PopupState::Hidden;
  desktop::HWND notifyWindow_ = desktop::kNoWindow;
  desktop::HCURSOR handCursor_ = desktop::kNoCursor;
  CMyPicture picture_;
  int timeToShow_ = 0;
  int timeToStay_ = 0;
  int timeToHide_ = 0;
  float timeAdjustRate_ = 1.0F;
  bool blend_ = false;
  std::uint8_t transparency_ = 255;
  int top_ = 0;
  int left_ = 0;
  int bottom_ = 0;
  int right_ = 0;
  PaintAnchor paintAnchor_ = PaintAnchor::ForBottom;
  RevealAnimation revealAnimation_ = RevealAnimation::FromBottom;
  bool hasShape_ = false;
  gfx::Colour transparentColour_ = gfx::NoColour;
  bool tooltipsEnabled_ = true;
  bool dragging_ = false;
  gfx::Point dragOrigin_;
  // The stay timer was stopped by a left press and waits for the release.
  bool stayHeld_ = false;
  // The pointer is over the popup and its leave was asked for.
  bool pointerInside_ = false;
  desktop::HWND rememberedForeground_ = desktop::kNoWindow;
  desktop::HWND insertAfter_;
  desktop::UINT extraFlags_;
  desktop::HWND hwnd_ = desktop::kNoWindow;
};

}  // namespace tb
