/*
 * Writes a small skin and its settings to disk, starts the controller against a simulated host,
 * and then plays mouse input at the popup to see what clicks, hovers, drags and menu choices do.
 * Results are read from three places: the commands the host received, the simulator's records of
 * menus, shell opens and clipboards, and the controller's own state. Start must run before any
 * helper that touches the popup, because the popup exists only once the poll has shown it. Time is
 * simulated, so waits are exact and are counted against the stay time written into the skin.
 */
#include <filesystem>
#include <stdexcept>

#include "ControllerFixture.h"
#include "controller/Actions.h"
#include "controller/DisplayTrack.h"
#include "controller/Holders.h"
#include "controller/PopupEvents.h"
#include "controller/StartUp.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/Menu.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Paint.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/System.h"
#include "platform/desktop/WindowPos.h"
#include "platform/imaging/Codec.h"
#include "popup/CPopup.h"
#include "popup/PopupEvent.h"
#include "popup/PopupProperties.h"
#include "skins/SkinGlobals.h"

namespace {

using desktop::MouseButton;
using desktop::Point;

// Must equal the Position=100,100 that Start writes into Config.INI, as the snap back to the
// origin is checked against it.
constexpr Point kSkinPosition{100, 100};
// In milliseconds of simulated time. Start writes it into the skin as TimeToStay, so the waits in
// the tests follow when it changes.
constexpr int kTimeToStay = 5000;
// Client points of the test skin: the button's opaque middle and its
// transparent corner, the link, the plain text, the bare background.
constexpr Point kButton{22, 22};
constexpr Point kButtonCorner{10, 10};
constexpr Point kLink{70, 15};
constexpr Point kPlainText{70, 45};
constexpr Point kBackground{150, 80};

// The plug-in running a 200 x 100 skin at (100, 100) with one hot spot of
// the action under test (a 24 x 24 button at (10, 10) with a transparent
// surround), a link text, a plain text and nothing else; the popup is shown
// and waits for the mouse. Everything the host was sent is recorded.
class PopupEventsTest : public ControllerFixture {
 protected:
  // The last mouse position and the skin globals outlive a single test, so both are reset here;
  // otherwise a test could start with the pointer or skin state of the one before it.
  void SetUp() override {
    ControllerFixture::SetUp();
    tb::CPopup::ResetLastMousePosition();
    tb::ResetSkinGlobals();
  }
  // The controller goes down first, while the simulated desktop and host of the base fixture still
  // exist for it to talk to.
  void TearDown() override {
    tb::ShutDown();
    ControllerFixture::TearDown();
  }

