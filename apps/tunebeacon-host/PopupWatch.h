#pragma once

#include <cstdint>
#include <string>

#include "EventLog.h"
#include "platform/desktop/WindowEvent.h"

// Watches the simulated desktop for the plug-in's popup: each state change
// it publishes on its window becomes a popup event, and with a frames folder
// the screen is composed and written as a PNG at each state change and at
// the middle of each show animation (each followed by a frame event).
namespace tbhost {

class PopupWatch {
 public:
  // framesDir empty: no frames. The log outlives the watch.
  PopupWatch(EventLog& events, std::string framesDir) : events_(events), framesDir_(std::move(framesDir)) {}

  // The desktop's window observer.
  void OnWindowEvent(const desktop::WindowEvent& event);

  // Whether no popup is on the way in, shown or on the way out.
  bool Hidden() const { return hidden_; }
  int FramesWritten() const { return frames_; }

 private:
  void WritePopup(desktop::HWND popup);
  void WriteFrame();

  EventLog& events_;
  std::string framesDir_;
  bool hidden_ = true;
  int frames_ = 0;
};

}  // namespace tbhost
