/*
 * Checks that a text script of timed input commands is parsed into command records and then played
 * on the simulated desktop. Parsing is tested by itself first, on good scripts and on bad lines.
 * The later tests hand the parsed commands to ScheduleInput and move the virtual clock, either
 * with RunFor or by opening a menu or dialog that waits for its answer. The simulated desktop is
 * shared state, so each test that schedules input resets it before it starts and again when it
 * ends.
 */
#include "InputScript.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/Clock.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Dialog.h"
#include "platform/desktop/FileDialog.h"
#include "platform/desktop/HotKey.h"
#include "platform/desktop/Menu.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/ShellHook.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowPos.h"

namespace {

using tbhost::InputCommand;
using Kind = InputCommand::Kind;

tbhost::ParsedInput Parse(const std::string& text) {
  std::istringstream in(text);
  return tbhost::ParseInput(in);
}

TEST(InputScript, EachCommandIsReadWithItsTimeAndLine) {
  const auto parsed = Parse(
      "# a comment\n"
      "\n"
      "100 move 5,-6\n"
      "  200   move popup:12, 34  \n"
      "300 down left\n"
      "300 up right\n"
      "400 click middle\n"
      "500 wheel -120\n"
      "600 hotkey Ctrl+Alt+N\n"
      "700 menu Skins > Glass\n"
      "800 menu #3\n"
      "900 menu None\n");
  // Both checks are fatal because the lines below index the commands directly.
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.commands.size(), 10U);
  const auto& c = parsed.commands;
  EXPECT_EQ(c[0].kind, Kind::Move);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].at, 100);
  EXPECT_EQ(c[0].point, (desktop::Point{5, -6}));
  EXPECT_FALSE(c[0].popupPoint);
  EXPECT_TRUE(c[1].popupPoint);
  EXPECT_EQ(c[1].point, (desktop::Point{12, 34}));
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[2].kind, Kind::Down);
  EXPECT_EQ(c[2].button, desktop::MouseButton::Left);
  EXPECT_EQ(c[3].kind, Kind::Up);
  EXPECT_EQ(c[3].button, desktop::MouseButton::Right);
  EXPECT_EQ(c[4].kind, Kind::Click);
  EXPECT_EQ(c[4].button, desktop::MouseButton::Middle);
  EXPECT_EQ(c[5].delta, -120);
  EXPECT_EQ(c[6].kind, Kind::Hotkey);
  EXPECT_EQ(c[6].modifiers, desktop::MOD_CONTROL | desktop::MOD_ALT);
  EXPECT_EQ(c[6].key, static_cast<std::uint32_t>('N'));
  EXPECT_EQ(c[7].answer.kind, desktop::MenuAnswer::Kind::Path);
  EXPECT_EQ(c[7].answer.path, "Skins > Glass");
  EXPECT_EQ(c[8].answer.kind, desktop::MenuAnswer::Kind::Id);
  EXPECT_EQ(c[8].answer.id, 3U);
  // The script spells it "None" while the error text says "none", so the word is matched without
  // regard to case.
  EXPECT_EQ(c[9].answer.kind, desktop::MenuAnswer::Kind::None);
}

TEST(InputScript, ABadLineIsNamedByItsNumber) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"jump 1,2", "line 2: \"jump\" is not a time"},
      {"-5 move 1,2", "line 2: \"-5\" is not a time"},
      {"1000000001 move 1,2", "line 2: \"1000000001\" is not a time"},
      {"10 fly", "line 2: unknown command \"fly\""},
      {"10 move 1", "line 2: move needs X,Y or popup:X,Y"},
      {"10 move popup:a,b", "line 2: move needs X,Y or popup:X,Y"},
      {"10 click", "line 2: click needs left, right or middle"},
      {"10 down both", "line 2: down needs left, right or middle"},
      {"10 wheel up", "line 2: wheel needs a whole number"},
      {"10 hotkey ctrl+alt", "line 2: hotkey needs a key combination"},
      {"10 menu", "line 2: menu needs a label path, #ID or none"},
      {"10 menu #0", "line 2: menu #ID needs a positive whole number"},
      {"10 appcommand louder", "line 2: appcommand needs next, previous, stop, playpause or a number"},
      {"10 appcommand 4096", "line 2: appcommand needs next, previous, stop, playpause or a number"},
      {"10 save", "line 2: save needs a path or cancel"},
      {"10 dialog", "line 2: dialog needs a button label"},
      {"10", "line 2: unknown command \"\""},
  };
  for (const auto& c : cases) {
    const auto parsed = Parse(std::string("10 move 1,1\n") + c.line + "\n20 click left\n");
    EXPECT_TRUE(parsed.commands.empty()) << c.line;
    // Only the start of the message is compared, so the parser may add more detail after the
    // expected text.
    EXPECT_EQ(parsed.error.substr(0, std::string(c.error).size()), c.error) << c.line << ": " << parsed.error;
  }
}