  // ratingKeys: more keys of the rating (16 x 16 stars in a row at (10, 64)).
  void Start(const std::string& action = "playback.next", const std::string& ratingKeys = "",
             const std::string& popupSettings = "") {
    const std::filesystem::path skins = std::filesystem::path(home_.ConfigHome()) / "skins";
    std::filesystem::create_directories(skins / "Test");
    imaging::Image button;
    button.Create(24, 24);
    button.AlphaCreate();
    // Alpha is 0 in a border two pixels wide and 255 where x and y both lie in 2 to 21. With the
    // button placed at (10, 10), kButton (22, 22) falls on image pixel (12, 12), which is opaque,
    // and kButtonCorner (10, 10) on pixel (0, 0), which is clear.
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        button.SetPixel(x, y, 0x0000FF);
        button.SetAlpha(x, y, x < 2 || y < 2 || x >= 22 || y >= 22 ? 0 : 255);
      }
    }
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but its
    // body goes on.
    ASSERT_TRUE(imaging::Save(button, (skins / "Test/button.png").string(), imaging::ImageFormat::kPng));
    imaging::Image star;
    star.Create(16, 16);
    ASSERT_TRUE(imaging::Save(star, (skins / "Test/star.png").string(), imaging::ImageFormat::kPng));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before StartUp reads it. ratingKeys is inserted before the next section header so that its
    // keys belong to [Rating 1]. With TimeToShow and TimeToHide at 0, only the stay time has to be
    // counted in the tests.
    std::ofstream(skins / "Test/Config.INI")
        << "[General]\nBackgroundWidth=200\nBackgroundHeight=100\nPosition=100,100\nTimeToShow=0\n"
           "TimeToStay="
        << kTimeToStay
        << "\nTimeToHide=0\nBlend=True\nPopupPlaylistTokens=<Artist> - <Name>\n"
           "[Objects]\nNumHotSpots=1\nNumTexts=2\nNumRatings=1\n"
           "[Rating 1]\nImage=.\\star.png\nLeft=10\nTop=64\n" << ratingKeys << "\n"
           "[HotSpot 1]\nAction="
        << action
        << "\nNormalImage=.\\button.png\nLeft=10\nTop=10\n"
           "[Text 1]\nText=<Name>\nType=http\nURL=https://example.org/?q=<Name>\nLeft=60\nTop=10\nWidth=100\n"
           "Height=20\n"
           "[Text 2]\nText=<Artist>\nLeft=60\nTop=40\nWidth=100\nHeight=20\n";
    // popupSettings comes ahead of the [Skins] header so that its keys land in [Popup].
    WriteSettings("[Popup]\nPoll=100\nSkin=Test\n" + popupSettings + "\n[Skins]\nPath=" + skins.string() + "/\n");
    // Each command becomes "kind:name:value", and an empty name leaves two colons together, as in
    // "volume::105". Recording begins before StartUp, so tests clear the list when only their own
    // click matters.
    host_.OnCommand([this](const hostsim::HostCommand& c) {
      commands_.push_back(c.kind + ":" + c.name + ":" + std::to_string(c.value));
    });
    tb::StartUp(Automation());
    // Three poll periods of 100 ms, which is enough for the poll to notice the current track and
    // show the popup.
    desktop::RunFor(300);
    ASSERT_TRUE(PopupVisible());
  }

  // Dereferences the holder without a check, so it may be called only after the popup has been
  // created; PopupVisible copes with an empty holder.
  static tb::CPopup& Popup() { return *tb::ControllerState::Instance().popup; }
  static bool PopupVisible() {
    const auto& popup = tb::ControllerState::Instance().popup;
    return popup && popup->IsVisible();
  }
  // The window rectangle is read anew on each call, so client points stay right after the popup
  // has been dragged.
  static Point Screen(Point client) {
    const desktop::Rect r = desktop::GetWindowRect(Popup().Hwnd());
    return {r.left + client.x, r.top + client.y};
  }
  // The short run lets the loop deliver the move before the caller checks anything.
  void MoveTo(Point client) {
    sim_->MoveMouse(Screen(client));
    desktop::RunFor(10);
  }
  void Click(Point client, MouseButton button = MouseButton::Left) {
    MoveTo(client);
    sim_->PressButton(button);
    sim_->ReleaseButton(button);
    desktop::RunFor(10);
  }
  // Sends a query of the kind at a client point as the popup would.
  static std::int32_t Ask(tb::PopupEventKind kind, Point client) {
    // Goes straight to the control window, without moving the pointer, so the answer depends on
    // the given point and not on where the mouse is. The return value is the handler's answer, 1
    // for yes and 0 for no in these tests.
    tb::PopupEvent event;
    event.window = Popup().Hwnd();
    event.kind = kind;
    event.x = client.x;
    event.y = client.y;
    return tb::SendPopupEvent(tb::Plugin().controlWindow, event);
  }
  static gfx::Rect PopupRect() { return desktop::GetWindowRect(Popup().Hwnd()); }

  std::vector<std::string> commands_;
};

struct ActionCase {
  const char* action;
  // Whether the popup is still visible after the click.
  bool stays;
  std::vector<std::string> commands;
};

class HotSpotActions : public PopupEventsTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(HotSpotActions, AClickPerformsTheActionAndHidesOnlyForClose) {
  // Starting at 95 shows both the step and the missing cap: increase sends 95 + 10 = 105, not 100,
  // and decrease sends 85.
  host_.GetLibrary().volume = 95;
  Start(GetParam().action);
  commands_.clear();
  Click(kButton);
  EXPECT_EQ(PopupVisible(), GetParam().stays);
  EXPECT_EQ(commands_, GetParam().commands);
}

