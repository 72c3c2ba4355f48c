#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/FontEngine.h"

namespace {

using gfx::Rect;
using gfx::TextAlign;
using gfx::TextFormat;

// The bounding box of every pixel that is no longer white.
Rect InkBounds(const gfx::Bitmap& bitmap) {
  Rect ink;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.Pixel(x, y) != 0xFFFFFFFFu) ink = ink.Union({x, y, x + 1, y + 1});
    }
  }
  return ink;
}

std::u32string U32(const char* ascii) {
  return std::u32string(ascii, ascii + std::char_traits<char>::length(ascii));
}

class Text : public testing::Test {
 protected:
  void SetUp() override {
    font_ = gfx::Font::Create({.family = "DejaVu Sans", .height = -13});
    ASSERT_NE(font_, nullptr);
    ASSERT_EQ(font_->FaceFamily(), "DejaVu Sans");
    dc_.SelectFont(font_);
    dc_.SetBackgroundMode(gfx::BackgroundMode::kTransparent);
  }
  int Width(const char* s) const { return font_->TextWidth(U32(s)); }
  int LineHeight() const { return font_->Metrics().height; }

  std::shared_ptr<const gfx::Font> font_;
  gfx::Bitmap bitmap_{300, 120, 0xFFFFFFFFu};
  gfx::DeviceContext dc_{bitmap_};
};

TEST_F(Text, FontSizesFollowTheSignOfTheHeight) {
  // A character height of 13 pixels (10 points at 96 dpi) makes a taller cell.
  EXPECT_GT(LineHeight(), 13);
  // Capitals of a 13-pixel em stand about 0.73 em tall, and sit on the
  // baseline under the ascent.
  const gfx::Glyph& h = font_->GlyphOf(U'H');
  EXPECT_GE(h.height, 9);
  EXPECT_LE(h.height, 10);
  EXPECT_EQ(h.top, h.height);
  EXPECT_LT(h.top, font_->Metrics().ascent);
  const auto cell = gfx::Font::Create({.family = "DejaVu Sans", .height = 20});
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Metrics().height, 20);
  const auto bold = gfx::Font::Create({.family = "DejaVu Sans", .height = -13, .weight = 700});
  ASSERT_NE(bold, nullptr);
  EXPECT_GT(bold->TextWidth(U"Sample"), font_->TextWidth(U"Sample"));
  // Italic picks the slanted face: the same advances, other shapes.
  const auto italic = gfx::Font::Create({.family = "DejaVu Sans", .height = -13, .italic = true});
  ASSERT_NE(italic, nullptr);
  EXPECT_NE(italic->GlyphOf(U'l').coverage, font_->GlyphOf(U'l').coverage);
  // A family that is not installed is substituted, not refused.
  EXPECT_NE(gfx::Font::Create({.family = "No Such Typeface", .height = -13}), nullptr);
}

TEST_F(Text, AlignsLeftCentreAndRight) {
  const Rect box{10, 5, 210, 40};
  const int w = Width("Tune");
  struct Case {
    TextAlign align;
    int x;
  };
  for (const Case& c : {Case{TextAlign::kLeft, 10}, Case{TextAlign::kCentre, 10 + (200 - w) / 2},
                        Case{TextAlign::kRight, 210 - w}}) {
    bitmap_.Fill(0xFFFFFFFFu);
    const gfx::TextLayout layout = dc_.DrawText("Tune", box, {.align = c.align});
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].x, c.x);
    EXPECT_EQ(layout.lines[0].y, 5);
    EXPECT_EQ(layout.extent, (Rect{c.x, 5, c.x + w, 5 + LineHeight()}));
    // The glyphs land inside the line's cell.
    const Rect ink = InkBounds(bitmap_);
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_TRUE(layout.extent.Inflate(1, 0).Contains(ink)) << ink.left << ".." << ink.right;
  }
}