// A media key is one shell event with its command in the high word, run at
// its time.
TEST(InputScript, AnAppCommandIsAShellEventAtItsTime) {
  // A command can be given by name or by number: "next" becomes 11, "playpause" becomes 14 and a
  // plain 8 stays 8.
  const auto parsed = Parse("100 appcommand next\n200 appcommand playpause\n300 appcommand 8\n");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.commands.size(), 3U);
  EXPECT_EQ(parsed.commands[0].kind, Kind::AppCommand);
  EXPECT_EQ(parsed.commands[0].appCommand, 11U);
  EXPECT_EQ(parsed.commands[1].appCommand, 14U);
  EXPECT_EQ(parsed.commands[2].appCommand, 8U);
  desktop::SimBackend& sim = desktop::Reset();
  tbhost::ScheduleInput(sim, parsed.commands, 0, nullptr);
  // Stopping at 250 leaves the command due at 300 unrun, hence two shell events from three
  // commands.
  desktop::RunFor(250);
  ASSERT_EQ(sim.ShellEvents().size(), 2U);
  EXPECT_EQ(sim.ShellEvents()[0].code, desktop::HSHELL_APPCOMMAND);
  // Command 11 is 0x0B, and shifted into the high word it gives 0x000B0000. In the same way 14
  // gives 0x000E0000.
  EXPECT_EQ(sim.ShellEvents()[0].lParam, 0x000B0000);
  EXPECT_EQ(sim.ShellEvents()[1].lParam, 0x000E0000);
  desktop::Reset();
}

// The commands run on the desktop at their times, a popup point measured
// from the popup window as it is then, and the frame hook runs once the
// desktop has handled each.
TEST(InputScript, CommandsRunAtTheirTimesAndPopupPointsFollowThePopup) {
  desktop::SimBackend& sim = desktop::Reset();
  desktop::CreateParams params;
  params.title = "Tune Beacon";
  params.rect = {100, 200, 400, 300};
  const desktop::HWND popup = desktop::CreateWindowEx(params);
  const auto parsed = Parse("50 move popup:10,20\n150 move popup:10,20\n200 menu #4\n");
  ASSERT_EQ(parsed.error, "");
  std::vector<std::pair<desktop::Millis, desktop::Point>> seen;
  // The hook notes the time and the cursor after each handled command. It holds references to
  // locals, so these must outlive the RunFor calls below.
  tbhost::ScheduleInput(sim, parsed.commands, 0, [&] { seen.emplace_back(desktop::Now(), sim.CursorPos()); });
  desktop::RunFor(100);
  // The window moves at time 100, between the two scripted moves. SWP_NOSIZE makes the zero width
  // and height count for nothing.
  desktop::SetWindowPos(popup, desktop::kNoWindow, 500, 600, 0, 0,
                        desktop::SWP_NOSIZE | desktop::SWP_NOZORDER | desktop::SWP_NOACTIVATE);
  desktop::RunFor(100);
  EXPECT_FALSE(sim.InputPending());
  ASSERT_EQ(seen.size(), 2U);
  // The same script point, 10,20, lands at 110,220 while the window is at 100,200, and at 510,620
  // once it is at 500,600.
  EXPECT_EQ(seen[0], (std::pair<desktop::Millis, desktop::Point>{50, {110, 220}}));
  EXPECT_EQ(seen[1], (std::pair<desktop::Millis, desktop::Point>{150, {510, 620}}));
  desktop::Menu menu;
  menu.Append(desktop::MF_STRING, 4, "Four");
  EXPECT_EQ(desktop::TrackPopupMenu(menu, desktop::TPM_RETURNCMD, {0, 0}, popup), 4U);
  EXPECT_EQ(desktop::Now(), 200) << "the menu waited for its answer";
  desktop::Reset();
}

// The save and dialog answers wait for their time like a menu answer.
TEST(InputScript, SaveAndDialogAnswersAreGivenAtTheirTimes) {
  desktop::SimBackend& sim = desktop::Reset();
  // The path keeps its inner space. "Cancel" is taken as the cancel word whatever its case and
  // leaves savePath empty.
  const auto parsed = Parse("100 save /tmp/out/popup file.png\n200 save Cancel\n300 dialog system information...\n");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.commands.size(), 3U);
  EXPECT_EQ(parsed.commands[0].kind, Kind::Save);
  EXPECT_EQ(parsed.commands[1].savePath, std::nullopt);
  EXPECT_EQ(parsed.commands[2].kind, Kind::Dialog);
  tbhost::ScheduleInput(sim, parsed.commands, 0, nullptr);
  desktop::SaveDialogRequest request;
  request.bufferSize = 260;
  // No RunFor is needed here: the call itself waits, moving the virtual clock on to 100, when the
  // first answer is due. The next call takes the second answer at 200, so the order of the calls
  // must follow the script.
  EXPECT_EQ(desktop::GetSaveFileName(request), std::optional<std::string>("/tmp/out/popup file.png"));
  EXPECT_EQ(desktop::Now(), 100);
  EXPECT_EQ(desktop::GetSaveFileName(request), std::nullopt);
  EXPECT_EQ(desktop::Now(), 200);
  desktop::DialogTemplate dialog;
  dialog.buttons = {{1, "System Information...", false}, {2, "OK", false}};
  dialog.defaultButton = 2;
  // The scripted label is in lower case and still picks "System Information...", whose id is 1.
  EXPECT_EQ(desktop::RunDialog(dialog, desktop::kNoWindow), 1);
  EXPECT_EQ(desktop::Now(), 300);
  // The script has no answer left, so the dialog returns its default button, 2.
  EXPECT_EQ(desktop::RunDialog(dialog, desktop::kNoWindow), 2);
  desktop::Reset();
}

}  // namespace
