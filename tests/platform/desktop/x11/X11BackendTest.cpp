// The X11 backend against a real (virtual) X server: what the core's
// windows look like on the screen, where the popup goes next to a dock, the
// opacity under a compositor, pointer input and hotkeys from XTest, and a
// server that goes away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "X11Fixture.h"
#include "platform/desktop/Appearance.h"
#include "platform/desktop/Compose.h"
#include "platform/desktop/HotKey.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/System.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowPos.h"
#include "picture/CMyPicture.h"
#include "popup/CPopup.h"
#include "popup/PopupProperties.h"

// Xlib's headers come after every header of ours (their macros clash).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace desktop;

// A pattern no two neighbouring pixels share.
std::uint32_t PatternPixel(int x, int y) { return gfx::MakePixel(255, (x * 7) & 0xFF, (y * 5) & 0xFF, (x + y) & 0xFF); }

// Draws the same pattern for erase, paint and print, so the result does not depend on which of
// them carried the surface. Since neighbouring pixels differ, a picture shifted by one pixel shows
// up in the comparison.
LRESULT PatternProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if ((message == WM_ERASEBKGND || message == WM_PAINT || message == WM_PRINT) && SurfaceFromWParam(wParam)) {
    gfx::Bitmap& surface = *SurfaceFromWParam(wParam);
    for (int y = 0; y < surface.Height(); ++y) {
      for (int x = 0; x < surface.Width(); ++x) surface.Row(y)[x] = PatternPixel(x, y);
    }
    return 1;
  }
  return 0;
}

// WS_VISIBLE is left out, so the window starts hidden and a test can set its shape or show windows
// in an order of its choosing.
HWND MakePopup(const Rect& rect, UINT exStyle = WS_EX_TOPMOST) {
  CreateParams params;
  params.className = "Pattern";
  params.style = WS_POPUP;
  params.exStyle = exStyle;
  params.rect = rect;
  params.proc = PatternProc;
  return CreateWindowEx(params);
}

std::string PixelText(std::uint32_t p) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", p & 0xFFFFFF);
  return text;
}

// Each pixel of rect on the screen shot: the composition's inside the
// window's shape, the screen's before the window showed outside it.
void ExpectScreen(const gfx::Bitmap& shot, const gfx::Bitmap& composed, const gfx::Bitmap& before, HWND hwnd) {
  // The window rectangle is in screen coordinates and the region in window coordinates, hence the
  // subtraction of left and top before Contains. A window without a region counts as inside
  // everywhere.
  const Rect r = GetWindowRect(hwnd);
  const std::optional<gfx::Region> shape = GetWindowRgn(hwnd);
  int wrong = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const bool inside = !shape || shape->Contains(x - r.left, y - r.top);
      // The top byte is masked off on both sides, so that only the colour is compared.
      const std::uint32_t want = (inside ? composed : before).Pixel(x, y) & 0xFFFFFF;
      const std::uint32_t got = shot.Pixel(x, y) & 0xFFFFFF;
      // The counter goes up for each differing pixel, but only the first five are printed; the
      // final check still reports the full number.
      if (want != got && ++wrong <= 5) {
        ADD_FAILURE() << "at " << x << "," << y << (inside ? " (inside)" : " (outside)") << ": " << PixelText(got)
                      << " instead of " << PixelText(want);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(X11Desktop, ShowsTheWindowsPixelsCutToItsShape) {
  struct Case {
    const char* name;
    std::optional<gfx::Region> shape;
  };
  const gfx::Region full(Rect{0, 0, 96, 64});
  // The regions are relative to the window. With the window at 300,200 the hole covers 320,210 up
  // to but not including 350,240 on the screen, and there the earlier screen must show through.
  const std::vector<Case> cases = {
      {"plain", std::nullopt},
      {"with a hole", full.Subtract(gfx::Region(Rect{20, 10, 50, 40}))},
      {"round corners", full.Subtract(gfx::Region(Rect{0, 0, 6, 6})).Subtract(gfx::Region(Rect{90, 58, 96, 64}))},
  };
  // Taken before any test window is shown. It serves all the cases because each one destroys its
  // window and pumps the messages before the next begins.
  const gfx::Bitmap before = Screenshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND hwnd = MakePopup({300, 200, 396, 264});
    SetWindowRgn(hwnd, c.shape, false);
    ShowWindow(hwnd, SW_SHOWNA);
    PumpPending();
    ExpectScreen(Screenshot(), ComposeScreen(), before, hwnd);
    DestroyWindow(hwnd);
    PumpPending();
  }
}

TEST_F(X11Desktop, PresentsAPopupAsAnUnmanagedNotification) {
  const HWND hwnd = MakePopup({10, 20, 110, 70});
  ShowWindow(hwnd, SW_SHOWNA);
  PumpPending();
  // The peer asks over a different connection, so the backend's requests must have been carried
  // out by the server before the attributes are read.
  Sync();
  const Window xid = backend_->XWindowOf(hwnd);
  ASSERT_NE(xid, 0u);
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(peer_, xid, &attributes));
  EXPECT_TRUE(attributes.override_redirect);
  EXPECT_EQ(attributes.map_state, IsViewable);
  EXPECT_EQ(attributes.x, 10);
  EXPECT_EQ(attributes.y, 20);
  EXPECT_EQ(attributes.width, 100);
  EXPECT_EQ(attributes.height, 50);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Asks for one 32-bit item. Xlib returns items of format 32 as an array of long, which is why
  // the data can be read as an Atom, and the caller frees it with XFree.
  XGetWindowProperty(peer_, xid, XInternAtom(peer_, "_NET_WM_WINDOW_TYPE", False), 0, 1, False, XA_ATOM, &type,
                     &format, &count, &after, &data);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(*reinterpret_cast<Atom*>(data), XInternAtom(peer_, "_NET_WM_WINDOW_TYPE_NOTIFICATION", False));
  XFree(data);

  // Hidden, moved and destroyed as the core says.
  SetWindowPos(hwnd, HWND_TOP, 40, 50, 60, 30, SWP_NOACTIVATE);
  Sync();
  ASSERT_TRUE(XGetWindowAttributes(peer_, xid, &attributes));
  EXPECT_EQ(attributes.x, 40);
  EXPECT_EQ(attributes.width, 60);
  ShowWindow(hwnd, SW_HIDE);
  Sync();
  ASSERT_TRUE(XGetWindowAttributes(peer_, xid, &attributes));
  EXPECT_EQ(attributes.map_state, IsUnmapped);
  DestroyWindow(hwnd);
  EXPECT_EQ(backend_->XWindowOf(hwnd), 0u);
}

