/*
 * Sends window messages to a tb::ControlWindow and checks which requests come out at a recording
 * ControlActions. The fixture clears the desktop and the shared plug-in state around each test and
 * creates an 800 x 600 popup window as the host. Each test makes its control window as a child of
 * that one; sent messages take effect at once, posted ones wait for PumpPending. Results are read
 * from the order of the strings in calls, from the rectangle of the about button, or from
 * tb::Plugin(), which holds the window's handle and the menuOpen flag that holds requests back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "plugin/PluginState.h"
#include "shell/ControlWindow.h"

namespace {

using namespace desktop;

// Records every request the control window passes on.
class RecordingActions : public tb::ControlActions {
 public:
  void OpenAboutBox() override { calls.push_back("about"); }
  void OnHotKey(int id) override { calls.push_back("hotkey " + std::to_string(id)); }
  void HidePopup() override { calls.push_back("hide"); }
  void ShowPopupForCurrentTrack() override { calls.push_back("show"); }
  void SwitchSkin(int index) override { calls.push_back("skin " + std::to_string(index)); }
  // Writes 42 through the pointer carried in record and returns the same number, so the reply to
  // UM_POPUP_EVENT tells whether the request came here. The record must be the address of a live
  // int.
  LRESULT OnPopupEvent(LPARAM record) override {
    calls.push_back("event");
    *reinterpret_cast<int*>(record) = 42;
    return 42;
  }
  // Reads the record without adding to calls: an untouched record of 0 gives 0, one that
  // OnPopupEvent has handled gives 42.
  LRESULT UnhandledPopupEventResult(LPARAM record) override { return *reinterpret_cast<int*>(record); }

  std::vector<std::string> calls;
};

class ControlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    tb::PluginState::Reset();
    CreateParams host;
    host.className = "HostPluginArea";
    host.style = WS_POPUP | WS_VISIBLE;
    host.rect = {0, 0, 800, 600};
    // Created after the resets, so that the handle belongs to the desktop the test goes on to use.
    hostWindow = CreateWindowEx(host);
  }
  void TearDown() override {
    Reset();
    tb::PluginState::Reset();
  }

  // Lives in the fixture because each ControlWindow works on it by reference and must not outlive
  // it.
  RecordingActions actions;
  HWND hostWindow = kNoWindow;
};

TEST_F(ControlWindowTest, CreationRecordsTheWindowAndPlacesTheAboutButton) {
  tb::ControlWindow control(actions);
  // The rectangle holds edges, not sizes: 10 to 410 by 10 to 110 gives an area of 400 x 100. The
  // button's place inside it is (40, 39), and the offset of 10 makes that (50, 49) on the desktop.
  ASSERT_TRUE(control.Create(hostWindow, {10, 10, 410, 110}));
  const HWND hwnd = control.Hwnd();
  EXPECT_EQ(tb::Plugin().controlWindow, hwnd);
  EXPECT_EQ(GetParent(hwnd), hostWindow);
  EXPECT_EQ(GetStyle(hwnd), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  const HWND button = GetDlgItem(hwnd, tb::ControlWindow::kAboutButtonId);
  ASSERT_EQ(button, control.AboutButton());
  EXPECT_EQ(GetClassName(button), "Button");
  EXPECT_EQ(GetWindowText(button), "&About");
  EXPECT_EQ(GetStyle(button), WS_CHILD | WS_VISIBLE);
  // WM_SIZE after WM_CREATE: left = 400/2 - 160, top = (100 - 22)/2.
  EXPECT_EQ(GetWindowRect(button), (Rect{50, 49, 210, 71}));
  // An object that already has its window refuses a second Create.
  EXPECT_FALSE(control.Create(hostWindow, {0, 0, 10, 10}));
}

TEST_F(ControlWindowTest, SizePlacementAndTheZeroRule) {
  tb::ControlWindow control(actions);
  ASSERT_TRUE(control.Create(hostWindow, {0, 0, 400, 100}));
  // The order of the rows matters: the two zero rows expect the button where the 1000 x 30 row
  // left it, at 500 - 160 = 340 and (30 - 22) / 2 = 4. For 100 x 10 the same sums give -110 and
  // -6.
  const struct {
    UINT width, height;
    Rect expected;
  } cases[] = {
      {1000, 30, {340, 4, 500, 26}}, {0, 300, {340, 4, 500, 26}},  // width 0: the button stays
      {200, 0, {340, 4, 500, 26}},                                 // height 0: the button stays
      {100, 10, {-110, -6, 50, 16}},  // smaller than the button: negative offsets
      {321, 23, {0, 0, 160, 22}},     // halving truncates
  };
  for (const auto& c : cases) {
    // The window itself is not resized; the placement must come from the width and height packed
    // into the message.
    SendMessage(control.Hwnd(), WM_SIZE, SIZE_RESTORED, MakeLParam(c.width, c.height));
    EXPECT_EQ(GetWindowRect(control.AboutButton()), c.expected) << c.width << "x" << c.height;
  }
}

TEST_F(ControlWindowTest, EveryTableMessageReachesItsAction) {
  tb::ControlWindow control(actions);
  ASSERT_TRUE(control.Create(hostWindow, {0, 0, 400, 100}));
  const HWND hwnd = control.Hwnd();
  int record = 0;
  // The id is in the low word, the notification code in the high word and the sender's handle in
  // lParam. The handler must match both id and handle, as the next two messages show by leaving no
  // entry.
  EXPECT_EQ(SendMessage(hwnd, WM_COMMAND, MakeWParam(tb::ControlWindow::kAboutButtonId, BN_CLICKED),
                        HandleToLParam(control.AboutButton())),
            0);
  // Another control id, or the right id from another window, is not the button.
  SendMessage(hwnd, WM_COMMAND, MakeWParam(4097, BN_CLICKED), HandleToLParam(control.AboutButton()));
  SendMessage(hwnd, WM_COMMAND, MakeWParam(tb::ControlWindow::kAboutButtonId, BN_CLICKED),
              HandleToLParam(hwnd));
  EXPECT_EQ(SendMessage(hwnd, WM_TIMER, 1), 0);
  SendMessage(hwnd, WM_HOTKEY, 7);
  // Hide is posted but show is sent, so "show" is recorded before "hide". The posted requests then
  // arrive in PumpPending in the order they were posted.
  PostMessage(hwnd, UM_HIDE_POPUP);
  SendMessage(hwnd, UM_SHOW_POPUP);
  // The index travels through an unsigned WPARAM and must come out as -1 again.
  PostMessage(hwnd, UM_SELECT_SKIN, static_cast<WPARAM>(-1));
  PostMessage(hwnd, UM_SELECT_SKIN, 3);
  PumpPending();
  EXPECT_EQ(SendMessage(hwnd, UM_POPUP_EVENT, 0, reinterpret_cast<LPARAM>(&record)), 42);
  EXPECT_EQ(actions.calls,
            (std::vector<std::string>{"about", "hotkey 7", "show", "hide", "skin -1", "skin 3", "event"}));
}

TEST_F(ControlWindowTest, GuardedMessagesAreSwallowedWhileAMenuIsOpen) {
  tb::ControlWindow control(actions);
  ASSERT_TRUE(control.Create(hostWindow, {0, 0, 400, 100}));
  const HWND hwnd = control.Hwnd();
  // While this is set, the six requests below must leave calls empty, whether they are sent or
  // posted.
  tb::Plugin().menuOpen = true;
  int record = 0;
  SendMessage(hwnd, WM_COMMAND, MakeWParam(tb::ControlWindow::kAboutButtonId, BN_CLICKED),
              HandleToLParam(control.AboutButton()));
  SendMessage(hwnd, WM_HOTKEY, 7);
  PostMessage(hwnd, UM_HIDE_POPUP);
  PostMessage(hwnd, UM_SHOW_POPUP);
  PostMessage(hwnd, UM_SELECT_SKIN, 2);
  EXPECT_EQ(SendMessage(hwnd, UM_POPUP_EVENT, 0, reinterpret_cast<LPARAM>(&record)), 0);
  // Pumped while the flag is still set, because a posted message is handled here and not when it
  // is posted.
  PumpPending();
  // The unguarded messages still work.
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MakeLParam(1000, 30));
  EXPECT_EQ(GetWindowRect(control.AboutButton()).left, 340);
  tb::Plugin().menuOpen = false;
  // Swallowed, not queued: nothing arrives once the menu is closed.
  PumpPending();
  EXPECT_TRUE(actions.calls.empty());
  SendMessage(hwnd, WM_HOTKEY, 8);
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"hotkey 8"}));
}

TEST_F(ControlWindowTest, DestroyingTheWindowForgetsIt) {
  {
    tb::ControlWindow control(actions);
    ASSERT_TRUE(control.Create(hostWindow, {0, 0, 400, 100}));
    // Destroys the host, not the control window: the child goes with its parent, and both the
    // object and the plug-in state must drop the handle while the object is still alive.
    DestroyWindow(hostWindow);
    EXPECT_EQ(control.Hwnd(), kNoWindow);
    EXPECT_EQ(tb::Plugin().controlWindow, kNoWindow);
  }
  // The host handle is stale by now, so Create has no parent to attach to and must fail.
  tb::ControlWindow again(actions);
  EXPECT_FALSE(again.Create(hostWindow, {0, 0, 10, 10}));
}

}  // namespace
