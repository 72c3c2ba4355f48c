#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/TextShaper.h"
#include "platform/text/Utf.h"

// Text in scripts beyond Latin: the faces that draw what DejaVu lacks (the
// fonts scripts/setup-deps installs), shaping, the bidirectional order, and
// the draw-text layout on shaped text.
namespace {

using gfx::ShapedText;

std::vector<std::size_t> Clusters(const ShapedText& shaped) {
  std::vector<std::size_t> clusters;
  for (const gfx::PlacedGlyph& g : shaped.glyphs) clusters.push_back(g.cluster);
  return clusters;
}

bool HasInk(const gfx::Bitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.Pixel(x, y) != 0xFFFFFFFFu) return true;
    }
  }
  return false;
}

class Shaping : public testing::Test {
 protected:
  void SetUp() override {
    font_ = gfx::Font::Create({.family = "DejaVu Sans", .height = -13});
    ASSERT_NE(font_, nullptr);
  }
  ShapedText Shape(const char* utf8) const { return gfx::ShapeText(*font_, text::Utf8ToUtf32(utf8)); }

  std::shared_ptr<const gfx::Font> font_;
};

TEST_F(Shaping, LatinTakesAGlyphACharacterAtItsOwnAdvance) {
  const ShapedText shaped = Shape("AVAWa f");
  const std::u32string text = U"AVAWa f";
  ASSERT_EQ(shaped.glyphs.size(), text.size());
  int pen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(shaped.glyphs[i].glyph, &font_->GlyphOf(text[i]));
    EXPECT_EQ(shaped.glyphs[i].x, pen);
    EXPECT_EQ(shaped.advances[i], font_->Advance(text[i]));
    pen += font_->Advance(text[i]);
  }
  EXPECT_EQ(shaped.width, pen);
  EXPECT_EQ(shaped.clusterStarts, std::vector<bool>(text.size(), true));
}

TEST_F(Shaping, RightToLeftRunsAreReversedInsideALeftToRightLine) {
  // Hebrew letters in reverse; the brackets of a right-to-left run turn
  // round and the number in it still reads left to right.
  const ShapedText hebrew = Shape("ab \u05D0\u05D1\u05D2 cd");
  EXPECT_EQ(Clusters(hebrew), (std::vector<std::size_t>{0, 1, 2, 5, 4, 3, 6, 7, 8}));
  const ShapedText numbered = Shape("x \u05D0 (12) \u05D1");
  EXPECT_EQ(Clusters(numbered), (std::vector<std::size_t>{0, 1, 9, 8, 7, 5, 6, 4, 3, 2}));
  EXPECT_NE(numbered.glyphs[4].glyph, &font_->GlyphOf(U')'));
  for (std::size_t i = 1; i < numbered.glyphs.size(); ++i) {
    EXPECT_EQ(numbered.glyphs[i].x, numbered.glyphs[i - 1].x + numbered.glyphs[i - 1].advance);
  }
}

TEST_F(Shaping, ArabicLettersJoinRightToLeft) {
  // Three behs: a final, a medial and an initial form from the left, none
  // of them the letter standing alone; alone it is the isolated form.
  const ShapedText joined = Shape("\u0628\u0628\u0628");
  EXPECT_EQ(Clusters(joined), (std::vector<std::size_t>{2, 1, 0}));
  const gfx::Glyph* isolated = Shape("\u0628").glyphs.at(0).glyph;
  for (const gfx::PlacedGlyph& g : joined.glyphs) EXPECT_NE(g.glyph, isolated);
  EXPECT_NE(joined.glyphs[0].glyph, joined.glyphs[1].glyph);
  EXPECT_NE(joined.glyphs[1].glyph, joined.glyphs[2].glyph);
}

TEST_F(Shaping, MarksAndDevanagariVowelSignsStayInTheirCluster) {
  // An accent combined with its letter adds no width; the vowel sign of
  // "ki" is drawn before the consonant it follows, by the Devanagari face.
  const ShapedText accented = Shape("e\u0301");
  EXPECT_EQ(accented.clusterStarts, (std::vector<bool>{true, false}));
  EXPECT_EQ(accented.width, font_->Advance(U'e'));
  EXPECT_GT(font_->FaceOf(U'\u0915'), 0);
  const ShapedText ki = Shape("\u0915\u093F");
  EXPECT_EQ(ki.clusterStarts, (std::vector<bool>{true, false}));
  EXPECT_EQ(ki.advances[1], 0);
  EXPECT_EQ(ki.advances[0], ki.width);
  ASSERT_EQ(ki.glyphs.size(), 2u);
  EXPECT_NE(ki.glyphs[0].glyph, ki.glyphs[1].glyph);
}