// The mixed-case rows show that action names match without regard to case. "playback.toggle" sends
// nothing and the popup hides, just as for "popup.close". The minimize and Send To rows keep the
// popup although no host command is sent.
INSTANTIATE_TEST_SUITE_P(Actions, HotSpotActions,
                         ::testing::Values(ActionCase{"playback.next", true, {"playback:next:0"}},
                                           ActionCase{"PLAYBACK.NEXT", true, {"playback:next:0"}},
                                           ActionCase{"Playback.Pause", true, {"playback:pause:0"}},
                                           ActionCase{"playback.play", true, {"playback:play:0"}},
                                           ActionCase{"playback.toggle", false, {}},
                                           ActionCase{"popup.close", false, {}},
                                           ActionCase{"mixer.volume.increase", true, {"volume::105"}},
                                           ActionCase{"mixer.volume.decrease", true, {"volume::85"}},
                                           ActionCase{"mixer.mute.toggle", true, {"mute::1"}},
                                           ActionCase{"application.window.minimize", true, {}},
                                           ActionCase{"popup.sendto", true, {}}));

struct RatingCase {
  const char* name;
  const char* ratingKeys;
  const char* settings;
  // Client x of the click. Stars are 16 pixels wide from x = 10, so 10 + 40 lies in the third star
  // (40 / 16 = 2.5), while 10 + 5 is in the first few pixels, which give a rating of 0.
  int x;
  bool stays;
  std::vector<std::string> commands;
};

class RatingClicks : public PopupEventsTest, public ::testing::WithParamInterface<RatingCase> {};

// The second track is current; its rating starts at 0.
TEST_P(RatingClicks, AClickOnTheStarsRatesOrHides) {
  Start("playback.next", GetParam().ratingKeys, GetParam().settings);
  commands_.clear();
  // Both y values, 70 and 71, lie in the star row, which covers 64 to 79. The click comes 500 ms
  // before the stay time would run out, so the later check at kTimeToStay - 200 passes only if the
  // click restarted the time: 4500 + 4800 is well beyond 5000.
  MoveTo({GetParam().x, 70});
  desktop::RunFor(kTimeToStay - 500);
  Click({GetParam().x, 71});
  EXPECT_EQ(commands_, GetParam().commands);
  EXPECT_EQ(PopupVisible(), GetParam().stays);
  if (!GetParam().stays) return;
  // The stay time started again with the click.
  desktop::RunFor(kTimeToStay - 200);
  EXPECT_TRUE(PopupVisible());
}

// With GraphicalRating=False the stars take no click, so it hides the popup like one on any
// passive part. HideOnRating still sends the rating before the popup goes.
INSTANTIATE_TEST_SUITE_P(
    Stars, RatingClicks,
    ::testing::Values(RatingCase{"ThirdStar", "", "", 10 + 40, true, {"rating::3"}},
                      RatingCase{"FirstFewPixelsClear", "", "", 10 + 5, true, {"rating::0"}},
                      RatingCase{"HideOnRating", "", "HideOnRating=True", 10 + 40, false, {"rating::3"}},
                      RatingCase{"NotGraphical", "GraphicalRating=False", "", 10 + 5, false, {}}),
    [](const ::testing::TestParamInfo<RatingCase>& param) { return std::string(param.param.name); });

TEST_F(PopupEventsTest, TheCursorIsAHandOnlyWhileAStarIsHighlighted) {
  Start();
  // The cursor is asked for before the move draws the highlight, so it
  // turns into a hand at the next move.
  MoveTo({10 + 40, 70});
  MoveTo({10 + 41, 70});
  EXPECT_EQ(desktop::GetCursor(), desktop::LoadCursor(desktop::IDC_HAND));
  EXPECT_EQ(tb::ControllerState::Instance().ratingHovered, true);
  MoveTo(kBackground);
  EXPECT_EQ(desktop::GetCursor(), desktop::LoadCursor(desktop::IDC_ARROW));
  EXPECT_FALSE(tb::ControllerState::Instance().ratingHovered) << "the move off the stars drew the real rating";
}

