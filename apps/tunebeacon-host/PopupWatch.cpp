#include "PopupWatch.h"

#include <cstdio>

#include "platform/desktop/Appearance.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Compose.h"
#include "platform/desktop/Window.h"
#include "platform/imaging/Codec.h"
#include "platform/imaging/Image.h"
#include "popup/PopupProperties.h"
#include "popup/PopupTypes.h"

namespace tbhost {
namespace {

// The names of the popup's published numbers, indexed by their values.
constexpr const char* kStateNames[] = {"Hidden", "Hiding", "Showing", "Shown"};
constexpr const char* kAnimationNames[] = {"Blend", "FromTop", "FromBottom", "FromLeft", "FromRight"};

template <size_t N>
const char* NameOf(const char* const (&names)[N], desktop::LPARAM value) {
  return value >= 0 && static_cast<size_t>(value) < N ? names[value] : "unknown";
}

// The popup on its way in: it published Showing before it began to move.
bool IsShowingPopup(desktop::HWND hwnd) {
  return desktop::GetProp(hwnd, tb::kPopupStateProperty) ==
         static_cast<desktop::LPARAM>(tb::PopupState::Showing);
}

}  // namespace

void PopupWatch::OnWindowEvent(const desktop::WindowEvent& event) {
  using Kind = desktop::WindowEventKind;
  if (event.kind == Kind::Property && event.property == tb::kPopupStateProperty) {
    WritePopup(event.hwnd);
    if (!framesDir_.empty()) WriteFrame();
  } else if (event.kind == Kind::AnimationMidpoint && (event.animation & desktop::AW_HIDE) == 0 &&
             IsShowingPopup(event.hwnd) && !framesDir_.empty()) {
    WriteFrame();
  }
}

void PopupWatch::WritePopup(desktop::HWND popup) {
  const auto prop = [popup](const char* name) { return desktop::GetProp(popup, name); };
  const desktop::LPARAM state = prop(tb::kPopupStateProperty);
  hidden_ = state == static_cast<desktop::LPARAM>(tb::PopupState::Hidden);
  const desktop::LPARAM left = prop(tb::kPopupLeftProperty);
  const desktop::LPARAM top = prop(tb::kPopupTopProperty);
  events_.Write(static_cast<std::int64_t>(desktop::Now()), "popup",
                {{"state", NameOf(kStateNames, state)},
                 {"x", std::int64_t{left}},
                 {"y", std::int64_t{top}},
                 {"w", std::int64_t{prop(tb::kPopupRightProperty) - left}},
                 {"h", std::int64_t{prop(tb::kPopupBottomProperty) - top}},
                 {"animation", NameOf(kAnimationNames, prop(tb::kPopupAnimationProperty))},
                 {"anchor", std::int64_t{prop(tb::kPopupAnchorProperty)}},
                 {"opacity", std::int64_t{prop(tb::kPopupOpacityProperty)}}});
}

void PopupWatch::WriteFrame() {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%04d.png", ++frames_);
  const std::string path = framesDir_ + "/" + name;
  imaging::Image image;
  if (!image.CreateFromBitmap(desktop::ComposeScreen()) ||
      !imaging::Save(image, path, imaging::ImageFormat::kPng)) {
    std::fprintf(stderr, "tunebeacon-host: frame not written: %s\n", path.c_str());
    return;
  }
  events_.Write(static_cast<std::int64_t>(desktop::Now()), "frame", {{"file", path}});
}

}  // namespace tbhost
