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
  const tb::PublishedPopup published = tb::ReadPublishedPopup(popup);
  hidden_ = published.state == tb::PopupState::Hidden;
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
