#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "ControllerFixture.h"
#include "controller/ContextMenu.h"
#include "controller/StartUp.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Shell.h"
#include "platform/ftp/Client.h"
#include "platform/ftp/SimClient.h"
#include "popup/CPopup.h"
#include "popup/ContextMenu.h"
#include "popup/PopupProperties.h"
#include "publishing/FtpSites.h"
#include "publishing/Uploads.h"
#include "skins/SkinGlobals.h"
#include "support/TempDir.h"

namespace {

using desktop::MouseButton;
using desktop::Point;
namespace fs = std::filesystem;

constexpr Point kSkinPosition{100, 100};
constexpr int kTimeToStay = 5000;

// The plug-in showing the skin "Test" of a skins folder that also holds
// "Other", two FTP sites configured; the context menu is opened with a right
// click on the popup and answered by the script. Everything the host was
// sent is recorded, the uploads go to a simulated client.
class ContextMenuTest : public ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    tb::CPopup::ResetLastMousePosition();
    tb::ResetSkinGlobals();
    client_ = std::make_shared<ftp::SimClient>();
    ftp::UseClient(client_);
  }
  void TearDown() override {
    tb::ShutDown();
    tb::CancelUploads();
    tb::ClearFtpSites();
    ftp::UseClient(nullptr);
    ControllerFixture::TearDown();
  }

  std::string Skins() const { return (fs::path(home_.ConfigHome()) / "skins").string(); }
  std::string SkinFile(const char* name) const { return Skins() + "/" + name + "/Config.INI"; }
  std::string SettingsFile() const { return home_.ConfigHome() + "/Tunebeacon/Settings.INI"; }

  void Start(const std::string& popupSettings = "") {
    for (const char* name : {"Test", "Other"}) {
      fs::create_directories(fs::path(Skins()) / name);
      std::ofstream(SkinFile(name)) << "[General]\nBackgroundWidth=200\nBackgroundHeight=100\nPosition=100,100\n"
                                       "TimeToShow=0\nTimeToStay="
                                    << kTimeToStay << "\nTimeToHide=0\nBlend=True\n";
    }
    WriteSettings("[Popup]\nPoll=100\nSkin=Test\n" + popupSettings + "[Skins]\nPath=" + Skins() +
                  "/\n[Ftp]\nNumFtps=2\n[Ftp 1]\nAddress=one.example\nFilename=one.jpg\n"
                  "[Ftp 2]\nAddress=two.example\nFilename=two.jpg\n");
    StartAndShow();
  }

  void StartAndShow() {
    host_.OnCommand([this](const hostsim::HostCommand& c) {
      commands_.push_back(c.kind + ":" + c.name + ":" + std::to_string(c.value));
    });
    tb::StartUp(Automation());
    // The first poll (333 ms without a settings file) shows the popup.
    desktop::RunFor(400);
    ASSERT_TRUE(PopupVisible());
  }

public:
  static tb::CPopup& Popup() { return *tb::ControllerState::Instance().popup; }
protected:
  static bool PopupVisible() {
    const auto& popup = tb::ControllerState::Instance().popup;
    return popup && popup->IsVisible();
  }
  static Point PopupOrigin() {
    const gfx::Rect r = desktop::GetWindowRect(Popup().Hwnd());
    return {r.left, r.top};
  }

  // A right click on the popup's background; the menu answers with the
  // command (0: the menu is closed without a choice).
  void Choose(desktop::UINT command) {
    sim_->ScriptMenuAnswer({desktop::MenuAnswer::Kind::Id, "", command, 0});
    const Point origin = PopupOrigin();
    sim_->MoveMouse({origin.x + 150, origin.y + 80});
    desktop::RunFor(10);
    sim_->PressButton(MouseButton::Right);
    sim_->ReleaseButton(MouseButton::Right);
    desktop::RunFor(10);
  }

  std::string LastMenuText() const { return desktop::MenuText(sim_->Menus().back().menu); }

public:
  static void WaitForUploads() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (tb::RunningUploads() > 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

protected:
  std::vector<std::string> commands_;
  std::shared_ptr<ftp::SimClient> client_;
};

