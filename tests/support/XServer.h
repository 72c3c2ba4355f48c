#pragma once

#include <string>
#include <vector>

// A private X server for the tests: Xvfb on a display it picks itself
// (-displayfd) with one 24-bit screen, reset-free (-noreset), no TCP;
// optionally the xcompmgr compositing manager on it. Both are stopped when
// the object goes.
namespace testsupport {

class XServer {
 public:
  explicit XServer(int width = 1920, int height = 1080);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // The display's name, ":N".
  const std::string& Display() const { return display_; }

  // Starts xcompmgr and waits until it owns the screen's compositing
  // selection (_NET_WM_CM_S0).
  void StartCompositor();
  // Stops the server now, as a server that goes away mid-run would.
  void Kill();

 private:
  std::string display_;
  int serverPid_ = -1;
  int compositorPid_ = -1;
};

// Runs the program (xdotool, xclip...) with an argument vector and the
// display as DISPLAY, stdout and stderr to /dev/null, and waits for it; its
// exit status, -1 when it did not exit. Throws when it cannot start.
int RunOnDisplay(const std::string& display, const std::vector<std::string>& command);

}  // namespace testsupport
