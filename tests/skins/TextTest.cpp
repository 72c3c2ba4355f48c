/*
 * Checks text objects made from small [Text 1] sections: which keys make an object, the font,
 * colour and link state that follow from them, how tokens expand, and what is drawn. The Text
 * helper writes the keys through the fixture and loads them with FromIni; the tests then query the
 * object or pass it to DrawOnto. Token results depend on the fixture's host, where the second
 * track is current until a test moves playlistPosition through Music().
 */
#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "settings/Colour.h"
#include "skins/CSkinObjectText.h"
#include "skins/SkinGlobals.h"

namespace {

using tb::CSkinObjectText;

class TextTest : public skinstest::SkinFixture {
 protected:
  // Gives null when the section makes no object, so a caller that uses the result unchecked must
  // pass a non-empty Text key.
  std::shared_ptr<CSkinObjectText> Text(std::string_view keys) {
    return CSkinObjectText::FromIni(Ini("[Text 1]\n" + std::string(keys)), "Text 1", "");
  }
};

TEST_F(TextTest, MissingOrEmptyTextMakesNoObject) {
  EXPECT_EQ(Text("Left=3\n"), nullptr);
  EXPECT_EQ(Text("Text=\n"), nullptr);
}

TEST_F(TextTest, OnlyATextKeyGivesTheDefaults) {
  const auto text = Text("Text=hello\n");
  ASSERT_NE(text, nullptr);
  const gfx::FontRequest font = text->FontToCreate();
  EXPECT_EQ(font.family, "Tahoma");
  EXPECT_EQ(font.height, -13);
  EXPECT_EQ(font.weight, 400);
  EXPECT_EQ(text->GetAlignment(), 0);
  EXPECT_TRUE(text->IsHorizontal());
  EXPECT_EQ(text->Colour(), tb::ParseColour("COLOR_WINDOWTEXT"));
  EXPECT_FALSE(text->IsLink());
  DrawOnto(*text, 120, 40);
  // Without Width and Height the box reaches to the canvas's right and bottom edges.
  EXPECT_EQ(text->Box(), (gfx::Rect{0, 0, 120, 40}));
}

TEST_F(TextTest, FontHeightsInPointsOrOldStylePixels) {
  // Points are scaled by 96/72 and rounded to the nearest pixel: 8 gives 10.67 and so 11, 10 gives
  // 13.33 and so 13. An old-style size is already in pixels, so 10 stays 10.
  const struct {
    int size;
    bool oldStyle;
    int height;
  } cases[] = {{10, false, -13}, {10, true, -10}, {8, false, -11}, {9, false, -12}, {12, false, -16}, {0, false, 0}};
  for (const auto& c : cases) {
    tb::SetOldStyleTextFontSize(c.oldStyle);
    const auto text = Text("Text=x\nFontSize=" + std::to_string(c.size) + "\n");
    EXPECT_EQ(text->FontToCreate().height, c.height) << c.size << (c.oldStyle ? " old-style" : "");
  }
}

TEST_F(TextTest, BoldItalicAndVerticalReachTheFont) {
  const auto text = Text("Text=x\nFontBold=True\nFontItalic=1\nFontStrikeout=yes\nDirection=Vertical\n");
  const gfx::FontRequest font = text->FontToCreate();
  EXPECT_EQ(font.weight, 700);
  EXPECT_TRUE(font.italic);
  // Escapement is in tenths of a degree, counted anticlockwise, so -900 is a quarter turn
  // clockwise.
  EXPECT_EQ(font.escapement, -900);
  EXPECT_FALSE(text->IsHorizontal());
}

TEST_F(TextTest, LinkTypesAreBlueUnderlinedAndNeverBold) {
  // The type is compared as a whole and without regard to case, so "https" makes no link although
  // it begins with "http".
  const struct {
    const char* type;
    bool link;
  } cases[] = {{"HTTP", true}, {"Url", true}, {"url", true}, {"link", false}, {"", false}, {"https", false}};
  for (const auto& c : cases) {
    // Each row asks for bold, italic and red, so a link has to override all three while other text
    // keeps them.
    const auto text = Text(std::string("Text=x\nFontBold=True\nFontItalic=True\nForegroundColor=Red\nType=") +
                           c.type + "\n");
    EXPECT_EQ(text->IsLink(), c.link) << c.type;
    // Colours are 0x00BBGGRR: the first value is blue, the second the red that was asked for.
    EXPECT_EQ(text->Colour(), c.link ? 0x00FF0000u : 0x000000FFu) << c.type;
    EXPECT_EQ(text->Bold(), !c.link) << c.type;
    EXPECT_EQ(text->Italic(), !c.link) << c.type;
    EXPECT_EQ(text->Underline(), c.link) << c.type;
    // A link counts as having tooltip tokens even here, where no ToolTip key is given.
    EXPECT_EQ(text->ToolTipHasTokens(), c.link) << c.type;
  }
}

TEST_F(TextTest, ToolTipsAndLinkTargets) {
  // Without Url a link's target is its own expanded text. With Url, the expanded address is both
  // target and tooltip, and ToolTip is passed over. Text that is no link ignores Url.
  const struct {
    const char* keys;
    const char* tooltip;
    const char* target;
  } cases[] = {
      {"Text=<Name>\nType=http\nToolTip=About <Artist>\n", "About Artist 2", "Title 2"},
      {"Text=<Name>\nType=url\nToolTip=tip\nUrl=https://x.example/<Artist>\n", "https://x.example/Artist 2",
       "https://x.example/Artist 2"},
      {"Text=plain\n", "", "plain"},
      {"Text=plain\nToolTip=<Artist>\n", "Artist 2", "plain"},
      {"Text=plain\nToolTip=no tokens\nUrl=ignored\n", "no tokens", "plain"},
  };
  for (const auto& c : cases) {
    const auto text = Text(c.keys);
    std::string tip;
    text->GetToolTip(tip);
    EXPECT_EQ(tip, c.tooltip) << c.keys;
    EXPECT_EQ(text->LinkTarget(), c.target) << c.keys;
  }
  // The tooltip is read from the host at the time of the query.
  const auto text = Text("Text=plain\nToolTip=<Artist>\n");
  // The object already exists when the track changes, so a tooltip expanded at load time would
  // still say "Artist 2".
  Music().playlistPosition = 0;
  std::string tip;
  text->GetToolTip(tip);
  EXPECT_EQ(tip, "Artist 1");
}

TEST_F(TextTest, ShowsPlaybackValuesOnlyWithAPlaybackToken) {
  // An opening "<playback." in any letter case is enough, even without a closing bracket as in the
  // last row; without the opening bracket it is plain text.
  const struct {
    const char* text;
    bool tokens;
    bool playback;
  } cases[] = {{"<Playback.Position>", true, true},
               {"at <PLAYBACK.duration>", true, true},
               {"<Name>", true, false},
               {"playback.position", false, false},
               {"a\\n<playback.x", true, true}};
  for (const auto& c : cases) {
    const auto text = Text(std::string("Text=") + c.text + "\n");
    EXPECT_EQ(text->TextHasTokens(), c.tokens) << c.text;
    EXPECT_EQ(text->ShowsPlaybackValues(), c.playback) << c.text;
  }
}

TEST_F(TextTest, DrawsInItsColourAndMakesTheFontOnlyForSomethingToDraw) {
  const auto text = Text("Text=<Name>\nForegroundColor=Red\nFontSize=14\nWordWrap=False\n");
  // Position -1 leaves no current track, so <Name> expands to nothing and there is nothing to
  // draw.
  Music().playlistPosition = -1;
  gfx::Bitmap out = DrawOnto(*text, 80, 24);
  EXPECT_FALSE(text->HasFont());
  EXPECT_EQ(out, gfx::Bitmap(80, 24, 0xFFFFFFFF));
  Music().playlistPosition = 1;
  out = DrawOnto(*text, 80, 24);
  EXPECT_TRUE(text->HasFont());
  int red = 0;
  // Glyph edges may blend into the white canvas, so only strongly red pixels count; white itself
  // is ruled out by its green part.
  for (const std::uint32_t p : out.Pixels()) red += (gfx::PixelRed(p) > 200 && gfx::PixelGreen(p) < 100) ? 1 : 0;
  EXPECT_GT(red, 10);
}


// Pixels drawn anywhere at or below row y.
bool InkFrom(const gfx::Bitmap& out, int y) {
  for (; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      // Ink is whatever differs from DrawOnto's default white, so this holds only for canvases
      // drawn with that fill.
      if (out.Pixel(x, y) != 0xFFFFFFFF) return true;
    }
  }
  return false;
}