// The menu of the live state, owned by the popup at the cursor; closing it
// without a choice runs nothing and the stay time starts again.
TEST_F(ContextMenuTest, TheRightButtonOpensTheMenuAndNoChoiceRestartsTheStayTime) {
  Start();
  desktop::RunFor(kTimeToStay - 1000);
  commands_.clear();
  Choose(0);
  ASSERT_EQ(sim_->Menus().size(), 1U);
  const desktop::MenuRecord& record = sim_->Menus()[0];
  EXPECT_EQ(record.owner, Popup().Hwnd());
  EXPECT_STREQ(tb::PopupMenuKindName(desktop::GetProp(record.owner, tb::kPopupMenuProperty)), "context");
  EXPECT_EQ(record.at, (Point{PopupOrigin().x + 150, PopupOrigin().y + 80}));
  const std::string text = LastMenuText();
  EXPECT_NE(text.find(" Test [checked]\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" Other\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  1000 one.example\n  1001 two.example\n"), std::string::npos) << text;
  EXPECT_NE(text.find("996 Enable &Sound [checked]"), std::string::npos) << text;
  EXPECT_NE(text.find("998 Sna&p To Origin [greyed]"), std::string::npos) << text;
  EXPECT_EQ(tb::SkinsMenuList().size(), 2U);
  EXPECT_FALSE(tb::Plugin().menuOpen);
  EXPECT_TRUE(commands_.empty());
  desktop::RunFor(kTimeToStay - 200);
  EXPECT_TRUE(PopupVisible());
  desktop::RunFor(400);
  EXPECT_FALSE(PopupVisible());
}

// What a command's check looks at.
struct Outcome {
  const desktop::SimBackend& sim;
  const ftp::SimClient& client;
  std::string settingsFile;
  std::string skinFile;
};

struct CommandCase {
  const char* name;
  desktop::UINT command;
  std::string settings;
  // The host commands sent, and whether the popup is up once the posted
  // requests have run.
  std::vector<std::string> sent;
  bool visibleAfter;
  std::function<void(const Outcome&)> check;
};

class ContextMenuCommands : public ContextMenuTest, public ::testing::WithParamInterface<CommandCase> {};

bool FileHolds(const std::string& file, const char* line) {
  return testsupport::ReadFile(file).find(line) != std::string::npos;
}

void ExpectOpened(const Outcome& o, const std::string& target) {
  ASSERT_EQ(o.sim.ShellOpens().size(), 1U);
  EXPECT_EQ(o.sim.ShellOpens()[0].verb, "open");
  EXPECT_EQ(o.sim.ShellOpens()[0].target, target);
}

const CommandCase kCommandCases[] = {
    {"NoRating", 1, "", {"rating::0"}, true, nullptr},
    {"ThreeStars", 4, "", {"rating::3"}, true, nullptr},
    {"RatingThenHide", 6, "HideOnRating=True\n", {"rating::5"}, false, nullptr},
    {"SaveAs", 100, "", {}, true,
     [](const Outcome& o) {
       ASSERT_EQ(o.sim.SaveDialogs().size(), 1U);
       EXPECT_EQ(o.sim.SaveDialogs()[0].request.title, "Save As");
       EXPECT_EQ(o.sim.SaveDialogs()[0].request.owner, ContextMenuTest::Popup().Hwnd());
     }},
    {"Clipboard", 101, "", {}, true, [](const Outcome& o) { EXPECT_EQ(o.sim.Clipboards().size(), 1U); }},
    {"EditSettings", 995, "", {}, true, [](const Outcome& o) { ExpectOpened(o, o.settingsFile); }},
    {"Sound", 996, "", {}, true,
     [](const Outcome& o) {
       EXPECT_TRUE(FileHolds(o.settingsFile, "EnableSound=False"));
       EXPECT_FALSE(tb::TheSettings().EnableSound);
     }},
    {"Hide", 999, "", {}, false, nullptr},
    {"SecondSite", 1001, "", {}, false,
     [](const Outcome& o) {
       ContextMenuTest::WaitForUploads();
       ASSERT_EQ(o.client.Puts().size(), 1U);
       EXPECT_EQ(o.client.Puts()[0].site.address, "two.example");
     }},
    {"SkinDebug", 2001, "", {}, true, [](const Outcome& o) { EXPECT_TRUE(FileHolds(o.skinFile, "Debug=True")); }},
    {"EditSkin", 2002, "", {}, true, [](const Outcome& o) { ExpectOpened(o, o.skinFile); }},
};

// Each command's effect, through the simulated desktop and the substitute
// host; the posted requests run once the menu has closed.
TEST_P(ContextMenuCommands, RunsItsEffect) {
  const CommandCase& c = GetParam();
  Start(c.settings);
  commands_.clear();
  Choose(c.command);
  EXPECT_EQ(sim_->Menus().back().chosen, c.command);
  EXPECT_EQ(commands_, c.sent);
  desktop::RunFor(50);
  EXPECT_EQ(PopupVisible(), c.visibleAfter);
  if (c.check) c.check({*sim_, *client_, SettingsFile(), SkinFile("Test")});
}

INSTANTIATE_TEST_SUITE_P(Table, ContextMenuCommands, ::testing::ValuesIn(kCommandCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Identifiers of no command do nothing: the sites past the hundredth among
// them, which the menu lists but cannot publish to.
TEST_F(ContextMenuTest, IdentifiersOfNoCommandDoNothing) {
  Start();
  commands_.clear();
  for (const desktop::UINT command : {0U, 7U, 99U, 102U, 1100U, 1999U, 2000U, 2003U}) tb::RunMenuCommand(command);
  desktop::RunFor(50);
  WaitForUploads();
  EXPECT_TRUE(PopupVisible());
  EXPECT_TRUE(commands_.empty());
  EXPECT_TRUE(client_->Puts().empty());
  EXPECT_TRUE(sim_->ShellOpens().empty());
  EXPECT_TRUE(sim_->SaveDialogs().empty());
  EXPECT_TRUE(sim_->Clipboards().empty());
}

// The skin choices are posted with the index of the list the menu showed,
// -1 for "Random", and written back.
TEST_F(ContextMenuTest, ChoosingASkinPostsItsIndexAndShowsIt) {
  Start();
  Choose(0);
  const auto& list = tb::SkinsMenuList();
  const auto other = std::find(list.begin(), list.end(), "Other") - list.begin();
  Choose(tb::kCommandFirstSkin + static_cast<desktop::UINT>(other));
  desktop::RunFor(300);
  EXPECT_EQ(tb::TheSettings().Skin, "Other");
  EXPECT_NE(testsupport::ReadFile(SettingsFile()).find("Skin=Other"), std::string::npos);
  EXPECT_TRUE(PopupVisible());
  Choose(tb::kCommandRandomSkin);
  desktop::RunFor(300);
  EXPECT_TRUE(tb::TheSettings().Skin == "Test" || tb::TheSettings().Skin == "Other") << tb::TheSettings().Skin;
  EXPECT_TRUE(PopupVisible());
}

// "Sna&p To Origin" is greyed until the popup is dragged, and again once it
// has been used.
TEST_F(ContextMenuTest, SnapToOriginIsGreyedUntilADragAndAfterItIsUsed) {
  Start();
  Choose(tb::kCommandSnapToOrigin);
  EXPECT_EQ(sim_->Menus().back().chosen, 0U);
  const Point origin = PopupOrigin();
  sim_->MoveMouse({origin.x + 150, origin.y + 80});
  desktop::RunFor(10);
  sim_->PressButton(MouseButton::Left);
  sim_->ScheduleInput(desktop::Now() + 50, [&] { sim_->MoveMouse({origin.x + 152, origin.y + 80}); });
  sim_->ScheduleInput(desktop::Now() + 100, [this] { sim_->MoveMouse({500, 400}); });
  sim_->ScheduleInput(desktop::Now() + 150, [this] { sim_->ReleaseButton(MouseButton::Left); });
  desktop::RunFor(200);
  ASSERT_NE(PopupOrigin(), kSkinPosition);
  Choose(tb::kCommandSnapToOrigin);
  EXPECT_EQ(sim_->Menus().back().chosen, tb::kCommandSnapToOrigin);
  EXPECT_EQ(PopupOrigin(), kSkinPosition);
  Choose(0);
  EXPECT_NE(LastMenuText().find("998 Sna&p To Origin [greyed]"), std::string::npos);
}

// The About box opens from the menu and from the control's About button
// (not while a menu is open), owned by the control window and stating the
// host's version read at attach and the files in use.
TEST_F(ContextMenuTest, TheAboutBoxOpensFromTheMenuAndTheButton) {
  Start();
  Choose(tb::kCommandAbout);
  ASSERT_EQ(sim_->Dialogs().size(), 1U);
  const desktop::DialogRecord& box = sim_->Dialogs()[0];
  EXPECT_EQ(box.dialog.title, "About Tune Beacon");
  EXPECT_EQ(box.owner, tb::Plugin().controlWindow);
  ASSERT_EQ(box.dialog.lines.size(), 7U);
  ASSERT_FALSE(tb::HostState::Instance().version.text.empty());
  EXPECT_EQ(box.dialog.lines[4], "Host: " + tb::HostState::Instance().version.text);
  EXPECT_EQ(box.dialog.lines[5], "Settings file: " + SettingsFile());
  EXPECT_EQ(box.dialog.lines[6], "Skins folder: " + Skins() + "/");
  const auto click = [this] {
    desktop::SendMessage(tb::Plugin().controlWindow, desktop::WM_COMMAND,
                         desktop::MakeWParam(tb::ControlWindow::kAboutButtonId, desktop::BN_CLICKED),
                         desktop::HandleToLParam(controlWindow_->AboutButton()));
  };
  click();
  EXPECT_EQ(sim_->Dialogs().size(), 2U);
  tb::Plugin().menuOpen = true;
  click();
  tb::Plugin().menuOpen = false;
  EXPECT_EQ(sim_->Dialogs().size(), 2U);
}

// With no settings file at all, editing the settings first writes the
// per-user file from the commented template.
TEST_F(ContextMenuTest, EditingWithoutASettingsFileWritesTheTemplateFirst) {
  StartAndShow();
  ASSERT_FALSE(fs::exists(SettingsFile()));
  Choose(tb::kCommandEditSettings);
  ASSERT_EQ(sim_->ShellOpens().size(), 1U);
  EXPECT_EQ(sim_->ShellOpens()[0].target, SettingsFile());
  EXPECT_EQ(testsupport::ReadFile(SettingsFile()), std::string(tb::SettingsTemplate()));
  EXPECT_NE(tb::SettingsTemplate().find("[Popup]"), std::string::npos);
  EXPECT_EQ(tb::SettingsTemplate().front(), ';');
}

}  // namespace
