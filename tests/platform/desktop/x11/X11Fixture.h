#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/x11/X11Backend.h"
#include "platform/gfx/Bitmap.h"
#include "support/XServer.h"

struct _XDisplay;

// A private Xvfb with the desktop's X11 backend installed on it, and a
// second client on the same display: the test's own hands and eyes (docks,
// grabs, XTest input, reading properties).
class X11Desktop : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the desktop's loop in real time until done() holds, for at most
  // five seconds; whether it held.
  bool RunUntil(const std::function<bool()>& done);

  // The root's pixels (XGetImage) once the server has done every request
  // of the backend.
  gfx::Bitmap Screenshot();

  // Returns once the server has done every request of the backend.
  void Sync();

  // Paints the root window in the colour the simulated composition puts
  // behind every window.
  void PaintRootAsBackdrop();

  testsupport::XServer server_;
  desktop::x11::X11Backend* backend_ = nullptr;
  _XDisplay* peer_ = nullptr;
};
