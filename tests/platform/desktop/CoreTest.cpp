/*
 * Tests the core of the simulated desktop: window lifetime, message order, timers, the message
 * loop, window search, geometry and visibility. Windows made by the fixture write what they
 * receive to one shared log, which tests clear after setup and then compare as a whole, so both
 * order and absence are checked. Time is virtual: it moves only when a test sleeps, runs for a
 * span or enters the message loop, so tick times are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/Clock.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Timer.h"
#include "platform/desktop/Window.h"

namespace {

using namespace desktop;

// A fresh simulated desktop and a log that every recording window writes
// its messages to, as "name:message:wParam". Paint requests are left out of
// the log: their order is the business of the presentation tests.
class DesktopCore : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  // The message is logged before the extra handler runs, so messages sent from inside that handler
  // appear after the one that caused them. The name and handler are captured by value and outlive
  // this call.
  WindowProc Recorder(std::string name, WindowProc then = nullptr) {
    return [this, name, then](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message != WM_PAINT && message != WM_ERASEBKGND) {
        log.push_back(name + ":" + std::to_string(message) + ":" + std::to_string(wParam));
      }
      return then ? then(hwnd, message, wParam, lParam) : 0;
    };
  }

  // The window's title is also its name in the log. Creation already sends messages, so a handler
  // can run before the caller has the returned handle.
  HWND Make(std::string name, std::string className = "Test", HWND parent = kNoWindow,
            WindowProc then = nullptr) {
    CreateParams params;
    params.className = std::move(className);
    params.title = name;
    params.style = (parent == kNoWindow ? WS_POPUP : WS_CHILD) | WS_VISIBLE;
    // Left, top, right, bottom: 100 wide and 50 high.
    params.rect = {10, 20, 110, 70};
    params.parent = parent;
    params.proc = Recorder(name, std::move(then));
    return CreateWindowEx(params);
  }

  std::vector<std::string> log;
};

TEST_F(DesktopCore, CreationSendsCreateThenSizeAndDestructionGoesParentFirst) {
  const HWND parent = Make("p");
  const HWND child = Make("c", "Button", parent);
  // 1 is WM_CREATE and 5 is WM_SIZE.
  EXPECT_EQ(log, (std::vector<std::string>{"p:1:0", "p:5:0", "c:1:0", "c:5:0"}));
  EXPECT_EQ(GetParent(child), parent);
  // A child's position is relative to its parent: 10 + 10 = 20 and 20 + 20 = 40, with the size
  // still 100 by 50.
  EXPECT_EQ(GetWindowRect(child), (Rect{20, 40, 120, 90}));
  EXPECT_EQ(GetClientRect(child), (Rect{0, 0, 100, 50}));
  log.clear();
  EXPECT_TRUE(DestroyWindow(parent));
  EXPECT_EQ(log, (std::vector<std::string>{"p:2:0", "c:2:0"}));
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(DesktopCore, DestroyHandlersThatChangeTheTreeLeaveNoWindowBehind) {
  HWND late = kNoWindow;
  HWND parent = kNoWindow;
  parent = Make("p", "Test", kNoWindow, [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
    // The parent gains a child while it is being destroyed. The check on late keeps this to one
    // window.
    if (message == WM_DESTROY && late == kNoWindow) late = Make("late", "Button", hwnd);
    return 0;
  });
  const HWND child = Make("c", "Button", parent, [](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
    // Destroys a window already being destroyed. Nothing here guards against repetition, so the
    // desktop must not send WM_DESTROY again for the nested call.
    if (message == WM_DESTROY) DestroyWindow(hwnd);
    return 0;
  });
  EXPECT_TRUE(DestroyWindow(parent));
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(late));
}

TEST_F(DesktopCore, CreateFailsWhenWmCreateSaysSoOrAChildHasNoParent) {
  // Returning -1 from WM_CREATE cancels the creation; the search below confirms that no half-made
  // window stays behind.
  const HWND refused = Make("r", "Test", kNoWindow, [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    return message == WM_CREATE ? -1 : 0;
  });
  EXPECT_EQ(refused, kNoWindow);
  EXPECT_EQ(FindWindow("Test", "r"), kNoWindow);
  CreateParams orphan;
  orphan.style = WS_CHILD;
  orphan.parent = HWND{12345};
  EXPECT_EQ(CreateWindowEx(orphan), kNoWindow);
}

TEST_F(DesktopCore, SentMessagesRunAtOncePostedOnesInOrderBeforeTimers) {
  HWND target = kNoWindow;
  target = Make("t", "Test", kNoWindow, [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_USER && wParam == 1) {
      // 3 is posted before 2 is sent, yet 2 is handled first, because a send runs inside the
      // current handler while a post waits in the queue.
      PostMessage(hwnd, WM_USER, 3);
      SendMessage(hwnd, WM_USER, 2);
    }
    return message == WM_USER ? static_cast<LRESULT>(wParam * 10) : 0;
  });
  log.clear();
  SetTimer(target, 7, 0);
  // Makes the timer due before anything is posted, so its place at the end of the log comes from
  // priority and not from timing.
  Sleep(kMinimumTimerPeriod);
  EXPECT_TRUE(PostMessage(target, WM_USER, 1));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(SendMessage(target, WM_USER, 9), 90);
  PumpPending();
  // 1024 is WM_USER and 275 is WM_TIMER. The 9 was sent directly and so overtakes the posted 1.
  EXPECT_EQ(log, (std::vector<std::string>{"t:1024:9", "t:1024:1", "t:1024:2", "t:1024:3", "t:275:7"}));
}

TEST_F(DesktopCore, MessagesToGoneWindowsAreRefusedOrDropped) {
  const HWND a = Make("a");
  const HWND b = Make("b");
  PostMessage(a, WM_USER);
  PostMessage(b, WM_USER);
  // Destroyed with a message still queued; that message must vanish without holding up the one for
  // b.
  DestroyWindow(a);
  log.clear();
  PumpPending();
  EXPECT_EQ(log, (std::vector<std::string>{"b:1024:0"}));
  EXPECT_FALSE(PostMessage(a, WM_USER));
  EXPECT_EQ(SendMessage(a, WM_USER), 0);
}

TEST_F(DesktopCore, TimersTickOnTheVirtualClock) {
  const HWND w = Make("w");
  std::vector<Millis> ticks;
  // A timer with its own procedure bypasses the window procedure, so only timer 2 shows up in the
  // log.
  SetTimer(w, 1, 333, [&](HWND hwnd, UINT message, std::uintptr_t id, std::uint32_t) {
    EXPECT_EQ(hwnd, w);
    EXPECT_EQ(message, WM_TIMER);
    EXPECT_EQ(id, 1u);
    ticks.push_back(Now());
  });
  SetTimer(w, 2, 500);
  log.clear();
  // The end of the span is included: timer 2 ticks at 500 and at exactly 1000, while timer 1 would
  // next be due at 1332.
  RunFor(1000);
  EXPECT_EQ(ticks, (std::vector<Millis>{333, 666, 999}));
  EXPECT_EQ(log, (std::vector<std::string>{"w:275:2", "w:275:2"}));
  EXPECT_EQ(Now(), 1000u);
}

TEST_F(DesktopCore, KillAndResetOfATimer) {
  const HWND w = Make("w");
  int ticks = 0;
  SetTimer(w, 1, 100, [&](HWND hwnd, UINT, std::uintptr_t id, std::uint32_t) {
    // The poll's pattern: kill, work, set again.
    KillTimer(hwnd, id);
    ++ticks;
    // The first tick, at 100, sets the same id again without a procedure. Later ticks go to the
    // window, so the count stays at 1 and the limit of 3 is not reached.
    if (ticks < 3) SetTimer(hwnd, id, 100, nullptr);
  });
  RunFor(1000);
  // The re-set timer has no procedure: its ticks arrive as WM_TIMER.
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(KillTimer(w, 2));
  // A timer for a window that does not exist is refused with 0.
  EXPECT_EQ(SetTimer(HWND{9999}, 1, 10), 0u);
}

TEST_F(DesktopCore, SleepLetsTimePassWithoutDelivering) {
  const HWND w = Make("w");
  SetTimer(w, 1, 50);
  PostMessage(w, WM_USER);
  log.clear();
  // Four periods of 50 pass here with nothing delivered.
  Sleep(200);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Now(), 200u);
  PumpPending();
  // One tick however long the timer was overdue.
  EXPECT_EQ(log, (std::vector<std::string>{"w:1024:0", "w:275:1"}));
}

TEST_F(DesktopCore, DestroyingAWindowStopsItsTimers) {
  const HWND w = Make("w");
  int ticks = 0;
  SetTimer(w, 1, 10, [&](HWND, UINT, std::uintptr_t, std::uint32_t) { ++ticks; });
  // Destroyed before the first tick is due at 10, so a count above 0 would mean the timer outlived
  // its window.
  DestroyWindow(w);
  RunFor(100);
  EXPECT_EQ(ticks, 0);
}

TEST_F(DesktopCore, LoopEndsOnQuitOrWhenNothingCanHappen) {
  const HWND w = Make("w", "Test", kNoWindow, [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_TIMER) PostQuitMessage(3);
    return 0;
  });
  // With no message queued and no timer set, the loop returns 0 instead of waiting forever.
  EXPECT_EQ(RunMessageLoop(), 0);
  SetTimer(w, 1, 250);
  // The loop moves the clock forward to the next timer. At 250 the handler posts the quit, and its
  // code 3 becomes the loop's result.
  EXPECT_EQ(RunMessageLoop(), 3);
  EXPECT_EQ(Now(), 250u);
  EXPECT_TRUE(QuitRequested());
}

TEST_F(DesktopCore, FindWindowByClassTitleOrBoth) {
  const HWND frame = Make("Media Center", "MJFrame");
  const HWND display = Make("Media Center Display", "Other");
  const HWND newer = Make("Second", "MJFrame");
  Make("Child", "Child", frame);
  ShowWindow(display, SW_HIDE);
  // A missing class or title matches anything. Given values must match in full and on the same
  // window, so "Media Center" does not find "Media Center Display".
  const struct {
    std::optional<std::string_view> className;
    std::optional<std::string_view> title;
    HWND expected;
  } cases[] = {
      {"mjframe", std::nullopt, newer},                 // topmost first, class ignoring case
      {std::nullopt, "MEDIA CENTER DISPLAY", display},  // hidden windows count
      {"MJFrame", "Media Center", frame},
      {"Other", "Media Center", kNoWindow},
      {"Child", std::nullopt, kNoWindow},  // child windows are not searched
      {std::nullopt, std::nullopt, newer},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindWindow(c.className, c.title), c.expected)
        << c.className.value_or("*") << " / " << c.title.value_or("*");
  }
  DestroyWindow(newer);
  EXPECT_EQ(FindWindow("MJFrame", std::nullopt), frame);
}

TEST_F(DesktopCore, MoveSendsMoveAndSizeOnlyForWhatChanged) {
  const HWND w = Make("w");
  log.clear();
  // Takes x, y, width and height. These equal the current rectangle, so no message follows; the
  // next two calls change only the position (3, WM_MOVE) and only the size (5, WM_SIZE).
  MoveWindow(w, 10, 20, 100, 50, true);
  EXPECT_TRUE(log.empty());
  MoveWindow(w, 0, 0, 100, 50, true);
  MoveWindow(w, 0, 0, 300, 22, true);
  EXPECT_EQ(log, (std::vector<std::string>{"w:3:0", "w:5:0"}));
  EXPECT_EQ(GetWindowRect(w), (Rect{0, 0, 300, 22}));
}

TEST_F(DesktopCore, VisibilityFollowsAncestors) {
  const HWND parent = Make("p");
  const HWND child = Make("c", "Button", parent);
  EXPECT_TRUE(IsWindowVisible(child));
  // ShowWindow returns whether the window was visible before the call: true when hiding, false
  // when showing again.
  EXPECT_TRUE(ShowWindow(parent, SW_HIDE));
  // The child itself is never hidden; it counts as visible only while its parent is too.
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_FALSE(ShowWindow(parent, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_EQ(GetDlgItem(parent, 0), child);
}

TEST_F(DesktopCore, ResetForgetsWindowsAndHandlesStayInvalid) {
  const HWND old = Make("old");
  // Left in the queue on purpose: the reset must drop it, or it could be delivered later.
  PostMessage(old, WM_USER);
  Reset();
  EXPECT_FALSE(IsWindow(old));
  const HWND fresh = Make("fresh");
  // Handles are not reused after a reset, so a stale one cannot reach a new window by accident.
  EXPECT_NE(fresh, old);
  log.clear();
  PumpPending();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Now(), 0u);
}

}  // namespace