TEST_F(PopupEventsTest, WindowActionsShowTheHostWindowAndKeepItInFront) {
  Start("application.window.restore");
  // Minimizing first makes the click prove a real restore, and hiding the popup afterwards must
  // not give the foreground back to some earlier window.
  desktop::ShowWindow(hostWindow_, desktop::SW_MINIMIZE);
  Click(kButton);
  EXPECT_FALSE(desktop::IsIconic(hostWindow_));
  EXPECT_EQ(desktop::GetForegroundWindow(), hostWindow_);
  tb::HidePopup();
  EXPECT_EQ(desktop::GetForegroundWindow(), hostWindow_)
      << "the popup forgot the window it would hand back to";
}

TEST_F(PopupEventsTest, PassivePartsAndTheBackgroundHideAndTheCornerFallsThrough) {
  // Each point needs a visible popup, and the click before has hidden it, so the whole fixture is
  // rebuilt between points. The SetUp at the end of the last pass is matched by the TearDown that
  // the test framework runs itself.
  for (const Point at : {kPlainText, kBackground, kButtonCorner}) {
    Start();
    Click(at);
    EXPECT_FALSE(PopupVisible()) << at.x << "," << at.y;
    TearDown();
    SetUp();
  }
}

TEST_F(PopupEventsTest, ALinkOpensWithItsTargetWholeAndThePopupStays) {
  // The name holds a leading dash, both kinds of quotes, spaces and a semicolon, which a command
  // line would split or interpret. It is set before Start so that the first showing already
  // expands it into the link's URL.
  host_.GetLibrary().tracks[0].name = "-It's \"a\" title; rm -rf ~";
  Start();
  Click(kLink);
  EXPECT_TRUE(PopupVisible());
  ASSERT_EQ(sim_->ShellOpens().size(), 1U);
  EXPECT_EQ(sim_->ShellOpens()[0].verb, "open");
  EXPECT_EQ(sim_->ShellOpens()[0].target, "https://example.org/?q=-It's \"a\" title; rm -rf ~");
  EXPECT_TRUE(sim_->ShellOpens()[0].arguments.empty());
}

