/*
 * Follows the popup through the properties it publishes on its window and turns them into events
 * and, with a frames folder, pictures of the screen. OnWindowEvent picks the writer by the
 * property that changed, and the writer reads the current values back from the window. WritePopup
 * also keeps hidden_, which decides whether OnInput takes a frame after a scripted command. A
 * failed frame stops later frames, but the other events go on.
 */
#include "PopupWatch.h"

#include <cstdio>

#include "platform/desktop/Appearance.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Compose.h"
#include "platform/desktop/Window.h"
#include "platform/files/AtomicFile.h"
#include "platform/imaging/Codec.h"
#include "popup/PopupProperties.h"
#include "popup/PopupTypes.h"
#include "skins/ActionNames.h"

namespace tbhost {
namespace {

// The popup on its way in: it published Showing before it began to move.
bool IsShowingPopup(desktop::HWND hwnd) {
  return desktop::GetProp(hwnd, tb::kPopupStateProperty) ==
         static_cast<desktop::LPARAM>(tb::PopupState::Showing);
}

}  // namespace

bool IsFrameName(std::string_view name) {
  constexpr std::string_view kPrefix = "frame-";
  constexpr std::string_view kSuffix = ".png";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  // The lengths cannot underflow: the prefix holds no dot, so it cannot overlap the suffix.
  // "frame-0012.png" leaves "0012" and is accepted; "frame-12.png" leaves two digits and is not.
  const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  return digits.size() >= 4 && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

void PopupWatch::OnWindowEvent(const desktop::WindowEvent& event) {
  using Kind = desktop::WindowEventKind;
  if (event.kind == Kind::Property && event.property == tb::kPopupStateProperty) {
    // Comes before the frame, so that the log shows the state change ahead of the picture taken
    // for it.
    WritePopup(event.hwnd);
    if (!framesDir_.empty()) WriteFrame();
  } else if (event.kind == Kind::Property && event.property == tb::kPopupDraggedProperty) {
    WriteDrag(event.hwnd);
  } else if (event.kind == Kind::Property && event.property == tb::kPopupActionProperty) {
    WriteAction(event.hwnd);
  } else if (event.kind == Kind::AnimationMidpoint && (event.animation & desktop::AW_HIDE) == 0 &&
             IsShowingPopup(event.hwnd) && !framesDir_.empty()) {
    // Reached only for an animation without AW_HIDE on a window that still publishes Showing, so
    // hiding animations and other windows give no midpoint frame.
    WriteFrame();
  }
}

void PopupWatch::WritePopup(desktop::HWND popup) {
  const tb::PublishedPopup published = tb::ReadPublishedPopup(popup);
  hidden_ = published.state == tb::PopupState::Hidden;
  // Counts each published state, Hidden included, so one popup that shows and hides adds more than
  // one.
  ++popups_;
  events_.Write(static_cast<std::int64_t>(desktop::Now()), "popup",
                {{"state", tb::PopupStateName(published.state)},
                 {"x", std::int64_t{published.rect.left}},
                 {"y", std::int64_t{published.rect.top}},
                 {"w", std::int64_t{published.rect.Width()}},
                 {"h", std::int64_t{published.rect.Height()}},
                 {"animation", tb::RevealAnimationName(published.animation)},
                 {"anchor", std::int64_t{static_cast<int>(published.anchor)}},
                 {"opacity", std::int64_t{published.opacity}}});
}

void PopupWatch::OnInput() {
  if (!hidden_ && !framesDir_.empty()) WriteFrame();
}

void PopupWatch::WriteDrag(desktop::HWND popup) {
  const tb::PublishedPopup published = tb::ReadPublishedPopup(popup);
  events_.Write(static_cast<std::int64_t>(desktop::Now()), "drag",
                {{"x", std::int64_t{published.rect.left}}, {"y", std::int64_t{published.rect.top}}});
}

void PopupWatch::WriteAction(desktop::HWND popup) {
  // The property holds the action as a number; both the number and its name are logged. Whether
  // the action hides the popup is read from a second property, which must therefore be set before
  // this one.
  const auto code = static_cast<std::int32_t>(desktop::GetProp(popup, tb::kPopupActionProperty));
  events_.Write(static_cast<std::int64_t>(desktop::Now()), "action",
                {{"name", tb::ActionName(code)},
                 {"code", std::int64_t{code}},
                 {"hide", std::int64_t{desktop::GetProp(popup, tb::kPopupActionHidesProperty)}}});
}

void PopupWatch::WriteFrame() {
  if (!failure_.empty()) return;
  char name[32];
  // The number is one more than the frames written so far, and the count grows only after a
  // successful write, so the names have no gaps. The four digits are a minimum: frame 10000 gets
  // five, which IsFrameName accepts too.
  std::snprintf(name, sizeof name, "frame-%04d.png", frames_ + 1);
  const std::string path = framesDir_ + "/" + name;
  // The screen is composed a row at a time as the encoder takes it, so a
  // frame costs a row of pixels instead of a picture of the whole screen.
  desktop::ScreenRows screen;
  const std::error_code error = imaging::WritePng(
      screen.Width(), screen.Height(), [&screen](int y) { return screen.Row(y); }, path,
      imaging::PngCompression::kFast);
  if (error) {
    failure_ = "frame not written: " + files::Describe(path, error);
    return;
  }
  ++frames_;
  events_.Write(static_cast<std::int64_t>(desktop::Now()), "frame", {{"file", path}});
}

}  // namespace tbhost
