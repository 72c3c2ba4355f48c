/*
 * Turns the popup's mouse messages and queries into actions on the skin object under the pointer.
 * OnPopupEvent finds the handler in a table by kind and message; the handler looks the object up
 * afresh and acts, or writes its answer into the event record. Hover flags in ControllerState
 * carry over from one move to the next, so that leaving a gauge causes one more render.
 */
#include "controller/PopupEvents.h"

#include <memory>

#include "controller/Actions.h"
#include "controller/ContextMenu.h"
#include "controller/ControllerState.h"
#include "controller/DisplayTrack.h"
#include "controller/Holders.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/Shell.h"
#include "platform/desktop/Window.h"
#include "popup/CPopup.h"
#include "settings/Settings.h"
#include "skins/CSkinConfig.h"
#include "skins/CSkinObjectHotSpot.h"
#include "skins/CSkinObjectRating.h"
#include "skins/CSkinObjectText.h"
#include "skins/PointerAnswers.h"
#include "skins/SkinGlobals.h"

namespace tb {
namespace {

// Returns null when nothing lies under the point, which the callers must allow for.
std::shared_ptr<CSkinObjectBase> ObjectAt(const PopupEvent& event) { return GetConfig()->ObjectAt({event.x, event.y}); }

// The hovered flag a gauge kind sets; null for the other kinds.
bool* HoveredFlag(SkinObjectType type) {
  ControllerState& state = ControllerState::Instance();
  switch (type) {
    case SkinObjectType::kRating:
      return &state.ratingHovered;
    case SkinObjectType::kVolume:
      return &state.volumeHovered;
    case SkinObjectType::kTrackPosition:
      return &state.positionHovered;
    default:
      return nullptr;
  }
}

void OnMouseMove(PopupEvent& event) {
  const auto object = ObjectAt(event);
  if (object && IsActiveKind(object->GetType())) {
    RefreshPopup();
    GetPopup()->RestartStayTimer();
    // Remembers that the pointer was on a gauge, so that a later move over bare background renders
    // again. Hot spots have no flag here.
    if (bool* hovered = HoveredFlag(object->GetType())) *hovered = true;
    return;
  }
  // Over an object that is not active the flags stay set; clearing them waits for a move with no
  // object underneath.
  if (!object) {
    ControllerState& state = ControllerState::Instance();
    // One flag per move, the rating's first.
    for (bool* hovered : {&state.ratingHovered, &state.volumeHovered, &state.positionHovered}) {
      // If the rating and volume flags are both set, the first move over bare background renders
      // and clears the rating's, and the second does the same for the volume's.
      if (*hovered) {
        RefreshPopup();
        *hovered = false;
        return;
      }
    }
  }
  // Reached over an inactive object, or over none once the three flags are clear.
  if (HoverPictureDrawn()) {
    RefreshPopup();
    SetHoverPictureDrawn(false);
  }
}

void OnLeftClick(PopupEvent& event) {
  // The shared pointer keeps the object alive through the handler, since RefreshPopup can reload
  // the skin while button is still needed.
  const auto object = ObjectAt(event);
  // No object counts as kGradientFill, a kind without a case of its own, so the click reaches the
  // default and hides the popup.
  switch (object ? object->GetType() : SkinObjectType::kGradientFill) {
    case SkinObjectType::kText: {
      const auto& text = static_cast<const CSkinObjectText&>(*object);
      if (!text.IsLink()) break;
      desktop::ShellOpen("open", text.LinkTarget());
      return;
    }
    case SkinObjectType::kHotSpot: {
      const auto& button = static_cast<const CSkinObjectHotSpot&>(*object);
      RefreshPopup();
      // The action's return value decides whether the popup closes; HidePopup is not reached
      // otherwise, because this case returns.
      if (PerformAction(button.ActionCode(), {event.x, event.y})) HidePopup();
      return;
    }
    case SkinObjectType::kRating: {
      const auto& rating = static_cast<const CSkinObjectRating&>(*object);
      const std::int32_t value = rating.IsGraphical() ? rating.ValueAt({event.x, event.y}) : -1;
      // -1 means that no rating was picked, as with a rating that is not graphical; nothing is
      // stored and the click hides the popup.
      if (value == -1) break;
      SetRating(rating.GetTrack(), value);
      // Leaves the switch to hide the popup; without the setting it stays up and its stay time
      // starts again.
      if (TheSettings().HideOnRating) break;
      GetPopup()->RestartStayTimer();
      return;
    }
    case SkinObjectType::kVolume:
    case SkinObjectType::kTrackPosition:
      // The gauge took its value while the button was held.
      return;
    default:
      break;
  }
  HidePopup();
}

void OnLeave(PopupEvent&) {
  RefreshPopup();
  ControllerState::Instance().ratingHovered = false;
}

void OnMiddleClick(PopupEvent&) { ShowPlaylistMenu(); }

void OnRightClick(PopupEvent&) { ShowContextMenu(); }

void AnswerCursorQuery(PopupEvent& event) { event.result = HandCursorOver(ObjectAt(event).get()) ? 1 : 0; }

void AnswerPressQuery(PopupEvent& event) {
  if (PressMayDrag(ObjectAt(event).get())) {
    event.result = 1;
    return;
  }
  // The pressed look shows at once.
  RefreshPopup();
  event.result = 0;
}

void AnswerTooltipQuery(PopupEvent& event) {
  // Cleared first, so that a point without an object answers with empty text and not with what the
  // record held before.
  event.text.clear();
  if (const auto object = ObjectAt(event)) object->GetToolTip(event.text);
}

void OnDragFinished(PopupEvent&) {
  const auto popup = GetPopup();
  // A popup hidden before the drag ended leaves the saved place and the moved flag as they were.
  if (!popup->IsVisible()) return;
  ControllerState& state = ControllerState::Instance();
  state.moved = true;
  const gfx::Rect r = desktop::GetWindowRect(popup->Hwnd());
  state.savedPosition = {r.left, r.top};
}

struct EventEntry {
  PopupEventKind kind;
  // For MouseMessage: the message; 0 for the other kinds.
  std::uint32_t message;
  void (*handle)(PopupEvent&);
};

// Kinds and messages without an entry (hover, wheel) do nothing.
constexpr EventEntry kEvents[] = {
    {PopupEventKind::MouseMessage, desktop::WM_MOUSEMOVE, OnMouseMove},
    {PopupEventKind::MouseMessage, desktop::WM_LBUTTONUP, OnLeftClick},
    {PopupEventKind::MouseMessage, desktop::WM_MBUTTONUP, OnMiddleClick},
    {PopupEventKind::MouseMessage, desktop::WM_RBUTTONUP, OnRightClick},
    {PopupEventKind::MouseMessage, desktop::WM_MOUSELEAVE, OnLeave},
    {PopupEventKind::CursorQuery, 0, AnswerCursorQuery},
    {PopupEventKind::DragFinished, 0, OnDragFinished},
    {PopupEventKind::PressQuery, 0, AnswerPressQuery},
    {PopupEventKind::TooltipQuery, 0, AnswerTooltipQuery},
};

}  // namespace

void OnPopupEvent(PopupEvent& event) {
  // Rows for the other kinds carry 0, so the event's own message field must not take part in their
  // lookup.
  const std::uint32_t message = event.kind == PopupEventKind::MouseMessage ? event.message : 0;
  for (const EventEntry& entry : kEvents) {
    if (entry.kind == event.kind && entry.message == message) {
      entry.handle(event);
      return;
    }
  }
}

}  // namespace tb
