/*
 * Exercises menus built in memory: finding items by path or id, changing them, and tracking them
 * without a user. The tests share the entries of SampleMenu. TrackPopupMenu takes its answer from
 * the script given to SimBackend, lets simulated time pass, returns the chosen id or 0, and leaves
 * a record in Menus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/Clock.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Menu.h"
#include "platform/desktop/Timer.h"
#include "platform/desktop/Window.h"

namespace {

using namespace desktop;

// "&Play", a separator, a greyed item, a checked one and a submenu.
Menu SampleMenu() {
  Menu sendTo;
  sendTo.Append(MF_STRING, 21, "&Clipboard");
  sendTo.Append(MF_STRING | MF_GRAYED, 22, "&FTP site");
  Menu menu;
  menu.Append(MF_STRING, 1, "&Play");
  menu.AppendSeparator();
  menu.Append(MF_STRING | MF_GRAYED, 2, "&Hide Window");
  menu.Append(MF_STRING | MF_CHECKED, 3, "Rock && Roll");
  menu.AppendSubMenu(std::move(sendTo), "&Send To");
  return menu;
}

TEST(DesktopMenu, ItemsAreChosenByPathWithoutMarksOrCaseAndOnlyWhenChoosable) {
  const Menu menu = SampleMenu();
  // The labels lose their marks before they are compared but the path does not, so "&Play" finds
  // nothing, while " PLAY " is trimmed and matches. A greyed item, the submenu itself and a
  // submenu item named without its parent all give 0.
  const struct {
    const char* path;
    UINT id;
  } cases[] = {
      {"Play", 1},          {"play", 1},        {"&Play", 0},         {" PLAY ", 1},
      {"Hide Window", 0},   {"Rock & Roll", 3}, {"Send To>Clipboard", 21}, {"send to > clipboard", 21},
      {"Send To>FTP site", 0}, {"Send To", 0},  {"Clipboard", 0},     {"", 0},
      {"Missing", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(menu.IdForPath(c.path), c.id) << c.path;
  const struct {
    UINT id;
    UINT chosen;
  } ids[] = {{1, 1}, {2, 0}, {3, 3}, {21, 21}, {22, 0}, {99, 0}, {0, 0}};
  for (const auto& c : ids) EXPECT_EQ(menu.IdIfChoosable(c.id), c.chosen) << c.id;
}

TEST(DesktopMenu, CheckAndEnableChangeTheItem) {
  Menu menu = SampleMenu();
  EXPECT_TRUE(menu.Check(1, true));
  EXPECT_TRUE(menu.Enable(2, true));
  EXPECT_FALSE(menu.Check(42, true));
  // Separators count as items, so the entry with id 2 stands at index 2, not 1.
  EXPECT_TRUE(menu.Items()[0].checked);
  EXPECT_FALSE(menu.Items()[2].greyed);
  EXPECT_EQ(menu.IdForPath("Hide Window"), 2U);
  EXPECT_EQ(PlainMenuLabel("Sna&p To Origin"), "Snap To Origin");
  EXPECT_EQ(PlainMenuLabel("A&&B&"), "A&B");
}

TEST(DesktopMenu, TrackingAsksTheScriptWhileTimersGoOnAndRecordsTheMenu) {
  SimBackend& sim = Reset();
  CreateParams params;
  const HWND owner = CreateWindowEx(params);
  int ticks = 0;
  SetTimer(owner, 1, 100, [&ticks](HWND, UINT, std::uintptr_t, std::uint32_t) { ++ticks; });
  // The last number is the time the menu stays open: in 450 ms the 100 ms timer ticks at 100, 200,
  // 300 and 400.
  sim.ScriptMenuAnswer({MenuAnswer::Kind::Path, "send to>clipboard", 0, 450});
  sim.ScriptMenuAnswer({MenuAnswer::Kind::Id, "", 2, 0});
  const Menu menu = SampleMenu();
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, {30, 40}, owner), 21U);
  EXPECT_EQ(Now(), 450U);
  EXPECT_EQ(ticks, 4);
  // A greyed id is not chosen, and without an answer the menu closes.
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, {30, 40}, owner), 0U);
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, {30, 40}, owner), 0U);
  EXPECT_EQ(Now(), 450U);
  // The two menus that closed without a choice are recorded as well.
  ASSERT_EQ(sim.Menus().size(), 3U);
  EXPECT_EQ(sim.Menus()[0].chosen, 21U);
  EXPECT_EQ(sim.Menus()[0].at, (Point{30, 40}));
  EXPECT_EQ(sim.Menus()[0].owner, owner);
  EXPECT_EQ(sim.Menus()[0].menu.Items().size(), 5U);
  Reset();
}

}  // namespace
