/*
 * Connects two clients to the test's private server, the backend under test and a plain Xlib peer,
 * and supplies the waiting and screen helpers the tests share. The connections have separate
 * request queues, so a test syncs the one it wrote to before looking through the other.
 */
#include "X11Fixture.h"

#include "platform/desktop/Clock.h"
#include "platform/gfx/SysColour.h"

#include <X11/Xlib.h>

void X11Desktop::SetUp() {
  std::string error;
  backend_ = desktop::x11::X11Backend::Install(server_.Display(), error);
  ASSERT_NE(backend_, nullptr) << error;
  peer_ = XOpenDisplay(server_.Display().c_str());
  ASSERT_NE(peer_, nullptr);
  // A test may stop the server; this client then closes quietly as well.
  XSetIOErrorExitHandler(peer_, [](::Display*, void*) {}, nullptr);
}

void X11Desktop::TearDown() {
  // The backend goes first, then the peer; the server is a member and outlives both.
  desktop::Reset();
  if (peer_ != nullptr) XCloseDisplay(peer_);
}

bool X11Desktop::RunUntil(const std::function<bool()>& done) {
  const desktop::Millis limit = desktop::Now() + 5000;
  // The condition is tested before the time limit, so one that already holds succeeds without
  // running the loop.
  while (!done()) {
    if (desktop::Now() >= limit) return false;
    desktop::RunFor(5);
  }
  return true;
}

void X11Desktop::Sync() { XSync(backend_->GetConnection().Get(), False); }

gfx::Bitmap X11Desktop::Screenshot() { return backend_->Screenshot(); }

void X11Desktop::PaintRootAsBackdrop() {
  constexpr int kSysColourDesktop = 1;
  const std::uint32_t pixel = gfx::PixelFromColour(gfx::SysColour(kSysColourDesktop)) & 0xFFFFFF;
  const Window root = DefaultRootWindow(peer_);
  XSetWindowBackground(peer_, root, pixel);
  XClearWindow(peer_, root);
  XSync(peer_, False);
}