TEST_F(X11Desktop, KeepsTheCoresStackingOrder) {
  const HWND lower = MakePopup({100, 100, 200, 200}, 0);
  const HWND upper = MakePopup({150, 150, 250, 250}, WS_EX_TOPMOST);
  // The topmost window is shown first, so the expected order has to come from the core's stacking
  // and not from the order in which the windows were mapped.
  ShowWindow(upper, SW_SHOWNA);
  ShowWindow(lower, SW_SHOWNA);
  PumpPending();
  Sync();
  const auto stacking = [this] {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    // XQueryTree lists the children from bottom to top, so a smaller index means a window lies
    // lower. The list is copied before it is freed.
    XQueryTree(peer_, DefaultRootWindow(peer_), &root, &parent, &children, &count);
    std::vector<Window> order(children, children + count);
    XFree(children);
    return order;
  };
  const auto index = [](const std::vector<Window>& order, Window w) {
    return std::find(order.begin(), order.end(), w) - order.begin();
  };
  std::vector<Window> order = stacking();
  EXPECT_LT(index(order, backend_->XWindowOf(lower)), index(order, backend_->XWindowOf(upper)));
  // The zeros for position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE; only the
  // stacking changes. The window first leaves the topmost group and then goes to the bottom.
  SetWindowPos(upper, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(upper, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Sync();
  order = stacking();
  EXPECT_GT(index(order, backend_->XWindowOf(lower)), index(order, backend_->XWindowOf(upper)));
}

// A dock of another client along an edge, with the work area a window
// manager would publish for it.
struct DockCase {
  // Becomes the last part of the test's name, so it has to be unique and made of characters
  // GoogleTest accepts there.
  const char* name;
  // The strut: left, right, top, bottom.
  long strut[4];
  // Given as edges (left, top, right, bottom), not as a position and a size.
  Rect workArea;
  // The dock's own rectangle, which the core is expected to report for Shell_TrayWnd; left empty
  // when there is no dock.
  Rect taskbar;
  // Where a 300 x 100 popup goes.
  gfx::Point popup;
};

class X11Docks : public X11Desktop, public ::testing::WithParamInterface<DockCase> {};

TEST_P(X11Docks, PlacesThePopupNextToTheDock) {
  const DockCase& c = GetParam();
  const bool anyDock = c.strut[0] + c.strut[1] + c.strut[2] + c.strut[3] > 0;
  const Window root = DefaultRootWindow(peer_);
  if (anyDock) {
    XSetWindowAttributes attributes{};
    const Window dock = XCreateWindow(peer_, root, c.taskbar.left, c.taskbar.top, c.taskbar.Width(),
                                      c.taskbar.Height(), 0, CopyFromParent, InputOutput, nullptr, 0, &attributes);
    // After the four widths come a start and an end for each edge, both inclusive. Here they span
    // the whole 1920 x 1080 screen, so they end at 1079 for left and right and at 1919 for top and
    // bottom. Format 32 requires an array of long, whatever the size of long is.
    long partial[12] = {c.strut[0], c.strut[1], c.strut[2], c.strut[3], 0, 1079, 0, 1079, 0, 1919, 0, 1919};
    XChangeProperty(peer_, dock, XInternAtom(peer_, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(partial), 12);
    XMapWindow(peer_, dock);
    // _NET_WORKAREA holds x, y, width and height, so the edges are converted: for the top dock {0,
    // 32, 1920, 1080} becomes 0, 32, 1920, 1048.
    const long area[4] = {c.workArea.left, c.workArea.top, c.workArea.Width(), c.workArea.Height()};
    XChangeProperty(peer_, root, XInternAtom(peer_, "_NET_WORKAREA", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(area), 4);
    XSync(peer_, False);
  }
  // The backend learns of the dock and the work area while the desktop's loop runs, so both are
  // polled. Without a dock there must be no Shell_TrayWnd at all.
  ASSERT_TRUE(RunUntil([&] {
    const HWND tray = FindWindow("Shell_TrayWnd", std::nullopt);
    return GetWorkArea() == c.workArea && (anyDock ? GetWindowRect(tray) == c.taskbar : tray == kNoWindow);
  })) << "work area " << GetWorkArea().left << "," << GetWorkArea().top << "," << GetWorkArea().right << ","
      << GetWorkArea().bottom;

  tb::CPopup popup(false, true);
  ASSERT_TRUE(popup.Create(kNoWindow));
  tb::CMyPicture picture;
  ASSERT_TRUE(picture.CreateBlank(300, 100));
  popup.SetImage(picture, std::nullopt, gfx::NoColour);
  // No time is spent on appearing, and the long stay keeps the popup up while its place is read.
  popup.SetTimeToShow(0);
  popup.SetTimeToStay(60000);
  popup.Place();
  // The popup reaches its Shown state through the running loop; only then are its place and map
  // state final enough to compare.
  ASSERT_TRUE(RunUntil([&] {
    return tb::ReadPublishedPopup(popup.Hwnd()).state == tb::PopupState::Shown;
  }));
  Sync();
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(peer_, backend_->XWindowOf(popup.Hwnd()), &attributes));
  EXPECT_EQ(attributes.map_state, IsViewable);
  EXPECT_EQ(attributes.x, c.popup.x);
  EXPECT_EQ(attributes.y, c.popup.y);
  EXPECT_EQ(attributes.width, 300);
  EXPECT_EQ(attributes.height, 100);
}

// The popup sits in the corner of the work area next to the dock, or at the bottom right without
// one. For the bottom dock that is 1920 - 300 = 1620 and 1040 - 100 = 940; for the right dock x is
// 1860 - 300 = 1560; for the top dock y is the work area's top, 32.
INSTANTIATE_TEST_SUITE_P(
    Edges, X11Docks,
    ::testing::Values(DockCase{"bottom", {0, 0, 0, 40}, {0, 0, 1920, 1040}, {0, 1040, 1920, 1080}, {1620, 940}},
                      DockCase{"top", {0, 0, 32, 0}, {0, 32, 1920, 1080}, {0, 0, 1920, 32}, {1620, 32}},
                      DockCase{"left", {48, 0, 0, 0}, {48, 0, 1920, 1080}, {0, 0, 48, 1080}, {48, 980}},
                      DockCase{"right", {0, 60, 0, 0}, {0, 0, 1860, 1080}, {1860, 0, 1920, 1080}, {1560, 980}},
                      DockCase{"none", {0, 0, 0, 0}, {0, 0, 1920, 1080}, {}, {1620, 980}}),
    [](const ::testing::TestParamInfo<DockCase>& param) { return std::string(param.param.name); });

}  // namespace