TEST_F(Text, WordBreakBreaksAfterTheLastWordThatFits) {
  // One letter throughout, so which lines fit follows from the widths alone.
  struct Case {
    const char* text;
    int width;
    std::vector<std::u32string> lines;
  };
  const Case cases[] = {
      {"x xx xxx", Width("x xx"), {U"x xx", U"xxx"}},
      {"x xx xxx", Width("x xx") - 1, {U"x", U"xx", U"xxx"}},
      // A word wider than the box is broken inside it.
      {"xxxxxxx yy", Width("xxx"), {U"xxx", U"xxx", U"x", U"yy"}},
  };
  for (const Case& c : cases) {
    const gfx::TextLayout layout =
        dc_.DrawText(c.text, {0, 0, c.width, 200}, {.wordBreak = true, .calcRect = true});
    std::vector<std::u32string> lines;
    for (const auto& line : layout.lines) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines) << c.text << " in " << c.width;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      EXPECT_EQ(layout.lines[i].y, static_cast<int>(i) * LineHeight());
    }
  }
}

TEST_F(Text, LineBreaksStartNewLines) {
  const gfx::TextLayout layout =
      dc_.DrawText("one\r\ntwo\nthree\rfour", {0, 0, 300, 200}, {.calcRect = true});
  ASSERT_EQ(layout.lines.size(), 4u);
  EXPECT_EQ(layout.lines[3].text, U"four");
  EXPECT_EQ(layout.extent.Height(), 4 * LineHeight());
  EXPECT_EQ(layout.extent.Width(), Width("three"));
}

TEST_F(Text, EndEllipsisCutsLinesThatDoNotFit) {
  const int boxWidth = Width("Somewhere over");
  const gfx::TextLayout cut =
      dc_.DrawText("Somewhere over the rainbow", {0, 0, boxWidth, 50}, {.endEllipsis = true});
  ASSERT_EQ(cut.lines.size(), 1u);
  const std::u32string& text = cut.lines[0].text;
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text.substr(text.size() - 3), U"...");
  EXPECT_EQ(std::u32string(U"Somewhere over the rainbow").find(text.substr(0, text.size() - 3)), 0u);
  EXPECT_LE(cut.lines[0].width, boxWidth);
  EXPECT_EQ(cut.lines[0].width, font_->TextWidth(text));
  // Short enough: untouched. With word break only an overlong word is cut.
  EXPECT_EQ(dc_.DrawText("Somewhere", {0, 0, boxWidth, 50}, {.endEllipsis = true}).lines[0].text,
            U"Somewhere");
  const gfx::TextLayout wrapped = dc_.DrawText("a Somewhereoverthe b", {0, 0, boxWidth, 100},
                                               {.wordBreak = true, .endEllipsis = true, .calcRect = true});
  ASSERT_EQ(wrapped.lines.size(), 3u);
  EXPECT_EQ(wrapped.lines[0].text, U"a");
  EXPECT_EQ(wrapped.lines[1].text.substr(wrapped.lines[1].text.size() - 3), U"...");
  EXPECT_EQ(wrapped.lines[2].text, U"b");
}

TEST_F(Text, PartialLastLineIsLeftOutUnderTheEditControlRule) {
  const int h = LineHeight();
  const Rect box{0, 0, 300, 2 * h + h / 2};
  const char* three = "first\nsecond\nthird";
  EXPECT_EQ(dc_.DrawText(three, box, {.editControl = true}).lines.size(), 2u);
  // Without the rule a line that starts inside the box is kept.
  EXPECT_EQ(dc_.DrawText(three, box, {}).lines.size(), 3u);
  EXPECT_EQ(dc_.DrawText(three, box, {.editControl = true, .noClip = true}).lines.size(), 3u);
  // The first line shows even in a box too low for it.
  EXPECT_EQ(dc_.DrawText(three, {0, 0, 300, h / 2}, {.editControl = true}).lines.size(), 1u);
  // Drawing clips to the box: no ink below it.
  bitmap_.Fill(0xFFFFFFFFu);
  dc_.DrawText("gjpq\ngjpq", {0, 0, 300, h - 4}, {});
  EXPECT_LE(InkBounds(bitmap_).bottom, h - 4);
  // And on the right, inside a glyph.
  bitmap_.Fill(0xFFFFFFFFu);
  const int cut = Width("MMM") + 3;
  dc_.DrawText("MMMMMM", {0, 0, cut, h}, {});
  EXPECT_EQ(InkBounds(bitmap_).right, cut);
}

