/*
 * Checks how windows are stacked, placed, drawn and composed on a simulated screen, and what the
 * backend reports about them. Windows from Make fill their surface with one colour when a paint,
 * erase or print message reaches them, either inside the call that caused it or later from the
 * message loop. ComposeScreen builds its picture from these surfaces, so a window has to have
 * drawn before its colour can be seen. The fixture resets the desktop around each test and starts
 * with a screen of 8 by 6 pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/Appearance.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Compose.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/System.h"
#include "platform/desktop/Timer.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowPos.h"

namespace {

using namespace desktop;

// A small simulated screen and windows that fill their surface with their
// own colour whenever they are asked to draw, logging which message asked.
class DesktopPresentation : public ::testing::Test {
 protected:
  void SetUp() override {
    sim = &Reset();
    sim->SetScreen(8, 6);
  }
  void TearDown() override { Reset(); }

  HWND Make(const std::string& name, Rect rect, std::uint32_t pixel, UINT exStyle = 0, bool visible = true) {
    CreateParams params;
    params.className = "Test";
    params.title = name;
    params.style = WS_POPUP | (visible ? WS_VISIBLE : 0);
    params.exStyle = exStyle;
    params.rect = rect;
    params.proc = [this, name, pixel](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
      // WM_PAINT gets its bitmap from BeginPaint, while the erase and print messages bring theirs
      // in wParam. In other messages wParam means something else, so target is used only when
      // draws is true.
      gfx::Bitmap* target = message == WM_PAINT ? BeginPaint(hwnd) : SurfaceFromWParam(wParam);
      const bool draws = message == WM_PAINT || message == WM_ERASEBKGND || message == WM_PRINT;
      if (draws) {
        target->Fill(pixel);
        log.push_back(name + (message == WM_PAINT        ? ":paint"
                              : message == WM_ERASEBKGND ? ":erase"
                                                         : ":print"));
      }
      if (message == WM_TIMER) log.push_back(name + ":timer");
      // For WM_ERASEBKGND, 1 tells the sender that the background has been erased.
      return draws ? 1 : 0;
    };
    return CreateWindowEx(params);
  }

  // Goes from the bottom of the z-order to the top, so the last title belongs to the uppermost
  // window.
  std::vector<std::string> Titles() const {
    std::vector<std::string> out;
    for (HWND hwnd : Desktop::Instance().Windows().ZOrder()) out.push_back(GetWindowText(hwnd));
    return out;
  }

  SimBackend* sim = nullptr;
  std::vector<std::string> log;
};

TEST_F(DesktopPresentation, TopMostWindowsStayAboveTheOthers) {
  Make("a", {0, 0, 2, 2}, 0);
  const HWND top = Make("top", {0, 0, 2, 2}, 0, WS_EX_TOPMOST);
  const HWND b = Make("b", {0, 0, 2, 2}, 0);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a", "b", "top"}));
  // Rows run in sequence. SWP_NOZORDER makes insertAfter count for nothing, and a window that
  // loses the topmost style lands above the other ordinary ones. The last row keeps the order but
  // not the style: placed behind b, which is topmost, the window becomes topmost again, as the
  // check after the loop shows.
  const struct {
    HWND hwnd;
    HWND insertAfter;
    UINT flags;
    std::vector<std::string> order;
  } steps[] = {
      {b, HWND_BOTTOM, 0, {"b", "a", "top"}},      {b, HWND_TOPMOST, SWP_NOZORDER, {"b", "a", "top"}},
      {b, HWND_TOPMOST, 0, {"a", "top", "b"}},     {top, HWND_TOP, 0, {"a", "b", "top"}},
      {top, HWND_NOTOPMOST, 0, {"a", "top", "b"}}, {top, b, 0, {"a", "top", "b"}},
  };
  for (const auto& step : steps) {
    SetWindowPos(step.hwnd, step.insertAfter, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | step.flags);
    EXPECT_EQ(Titles(), step.order);
  }
  EXPECT_NE(GetExStyle(top) & WS_EX_TOPMOST, 0U);
  EXPECT_EQ(Make("c", {0, 0, 2, 2}, 0) != kNoWindow, true);
  // A new ordinary window goes above a but stays below both topmost ones.
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a", "c", "top", "b"}));
}

TEST_F(DesktopPresentation, SetWindowPosDoesWhatItsFlagsLeave) {
  const HWND w = Make("w", {1, 1, 3, 3}, 0, 0, false);
  // The loop passes the same position (5, 6) and size 10 by 20 for each row, and the flags pick
  // what applies. The 2 by 2 window is first only moved, giving (5, 6, 7, 8), then only sized,
  // giving (5, 6, 15, 26). The fourth row alone lacks SWP_NOACTIVATE and so brings the window to
  // the foreground.
  const struct {
    UINT flags;
    Rect rect;
    bool visible;
    bool foreground;
  } steps[] = {
      {SWP_NOSIZE | SWP_NOACTIVATE, {5, 6, 7, 8}, false, false},
      {SWP_NOMOVE | SWP_NOACTIVATE, {5, 6, 15, 26}, false, false},
      {SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE, {5, 6, 15, 26}, true, false},
      {SWP_NOMOVE | SWP_NOSIZE, {5, 6, 15, 26}, true, true},
      {SWP_HIDEWINDOW | SWP_NOACTIVATE, {5, 6, 15, 26}, false, false},
  };
  for (const auto& step : steps) {
    SetWindowPos(w, HWND_TOP, 5, 6, 10, 20, step.flags | SWP_NOZORDER);
    EXPECT_EQ(GetWindowRect(w), step.rect);
    EXPECT_EQ(IsWindowVisible(w), step.visible);
    EXPECT_EQ(GetForegroundWindow() == w, step.foreground);
  }
}

TEST_F(DesktopPresentation, ShowingErasesAtOnceAndPaintsBeforeTimersTick) {
  const HWND w = Make("w", {0, 0, 4, 4}, 0xFF00FF00, 0, false);
  SetTimer(w, 7, 0);
  PostMessage(w, WM_NULL);
  ShowWindow(w, SW_SHOWNA);
  // Nothing has been pumped yet, so this erase came from within ShowWindow. SW_SHOWNA shows the
  // window without giving it the foreground.
  EXPECT_EQ(log, (std::vector<std::string>{"w:erase"}));
  EXPECT_EQ(GetForegroundWindow(), kNoWindow);
  RunFor(10);
  EXPECT_EQ(log, (std::vector<std::string>{"w:erase", "w:paint", "w:timer"}));
  log.clear();
  // RDW_UPDATENOW paints inside the call, so the log is complete without a pump.
  RedrawWindow(w, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(log, (std::vector<std::string>{"w:erase", "w:paint"}));
  // A hidden window waits for its paint until it shows.
  ShowWindow(w, SW_HIDE);
  log.clear();
  InvalidateRect(w, false);
  PumpPending();
  EXPECT_TRUE(log.empty());
  // Hiding does not drop the surface, and the colour drawn earlier is still in it.
  ASSERT_NE(GetWindowSurface(w), nullptr);
  EXPECT_EQ(GetWindowSurface(w)->Pixel(3, 3), 0xFF00FF00U);
}

TEST_F(DesktopPresentation, TheScreenComposesWindowsInZOrderWithShapeAndOpacity) {
  // Read while no test window exists, to have the colour of the bare screen for comparison.
  const std::uint32_t backdrop = ComposeScreen().Pixel(0, 0);
  const HWND lower = Make("lower", {0, 0, 4, 4}, 0xFFFF0000);
  const HWND upper = Make("upper", {2, 2, 6, 6}, 0xFF0000FF, WS_EX_LAYERED);
  SetWindowRgn(lower, gfx::Region(Rect{0, 0, 3, 3}), true);
  ASSERT_TRUE(SetLayeredWindowAttributes(upper, 0, 0, LWA_ALPHA));
  PumpPending();
  gfx::Bitmap screen = ComposeScreen();
  EXPECT_EQ(screen.GetSize(), (gfx::Size{8, 6}));
  EXPECT_EQ(screen.Pixel(0, 0), 0xFFFF0000U);
  EXPECT_EQ(screen.Pixel(3, 0), backdrop);     // cut away by the shape
  EXPECT_EQ(screen.Pixel(2, 2), 0xFFFF0000U);  // the upper window is transparent
  // Opacity is applied while composing, so the next picture changes without another paint.
  SetLayeredWindowAttributes(upper, 0, 255, LWA_ALPHA);
  screen = ComposeScreen();
  EXPECT_EQ(screen.Pixel(2, 2), 0xFF0000FFU);
  EXPECT_EQ(screen.Pixel(7, 5), backdrop);
  // Lowered, the upper window shows only where the shaped one does not.
  SetWindowPos(upper, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  screen = ComposeScreen();
  EXPECT_EQ(screen.Pixel(2, 2), 0xFFFF0000U);
  EXPECT_EQ(screen.Pixel(3, 3), 0xFF0000FFU);
  // A window that is not layered has no opacity to set.
  EXPECT_FALSE(SetLayeredWindowAttributes(lower, 0, 10, LWA_ALPHA));
}

// Each row is made over the row before it: what a window drew there and
// does not draw again goes back to the backdrop, also under a window that
// lets it show through, and rows asked for in any order are the same.
TEST_F(DesktopPresentation, TheScreenRowsShowEachRowAsItIs) {
  const std::uint32_t backdrop = ComposeScreen().Pixel(0, 0);
  Make("red", {0, 0, 4, 2}, 0xFFFF0000);
  const HWND clear = Make("clear", {0, 2, 8, 4}, 0xFF0000FF, WS_EX_LAYERED);
  ASSERT_TRUE(SetLayeredWindowAttributes(clear, 0, 0, LWA_ALPHA));
  const HWND green = Make("green", {4, 3, 8, 6}, 0xFF00FF00);
  // The hole is 2 by 1 pixels at (1, 1) of the green window, which is x 5 and 6 of screen row 4.
  // It appears as the two dots between G and M in the picture.
  SetWindowRgn(green, gfx::Region(Rect{0, 0, 4, 3}).Subtract(gfx::Region(Rect{1, 1, 3, 2})), true);
  const HWND half = Make("half", {7, 4, 8, 6}, 0xFF0000FF, WS_EX_LAYERED);
  ASSERT_TRUE(SetLayeredWindowAttributes(half, 0, 128, LWA_ALPHA));
  PumpPending();
  const gfx::Bitmap screen = ComposeScreen();
  const auto letter = [backdrop](std::uint32_t pixel) {
    if (pixel == backdrop) return '.';
    if (pixel == 0xFFFF0000U) return 'R';
    if (pixel == 0xFF00FF00U) return 'G';
    // An opacity of 128 out of 255 keeps 128 (0x80) of the blue and lets 127 (0x7F) of the green
    // through.
    if (pixel == 0xFF007F80U) return 'M';  // half blue over green
    return '?';
  };
  std::vector<std::string> picture;
  for (int y = 0; y < screen.Height(); ++y) {
    std::string row;
    for (int x = 0; x < screen.Width(); ++x) row += letter(screen.Pixel(x, y));
    picture.push_back(row);
  }
  EXPECT_EQ(picture, (std::vector<std::string>{"RRRR....", "RRRR....", "........", "....GGGG", "....G..M",
                                               "....GGGM"}));
  ScreenRows rows;
  // Rows are asked for from the bottom up. Row is called twice for one vector and has to return
  // the same pointer both times, or the two ends would not form a range.
  for (int y = rows.Height() - 1; y >= 0; --y) {
    EXPECT_EQ(std::vector<std::uint32_t>(rows.Row(y), rows.Row(y) + rows.Width()),
              std::vector<std::uint32_t>(screen.Row(y), screen.Row(y) + screen.Width()))
        << "row " << y;
  }
}

TEST_F(DesktopPresentation, TheBlendAnimationTakesItsTimeAndReportsItsMiddle) {
  const HWND w = Make("w", {0, 0, 4, 4}, 0xFFFFFFFF, 0, false);
  std::vector<std::string> seen;
  // The callback runs during AnimateWindow, so composing here catches the window half blended, and
  // Now gives the time within the animation.
  sim->OnWindowEvent([&](const WindowEvent& e) {
    if (e.kind == WindowEventKind::AnimationMidpoint) {
      seen.push_back("middle@" + std::to_string(Now()) + ":" +
                     std::to_string(gfx::PixelRed(ComposeScreen().Pixel(1, 1))));
    }
    if (e.kind == WindowEventKind::AnimationEnd) seen.push_back("end@" + std::to_string(Now()));
  });
  const std::uint32_t backdropRed = static_cast<std::uint32_t>(gfx::PixelRed(ComposeScreen().Pixel(1, 1)));
  EXPECT_TRUE(AnimateWindow(w, 200, AW_BLEND));
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(log, (std::vector<std::string>{"w:print"}));
  // The refused call takes no time, so the hiding animation starts at 200 and reaches its middle
  // at 250.
  EXPECT_FALSE(AnimateWindow(w, 200, AW_BLEND));  // already shown
  EXPECT_TRUE(AnimateWindow(w, 100, AW_BLEND | AW_HIDE));
  EXPECT_FALSE(IsWindowVisible(w));
  // White counts 128 parts of 255 and the backdrop 127, and the added 127 rounds the division to
  // the nearest value. With a backdrop red of 0 this would be 32767 / 255, which gives 128.
  const std::string middle = std::to_string((255 * 128 + backdropRed * 127 + 127) / 255);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"middle@100:" + middle, "end@200", "middle@250:" + middle, "end@300"}));
  EXPECT_FALSE(AnimateWindow(w, 100, AW_SLIDE));
  EXPECT_EQ(GetForegroundWindow(), kNoWindow);
}

struct TaskbarCase {
  ScreenEdge edge;
  Rect bar;
  Rect workArea;
};

TEST_F(DesktopPresentation, TheTaskbarTakesItsEdgeOffTheWorkArea) {
  // The bar is 28 thick, so at the bottom it starts at 768 - 28 = 740 and at the right at 1024 -
  // 28 = 996. The right edge must stay the last row, because the check after the loop resizes the
  // screen with that bar in place.
  const TaskbarCase cases[] = {
      {ScreenEdge::Bottom, {0, 740, 1024, 768}, {0, 0, 1024, 740}},
      {ScreenEdge::Top, {0, 0, 1024, 28}, {0, 28, 1024, 768}},
      {ScreenEdge::Left, {0, 0, 28, 768}, {28, 0, 1024, 768}},
      {ScreenEdge::Right, {996, 0, 1024, 768}, {0, 0, 996, 768}},
  };
  sim->SetScreen(1024, 768);
  for (const TaskbarCase& c : cases) {
    const HWND bar = sim->PlaceTaskbar(c.edge, 28);
    EXPECT_EQ(FindWindow("Shell_TrayWnd", std::nullopt), bar);
    EXPECT_EQ(GetWindowRect(bar), c.bar);
    EXPECT_EQ(GetWorkArea(), c.workArea);
    EXPECT_TRUE(IsWindowVisible(bar));
  }
  sim->SetScreen(800, 600);
  // The bar keeps its edge and thickness on the smaller screen: 800 - 28 = 772.
  EXPECT_EQ(GetWindowRect(FindWindow("Shell_TrayWnd", std::nullopt)), (Rect{772, 0, 800, 600}));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  sim->RemoveTaskbar();
  EXPECT_EQ(FindWindow("Shell_TrayWnd", std::nullopt), kNoWindow);
  EXPECT_EQ(GetWorkArea(), (Rect{0, 0, 800, 600}));
}

TEST_F(DesktopPresentation, TheBackendHearsOfEachWindowFromCreationToDestruction) {
  const HWND w = Make("w", {0, 0, 2, 2}, 0, 0, false);
  SetWindowPos(w, HWND_TOP, 1, 1, 3, 3, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  SetWindowRgn(w, gfx::Region(Rect{0, 0, 1, 1}), false);
  DestroyWindow(w);
  std::vector<WindowEventKind> kinds;
  for (const WindowEvent& e : sim->WindowEvents()) kinds.push_back(e.kind);
  // Painted follows Shown although nothing was pumped, since showing a window draws its background
  // at once.
  EXPECT_EQ(kinds, (std::vector<WindowEventKind>{WindowEventKind::Created, WindowEventKind::Moved,
                                                 WindowEventKind::Shown, WindowEventKind::Painted,
                                                 WindowEventKind::Shape, WindowEventKind::Destroyed}));
  // Position (1, 1) with size 3 by 3 puts the right and bottom edges at 4.
  EXPECT_EQ(sim->WindowEvents()[1].rect, (Rect{1, 1, 4, 4}));
}

TEST_F(DesktopPresentation, PropertiesCursorAndSoundsAreKeptAndAnnounced) {
  const HWND w = Make("w", {0, 0, 2, 2}, 0);
  // Making the window raised events of its own, which would otherwise be counted with the one from
  // SetProp.
  sim->ClearWindowEvents();
  EXPECT_TRUE(SetProp(w, "State", 3));
  EXPECT_EQ(GetProp(w, "State"), 3);
  EXPECT_EQ(GetProp(w, "Other"), 0);
  ASSERT_EQ(sim->WindowEvents().size(), 1U);
  EXPECT_EQ(sim->WindowEvents()[0].kind, WindowEventKind::Property);
  EXPECT_EQ(sim->WindowEvents()[0].property, "State");
  EXPECT_EQ(RemoveProp(w, "State"), 3);
  EXPECT_EQ(GetProp(w, "State"), 0);

  EXPECT_NE(LoadCursor(IDC_HAND), kNoCursor);
  EXPECT_EQ(LoadCursor(12345), kNoCursor);
  SetCursor(LoadCursor(IDC_HAND));
  // SetCursor returns the cursor it replaces, here the hand set just before.
  EXPECT_EQ(SetCursor(LoadCursor(IDC_ARROW)), LoadCursor(IDC_HAND));
  sim->SetCursorPos({5, 4});
  EXPECT_EQ(GetCursorPos(), (gfx::Point{5, 4}));

  std::vector<std::string> heard;
  sim->OnSound([&](const std::string& file) { heard.push_back(file); });
  EXPECT_TRUE(PlaySound("/skins/Adaptive/chime.wav"));
  EXPECT_EQ(sim->Sounds(), (std::vector<std::string>{"/skins/Adaptive/chime.wav"}));
  EXPECT_EQ(heard, sim->Sounds());
}

}  // namespace