TEST_F(PopupEventsTest, TheCursorAndPressAnswersFollowTheObjectUnderThePointer) {
  Start();
  // The link answers 1 to both queries: it shows the hand, yet a press on it may still begin a
  // drag. The button's opaque part refuses the drag, and its clear corner answers like the
  // background.
  const struct {
    Point at;
    int hand;
    int mayDrag;
  } cases[] = {
      {kButton, 1, 0}, {kButtonCorner, 0, 1}, {kLink, 1, 1}, {kPlainText, 0, 1}, {kBackground, 0, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(Ask(tb::PopupEventKind::CursorQuery, c.at), c.hand) << c.at.x << "," << c.at.y;
    EXPECT_EQ(Ask(tb::PopupEventKind::PressQuery, c.at), c.mayDrag) << c.at.x << "," << c.at.y;
  }
  MoveTo(kButton);
  EXPECT_EQ(desktop::GetCursor(), desktop::LoadCursor(desktop::IDC_HAND));
  MoveTo(kBackground);
  EXPECT_EQ(desktop::GetCursor(), desktop::LoadCursor(desktop::IDC_ARROW));
}

TEST_F(PopupEventsTest, ADraggedPopupComesBackThereUntilSnapToOrigin) {
  Start();
  MoveTo(kBackground);
  sim_->PressButton(MouseButton::Left);
  // The moves and the release are queued ahead so that they arrive one after another while the
  // loop runs. The first step of two pixels turns the press into a drag.
  sim_->ScheduleInput(desktop::Now() + 50, [this] {
    sim_->MoveMouse({Screen(kBackground).x + 2, Screen(kBackground).y});
  });
  sim_->ScheduleInput(desktop::Now() + 100, [this] { sim_->MoveMouse({500, 400}); });
  sim_->ScheduleInput(desktop::Now() + 150, [this] { sim_->ReleaseButton(MouseButton::Left); });
  desktop::RunFor(200);
  // The popup hangs from the point where the drag began, client (152, 80), not from the pressed
  // point (150, 80). With the pointer at (500, 400) its corner is therefore at (348, 320).
  const Point dragged{500 - kBackground.x - 2, 400 - kBackground.y};
  EXPECT_TRUE(PopupVisible());
  EXPECT_EQ((Point{PopupRect().left, PopupRect().top}), dragged);
  EXPECT_TRUE(tb::ControllerState::Instance().moved);
  EXPECT_EQ(tb::ControllerState::Instance().savedPosition, dragged);
  // The next track's popup comes up at the dragged place.
  desktop::RunFor(kTimeToStay + 100);
  ASSERT_FALSE(PopupVisible());
  // A new track brings the popup up again after it has hidden, which shows that the saved position
  // and not the skin's is used.
  host_.GetLibrary().playlistPosition = 1;
  desktop::RunFor(300);
  ASSERT_TRUE(PopupVisible());
  EXPECT_EQ((Point{PopupRect().left, PopupRect().top}), dragged);
  tb::SnapToOrigin();
  desktop::RunFor(10);
  EXPECT_EQ((Point{PopupRect().left, PopupRect().top}), kSkinPosition);
  EXPECT_FALSE(tb::ControllerState::Instance().moved);
}

TEST_F(PopupEventsTest, TheMiddleButtonsPlaylistMenuKeepsThePopupAndPlaysTheChosenTrack) {
  Start();
  // The menu stays open longer than the stay time; events sent meanwhile are
  // not answered.
  const desktop::Millis answer = desktop::Now() + 10 + 2 * kTimeToStay;
  // Click spends 10 ms on the move before it presses, which is the 10 in answer, so the menu is
  // open for about two stay times. The path is matched to the label without regard to case.
  sim_->ScriptMenuAnswer({desktop::MenuAnswer::Kind::Path, "artist - track 3", 0, answer});
  // Starts at -1 so that a query that never ran cannot pass for the 0 expected while the menu is
  // open.
  std::int32_t answeredWhileOpen = -1;
  bool visibleWhileOpen = false;
  // The captured locals are still alive when this fires, because Click does not return until the
  // menu has closed.
  sim_->ScheduleInput(answer - 100, [&] {
    answeredWhileOpen = Ask(tb::PopupEventKind::CursorQuery, kButton);
    visibleWhileOpen = PopupVisible();
  });
  commands_.clear();
  Click(kBackground, MouseButton::Middle);
  ASSERT_EQ(sim_->Menus().size(), 1U);
  const desktop::MenuRecord& menu = sim_->Menus()[0];
  ASSERT_EQ(menu.menu.Items().size(), 3U);
  EXPECT_EQ(menu.menu.Items()[0].label, "Artist - Track 1");
  // Menu ids count from 1 because playlist positions count from 0: the third item has id 3 and is
  // sent to the host as position 2, followed by play.
  EXPECT_EQ(menu.menu.Items()[2].id, 3U);
  EXPECT_EQ(menu.chosen, 3U);
  EXPECT_EQ(menu.owner, Popup().Hwnd());
  EXPECT_EQ(answeredWhileOpen, 0);
  EXPECT_TRUE(visibleWhileOpen);
  EXPECT_FALSE(tb::Plugin().menuOpen);
  EXPECT_EQ(commands_, (std::vector<std::string>{"playlist::2", "playback:play:0"}));
  EXPECT_EQ(Ask(tb::PopupEventKind::CursorQuery, kButton), 1);
  // The stay time starts again when the menu closes.
  desktop::RunFor(kTimeToStay - 200);
  EXPECT_TRUE(PopupVisible());
  // Together with the wait before it this makes 5200 ms since the menu closed, just over the stay
  // time.
  desktop::RunFor(400);
  EXPECT_FALSE(PopupVisible());
}

// A "popup.sendto" button opens the Send To menu, whose choice runs through
// the context menu's executor; the popup stays.
TEST_F(PopupEventsTest, TheSendToButtonOpensItsMenuAndRunsTheChoice) {
  Start("popup.sendto");
  // The path names the item without the "&" of its label and in lower case.
  sim_->ScriptMenuAnswer({desktop::MenuAnswer::Kind::Path, "clipboard", 0, 0});
  Click(kButton);
  ASSERT_EQ(sim_->Menus().size(), 1U);
  const desktop::MenuRecord& menu = sim_->Menus()[0];
  EXPECT_EQ(desktop::MenuText(menu.menu), "100 &File...\n101 &Clipboard\n");
  EXPECT_EQ(menu.owner, Popup().Hwnd());
  // The kind is left as a property on the owner window, where it can still be read after the menu
  // has closed.
  EXPECT_STREQ(tb::PopupMenuKindName(desktop::GetProp(menu.owner, tb::kPopupMenuProperty)), "sendto");
  EXPECT_EQ(sim_->Clipboards().size(), 1U);
  EXPECT_FALSE(tb::Plugin().menuOpen);
  EXPECT_TRUE(PopupVisible());
}

TEST_F(PopupEventsTest, AnEmptyPlaylistGivesAnEmptyMenuAndNothingChosenChangesNothing) {
  Start();
  // Emptied only after Start, because without a track there would be no popup to click.
  host_.GetLibrary().tracks.clear();
  commands_.clear();
  Click(kBackground, MouseButton::Middle);
  ASSERT_EQ(sim_->Menus().size(), 1U);
  EXPECT_TRUE(sim_->Menus()[0].menu.Items().empty());
  EXPECT_TRUE(commands_.empty());
}

TEST_F(PopupEventsTest, AFailureWhileTheMenuIsOpenClearsTheFlag) {
  Start();
  // The answer would come at 1000 ms, so the exception at 500 ms strikes while the menu is still
  // open. If menuOpen stayed set, later queries would go on being answered with 0.
  sim_->ScriptMenuAnswer({desktop::MenuAnswer::Kind::None, "", 0, desktop::Now() + 1000});
  sim_->ScheduleInput(desktop::Now() + 500, [] { throw std::runtime_error("gone wrong"); });
  Click(kBackground, MouseButton::Middle);
  desktop::RunFor(1000);
  EXPECT_FALSE(tb::Plugin().menuOpen);
  EXPECT_EQ(Ask(tb::PopupEventKind::CursorQuery, kButton), 1);
}

TEST_F(PopupEventsTest, HoveringAButtonDrawsItsFrameAndLeavingDrawsTheRestingLookOnce) {
  Start();
  // Pixel (8, 8) lies two pixels outside the button's corner at (10, 10), where only the hover
  // frame can differ from the plain background at (150, 80).
  const auto frameShown = [] {
    const gfx::Bitmap* surface = desktop::GetWindowSurface(Popup().Hwnd());
    return surface != nullptr && surface->Pixel(8, 8) != surface->Pixel(150, 80);
  };
  MoveTo(kButton);
  EXPECT_TRUE(frameShown());
  int paints = 0;
  sim_->OnWindowEvent([&paints](const desktop::WindowEvent& e) {
    if (e.kind == desktop::WindowEventKind::Painted && e.hwnd == Popup().Hwnd()) ++paints;
  });
  // What one drawing of the popup paints.
  tb::RefreshPopup();
  // One drawing may cause several paint events, so the number is measured here with a refresh and
  // the leave is compared with it, instead of assuming one.
  const int perDrawing = paints;
  ASSERT_GT(perDrawing, 0);
  paints = 0;
  // Straight off the popup: the leave draws it once, without the frame.
  sim_->MoveMouse({900, 900});
  desktop::RunFor(10);
  EXPECT_FALSE(frameShown());
  EXPECT_EQ(paints, perDrawing);
  // The callback holds a reference to the local paints, so it has to be removed before the test
  // returns and teardown causes more window events.
  sim_->OnWindowEvent(nullptr);
}

}  // namespace
