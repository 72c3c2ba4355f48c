/*
 * Checks how tb::CIni turns the text of a settings file into strings, numbers, switches, colours
 * and paths, and when it falls back on the caller's default. Tests write a file into a temporary
 * folder and read it through a CIni on that path. Two of them rewrite the file behind a live CIni
 * to fix which version a read sees, with and without a Snapshot.
 */
#include "settings/CIni.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/ProfileFile.h"
#include "support/TempDir.h"

namespace {

class CIniTest : public ::testing::Test {
 protected:
  // The profile cache is shared by the whole process, so it is emptied to keep one test's files
  // out of the next.
  void SetUp() override { tb::ProfileCache::Reset(); }

  tb::CIni Ini(std::string_view content) { return tb::CIni(dir_.Write("test.ini", content).string()); }

  testsupport::TempDir dir_;
};

TEST_F(CIniTest, MissingFileSectionOrKeyGiveTheDefault) {
  const tb::CIni none((dir_.Path() / "absent.ini").string());
  EXPECT_EQ(none.GetString("General", "Skin", "Adaptive"), "Adaptive");
  EXPECT_EQ(none.GetInt("Popup", "Poll", 333), 333);
  const tb::CIni empty;
  EXPECT_TRUE(empty.GetBool("Popup", "EnablePopup", true));

  const auto ini = Ini("[Popup]\nPoll=100\n");
  // Poll exists, but under Popup: a key counts only in the section asked for.
  EXPECT_EQ(ini.GetInt("General", "Poll", 5), 5);
  EXPECT_EQ(ini.GetInt("Popup", "Missing", 6), 6);
}

// A key with nothing after the equals sign is present for GetString, which returns "" and not
// "def", while the number and switch reads treat it like a missing key.
TEST_F(CIniTest, EmptyValuesAreEmptyStringsButDefaultsForTypedReads) {
  const auto ini = Ini("[S]\nText=\nNumber=\nRate=\nFlag=\nColour=\n");
  EXPECT_EQ(ini.GetString("S", "Text", "def"), "");
  EXPECT_EQ(ini.GetInt("S", "Number", 42), 42);
  EXPECT_FLOAT_EQ(ini.GetFloat("S", "Rate", 1.5F), 1.5F);
  EXPECT_TRUE(ini.GetBool("S", "Flag", true));
  EXPECT_EQ(ini.GetColour("S", "Colour", tb::NoColour), tb::NoColour);
  EXPECT_EQ(ini.GetColour("S", "Missing", 0x123456u), 0x123456u);
}

TEST_F(CIniTest, TypedReadsUseTheValueSyntaxes) {
  const auto ini = Ini(
      "[Values]\nInt=12px\nNeg=-40\nBad=px\nFloat=0.75\nNoFloat=abc\nYes=Yes\nOn=on\n"
      "Colour=#FF8000\nNamed= Red \nStr=\"  quoted  \"\n");
  EXPECT_EQ(ini.GetInt("Values", "Int", 0), 12);
  EXPECT_EQ(ini.GetInt("Values", "Neg", 0), -40);
  // Text without leading digits reads as 0, not as the default 9; the default is for missing or
  // empty values.
  EXPECT_EQ(ini.GetInt("Values", "Bad", 9), 0);
  EXPECT_FLOAT_EQ(ini.GetFloat("Values", "Float", 1.0F), 0.75F);
  EXPECT_FLOAT_EQ(ini.GetFloat("Values", "NoFloat", 1.0F), 0.0F);
  EXPECT_TRUE(ini.GetBool("Values", "Yes", false));
  // "on" is not a word for true, and it gives false even though the default is true.
  EXPECT_FALSE(ini.GetBool("Values", "On", true));
  // Colours hold red in the lowest byte: FF, 80, 00 for red, green, blue becomes 0x000080FF.
  EXPECT_EQ(ini.GetColour("Values", "Colour", 0), 0x000080FFu);
  EXPECT_EQ(ini.GetColour("Values", "Named", 0), 0x000000FFu);
  EXPECT_EQ(ini.GetString("Values", "Str", ""), "  quoted  ");
  std::string out = "old";
  ini.GetString("values", "INT", out, "");
  EXPECT_EQ(out, "12px");
}

TEST_F(CIniTest, EveryReadSeesTheFileAsItIsNow) {
  const auto path = dir_.Write("live.ini", "[S]\nK=1\n");
  // One reader is kept across the rewrite and the removal, so it must not fix the contents when it
  // is built.
  const tb::CIni ini(path.string());
  EXPECT_EQ(ini.GetInt("S", "K", 0), 1);
  // Same size, rewritten in place within the same clock tick.
  dir_.Write("live.ini", "[S]\nK=2\n");
  EXPECT_EQ(ini.GetInt("S", "K", 0), 2);
  std::filesystem::remove(path);
  EXPECT_EQ(ini.GetInt("S", "K", 7), 7);
}

TEST_F(CIniTest, SnapshotHoldsOneVersionOfTheFile) {
  const auto path = dir_.Write("snap.ini", "[S]\nK=1\n");
  const tb::CIni ini(path.string());
  {
    const tb::CIni::Snapshot snapshot(ini);
    dir_.Write("snap.ini", "[S]\nK=2\n");
    // The read goes through ini, not the snapshot: while a snapshot lives, it holds the version
    // for its CIni.
    EXPECT_EQ(ini.GetInt("S", "K", 0), 1);
  }
  EXPECT_EQ(ini.GetInt("S", "K", 0), 2);
}

TEST_F(CIniTest, PathValuesAreRelativeToTheBaseAndFoundWithoutRegardToCase) {
  dir_.Write("Skins/Blue/Back.PNG", "x");
  // Base and value are joined without a separator, so the base must end in a slash.
  const std::string base = (dir_.Path() / "Skins" / "Blue").string() + "/";
  const auto ini = Ini(
      "[Skin]\nBackground=.\\back.png\nAbsolute=D:\\pics\\a.png\nPlain=pictures\\x.png\nEmpty=\n");
  // Prefixed directly, the "." component kept, and the case matched on disk.
  EXPECT_EQ(ini.GetPath("Skin", "Background", "", base), base + "./Back.PNG");
  EXPECT_EQ(ini.GetPath("Skin", "Absolute", "", base), "D:/pics/a.png");
  // Only a value that starts with a dot gets the base; this one just has its backslash turned.
  EXPECT_EQ(ini.GetPath("Skin", "Plain", "", base), "pictures/x.png");
  EXPECT_EQ(ini.GetPath("Skin", "Empty", "def", base), "");
  // The default passes through the same prefixing and case matching as a value from the file.
  EXPECT_EQ(ini.GetPath("Skin", "Missing", ".\\back.png", base), base + "./Back.PNG");
  EXPECT_EQ(ini.GetPath("Skin", "Background", "", ""), "./back.png");
}

TEST_F(CIniTest, HasSectionIgnoresCase) {
  const auto ini = Ini("[TooltipConfig]\n");
  EXPECT_TRUE(ini.HasSection("tooltipconfig"));
  // The whole name must match, not just its beginning.
  EXPECT_FALSE(ini.HasSection("Tooltip"));
}

}  // namespace