TEST_F(Shaping, FallbackFacesDrawWhatTheFontLacks) {
  struct Case {
    char32_t codePoint;
    bool fallback;
  };
  // Latin, Greek, Cyrillic and Hebrew are DejaVu's own; kanji, kana,
  // Devanagari and a musical note come from the faces after it.
  const Case cases[] = {{U'a', false},        {U'\u03B4', false}, {U'\u0436', false},  {U'\u05D0', false},
                        {U'\u591C', true},    {U'\u30CF', true},  {U'\u0915', true},   {U'\U0001F3B5', true}};
  for (const Case& c : cases) {
    const int face = font_->FaceOf(c.codePoint);
    EXPECT_EQ(face > 0, c.fallback) << std::hex << static_cast<unsigned>(c.codePoint);
    EXPECT_GT(font_->GlyphOf(c.codePoint).width, 0) << std::hex << static_cast<unsigned>(c.codePoint);
  }
  // A character no face has is the font's own missing-glyph shape.
  EXPECT_EQ(font_->FaceOf(U'\U000F0000'), 0);
  EXPECT_EQ(font_->FaceFamily(), "DejaVu Sans");

  gfx::Bitmap bitmap(40, 20, 0xFFFFFFFFu);
  gfx::DeviceContext dc(bitmap);
  dc.SelectFont(font_);
  dc.DrawText("\xE5\xA4\x9C", {0, 0, 40, 20}, {});
  EXPECT_TRUE(HasInk(bitmap));
}

TEST_F(Shaping, LinesAreBrokenAndCutBetweenClustersOnly) {
  // "ki" eight times: no line or cut ends between a consonant and its
  // vowel sign.
  std::string kis;
  for (int i = 0; i < 8; ++i) kis += "\xE0\xA4\x95\xE0\xA4\xBF";
  const int ki = Shape("\u0915\u093F").width;
  const gfx::TextLayout broken =
      gfx::LayOutText(kis, {0, 0, 3 * ki + ki / 2, 200}, {.wordBreak = true, .calcRect = true}, *font_);
  ASSERT_GT(broken.lines.size(), 1u);
  for (const gfx::TextLine& line : broken.lines) {
    EXPECT_EQ(line.text.size() % 2, 0u);
    EXPECT_LE(line.width, 3 * ki + ki / 2);
  }
  const gfx::TextLayout cut = gfx::LayOutText(kis, {0, 0, 4 * ki, 20}, {.endEllipsis = true}, *font_);
  ASSERT_EQ(cut.lines.size(), 1u);
  const std::u32string& text = cut.lines[0].text;
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text.substr(text.size() - 3), U"...");
  EXPECT_EQ((text.size() - 3) % 2, 0u);
  EXPECT_LE(cut.lines[0].width, 4 * ki);
  EXPECT_EQ(cut.lines[0].width, font_->TextWidth(text));
}

TEST(FontBounds, HeightsBeyondTheMaximumAreServedAtIt) {
  struct Case {
    int height;
    int served;
  };
  const Case cases[] = {{-20000, -gfx::kMaxFontPixels}, {20000, gfx::kMaxFontPixels},
                        {INT_MIN, -gfx::kMaxFontPixels}, {INT_MAX, gfx::kMaxFontPixels},
                        {-gfx::kMaxFontPixels, -gfx::kMaxFontPixels}};
  for (const Case& c : cases) {
    const auto font = gfx::Font::Create({.family = "DejaVu Sans", .height = c.height});
    ASSERT_NE(font, nullptr) << c.height;
    EXPECT_EQ(font->Request().height, c.served);
    EXPECT_LE(font->Metrics().height, 2 * gfx::kMaxFontPixels);
    // Drawn into a small picture: only the glyphs drawn are rendered.
    gfx::Bitmap bitmap(30, 30, 0xFFFFFFFFu);
    gfx::DeviceContext dc(bitmap);
    dc.SelectFont(font);
    dc.DrawText("W\xE5\xA4\x9C", {-100, -300, 30, 30}, {.noClip = true});
    EXPECT_TRUE(HasInk(bitmap)) << c.height;
  }
  EXPECT_EQ(gfx::Font::Create({.family = "DejaVu Sans", .height = -30000}),
            gfx::Font::Create({.family = "DejaVu Sans", .height = -gfx::kMaxFontPixels}));
}

}  // namespace
