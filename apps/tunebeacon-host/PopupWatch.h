#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "EventLog.h"
#include "platform/desktop/WindowEvent.h"

// Watches the simulated desktop for the plug-in's popup: each state change
// it publishes on its window becomes a popup event, and with a frames folder
// the screen is composed and written as a PNG at each state change and at
// the middle of each show animation (each followed by a frame event). Each
// frame is written under a temporary name and renamed, so a failed write
// leaves no partial picture; the first failure stops the frames and is kept
// for the run to end with (see Failure). The popup's other publications
// become events too: "drag" (x, y: the new top-left) when the user dragged
// it, "action" (name, code, hide) when one of its buttons acts.
namespace tbhost {

// Whether name is one of the frames' names: "frame-", four or more digits,
// ".png".
bool IsFrameName(std::string_view name);

class PopupWatch {
 public:
  // framesDir empty: no frames. The log outlives the watch.
  PopupWatch(EventLog& events, std::string framesDir) : events_(events), framesDir_(std::move(framesDir)) {}

  // The desktop's window observer.
  void OnWindowEvent(const desktop::WindowEvent& event);
  // A scripted command has run: with a frames folder, a frame of the screen
  // while the popup is on it.
  void OnInput();

  // Whether no popup is on the way in, shown or on the way out.
  bool Hidden() const { return hidden_; }
  // How many popup state changes were seen.
  int PopupsSeen() const { return popups_; }
  int FramesWritten() const { return frames_; }
  // "frame not written: <file>: <reason>" after a frame failed; empty while
  // every frame was written.
  const std::string& Failure() const { return failure_; }

 private:
  void WritePopup(desktop::HWND popup);
  void WriteDrag(desktop::HWND popup);
  void WriteAction(desktop::HWND popup);
  void WriteFrame();

  EventLog& events_;
  std::string framesDir_;
  bool hidden_ = true;
  int popups_ = 0;
  int frames_ = 0;
  std::string failure_;
};

}  // namespace tbhost