TEST_F(Text, AmpersandsArePrefixesUnlessNoPrefix) {
  EXPECT_EQ(dc_.DrawText("R&B", {0, 0, 300, 50}, {.noPrefix = true}).lines[0].text, U"R&B");
  const gfx::TextLayout prefixed = dc_.DrawText("R&B &&", {0, 0, 300, 50}, {});
  EXPECT_EQ(prefixed.lines[0].text, U"RB &");
  EXPECT_EQ(prefixed.lines[0].underlined, std::vector<int>{1});
}

TEST_F(Text, VerticalTextRunsDownwardLeftOfItsPoint) {
  const auto vertical = gfx::Font::Create({.family = "DejaVu Sans", .height = -13, .escapement = -900});
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(vertical->QuarterTurns(), 3);
  dc_.SelectFont(vertical);
  const int w = Width("Vertical");
  const gfx::TextLayout layout = dc_.DrawText("Vertical", {100, 10, 120, 20}, {.noClip = true});
  ASSERT_EQ(layout.lines.size(), 1u);
  const Rect ink = InkBounds(bitmap_);
  // The turned cell is LineHeight() wide, to the left of x = 100, and the
  // text's advance long, downward from y = 10.
  EXPECT_TRUE((Rect{100 - LineHeight(), 10, 100, 10 + w}).Contains(ink))
      << ink.left << "," << ink.top << " " << ink.right << "," << ink.bottom;
  EXPECT_GT(ink.Height(), 3 * ink.Width());
  EXPECT_GT(ink.Height(), w - 6);
}

TEST_F(Text, GlyphsAreRenderedOnceAndFontsShared) {
  EXPECT_EQ(gfx::Font::Create({.family = "DejaVu Sans", .height = -13}), font_);
  const gfx::Glyph& first = font_->GlyphOf(U'\u00E9');
  EXPECT_EQ(&font_->GlyphOf(U'\u00E9'), &first);
  EXPECT_GT(first.width, 0);
  // A reset of the engine forgets the sharing but not the fonts handed out.
  gfx::FontEngine::Instance().Reset();
  const auto fresh = gfx::Font::Create({.family = "DejaVu Sans", .height = -13});
  EXPECT_NE(fresh, font_);
  EXPECT_EQ(fresh->TextWidth(U"abc"), font_->TextWidth(U"abc"));
}

TEST_F(Text, StrikeoutCrossesTheLineAboveTheBaseline) {
  const auto struck = gfx::Font::Create({.family = "DejaVu Sans", .height = -13, .strikeout = true});
  dc_.SelectFont(struck);
  dc_.TextOut({5, 5}, "   ");
  const gfx::TextMetrics& m = struck->Metrics();
  const int row = 5 + m.ascent - m.strikeoutPosition;
  EXPECT_GT(m.strikeoutPosition, 0);
  EXPECT_EQ(InkBounds(bitmap_), (Rect{5, row, 5 + Width("   "), row + m.strikeoutThickness}));
}

TEST_F(Text, UnderlineAndOpaqueBackgroundPaintTheCell) {
  const auto underlined = gfx::Font::Create({.family = "DejaVu Sans", .height = -13, .underline = true});
  dc_.SelectFont(underlined);
  dc_.SetBackgroundMode(gfx::BackgroundMode::kOpaque);
  dc_.SetBackgroundColour(0x000000FF);
  dc_.TextOut({5, 5}, "  ");
  const Rect ink = InkBounds(bitmap_);
  EXPECT_EQ(ink, (Rect{5, 5, 5 + Width("  "), 5 + LineHeight()}));
  const gfx::TextMetrics& m = underlined->Metrics();
  EXPECT_EQ(bitmap_.Pixel(6, 5 + m.ascent + m.underlinePosition), 0xFF000000u);
  EXPECT_EQ(bitmap_.Pixel(6, 5), 0xFFFF0000u);
}

}  // namespace