TEST_F(TextTest, VerticalTextRunsDownUnclippedAndHorizontalTextIsClipped) {
  // Turned a quarter turn clockwise, the letters' tops face right: the text
  // lies left of the box's left edge, as the system draws it.
  const auto vertical = Text("Text=Wide text here\nLeft=30\nWidth=30\nHeight=12\nFontSize=12\nDirection=V\n");
  const auto horizontal = Text("Text=Wide text here\nWidth=60\nHeight=12\nFontSize=12\nWordWrap=False\n");
  // The box is 12 high, so ink at row 40 or below can only come from text running on past it.
  EXPECT_TRUE(InkFrom(DrawOnto(*vertical, 60, 120), 40));
  const gfx::Bitmap flat = DrawOnto(*horizontal, 60, 120);
  EXPECT_TRUE(InkFrom(flat, 0));
  EXPECT_FALSE(InkFrom(flat, 12));
}

TEST_F(TextTest, AmpersandIsDrawnAsItself) {
  // Windows text drawing by default treats an ampersand as a prefix and does not show it, which
  // would leave this canvas white.
  const auto amp = Text("Text=&\nFontSize=20\n");
  EXPECT_NE(DrawOnto(*amp, 40, 40), gfx::Bitmap(40, 40, 0xFFFFFFFF));
}

TEST_F(TextTest, AHugeFontSizeIsDrawnAtTheLargestFontHeight) {
  // 20000 points would be 26667 pixels; the font is made at the bound, and
  // only the glyphs drawn are rendered.
  const auto huge = Text("Text=Wide\nFontName=DejaVu Sans\nFontSize=20000\nWordWrap=False\n");
  EXPECT_NE(DrawOnto(*huge, 400, 600), gfx::Bitmap(400, 600, 0xFFFFFFFF));
  // The bound is applied when the font is created, so the height is read back from the created
  // font and not from the object's request.
  EXPECT_EQ(gfx::Font::Create(huge->FontToCreate())->Request().height, -gfx::kMaxFontPixels);
}

}  // namespace
