/*
 * Checks the popup's context menu by building it from a ContextMenuFacts value and comparing its
 * text form. In that text a submenu's label ends in >, its entries are indented and show command
 * number and label, and --- is a separator. The expected text is put together from shared pieces
 * for the rating, sending and options submenus, so a test spells out only what its facts change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "popup/ContextMenu.h"

namespace {

using tb::BuildContextMenu;
using tb::ContextMenuFacts;

// Two skins, the second current, sound on, no sites, never dragged.
ContextMenuFacts Defaults() {
  ContextMenuFacts facts;
  facts.skins = {"Classic", "Adaptive"};
  facts.currentSkin = "Adaptive";
  facts.soundEnabled = true;
  return facts;
}

// A rating's command is one more than the rating, from 2 for one to 6 for five, and 1 stands for
// no rating.
const std::string kRate =
    "&Rate Track >\n"
    "  2 &1\n"
    "  3 &2\n"
    "  4 &3\n"
    "  5 &4\n"
    "  6 &5\n"
    "  ---\n"
    "  1 No Rating\n"
    "---\n";

std::string Options(bool sound, bool moved) {
  // Snap To Origin is greyed as long as moved is false.
  return std::string("&Options >\n") + "  995 &Edit INI\n" + "  996 Enable &Sound" + (sound ? " [checked]" : "") +
         "\n" + "  999 &Hide Window\n" + "  998 Sna&p To Origin" + (moved ? "" : " [greyed]") + "\n" + "  ---\n" +
         "  997 &About...\n";
}

const std::string kSendToPlain =
    "&Send To >\n"
    "  100 &File...\n"
    "  101 &Clipboard\n"
    "---\n";

TEST(ContextMenu, TheDefaultMenu) {
  EXPECT_EQ(desktop::MenuText(BuildContextMenu(Defaults())),
            kRate +
                "&Skins >\n"
                "  2010 Random\n"
                "  ---\n"
                "  2011 Classic\n"
                "  2012 Adaptive [checked]\n"
                "  ---\n"
                "  2002 &Edit INI\n"
                "  2001 Enable &Debugging\n"
                "---\n" +
                kSendToPlain + Options(true, false));
}

TEST(ContextMenu, WithoutSkinsTheSkinsSubmenuIsEmptyAndTheRestUnchanged) {
  ContextMenuFacts facts = Defaults();
  facts.skins.clear();
  // With no skins even the entries that name no skin, such as Random and Edit INI, are gone.
  EXPECT_EQ(desktop::MenuText(BuildContextMenu(facts)), kRate + "&Skins >\n---\n" + kSendToPlain + Options(true, false));
}

// The skin's checks and the options' checks and greying, each from its fact.
TEST(ContextMenu, ChecksAndGreyingFollowTheFacts) {
  ContextMenuFacts facts = Defaults();
  facts.randomSkin = true;
  // The odd spelling still checks Classic, so names are matched without regard to case. Random and
  // the current skin can be checked together.
  facts.currentSkin = "cLASSIC";
  facts.skinDebug = true;
  facts.soundEnabled = false;
  facts.moved = true;
  EXPECT_EQ(desktop::MenuText(BuildContextMenu(facts)),
            kRate +
                "&Skins >\n"
                "  2010 Random [checked]\n"
                "  ---\n"
                "  2011 Classic [checked]\n"
                "  2012 Adaptive\n"
                "  ---\n"
                "  2002 &Edit INI [checked]\n"
                "  2001 Enable &Debugging [checked]\n"
                "---\n" +
                kSendToPlain + Options(false, true));
}

TEST(ContextMenu, SitesFollowTheClipboardInListOrderAfterASeparator) {
  ContextMenuFacts facts = Defaults();
  facts.sites = {"Home", "Work", "Blog"};
  const desktop::Menu menu = BuildContextMenu(facts);
  // Separators count as items: 0 is Rate Track, 2 Skins and 4 Send To, with separators at 1 and 3.
  // The reference points into menu, which must outlive it.
  const desktop::Menu& sendTo = *menu.Items()[4].submenu;
  EXPECT_EQ(desktop::MenuText(sendTo),
            "100 &File...\n"
            "101 &Clipboard\n"
            "---\n"
            "1000 Home\n"
            "1001 Work\n"
            "1002 Blog\n");
  EXPECT_EQ(desktop::MenuText(tb::BuildSendToMenu(facts.sites)), desktop::MenuText(sendTo));
  // Without sites there is no separator left hanging at the end.
  EXPECT_EQ(desktop::MenuText(tb::BuildSendToMenu({})), "100 &File...\n101 &Clipboard\n");
}

// More sites than commands: each is listed, numbered on past the hundredth.
TEST(ContextMenu, EveryOneOf120SitesIsListed) {
  std::vector<std::string> sites;
  for (int i = 0; i < 120; ++i) sites.push_back("Site " + std::to_string(i));
  const desktop::Menu menu = tb::BuildSendToMenu(sites);
  // Two fixed entries, one separator and 120 sites make 123 items, so the first site is item 3 and
  // the last is item 122, with command 1000 + 119 = 1119.
  ASSERT_EQ(menu.Items().size(), 123U);
  EXPECT_EQ(menu.Items()[3].id, 1000U);
  EXPECT_EQ(menu.Items()[122].label, "Site 119");
  EXPECT_EQ(menu.Items()[122].id, 1119U);
}

}  // namespace
