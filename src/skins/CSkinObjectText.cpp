/*
 * Builds a text object from a skin section and draws it, working out what it can once and the rest
 * at each use. FromIni reads the section into Keys, and the constructor fixes the link style and
 * notes whether the text has tokens. Draw then expands the template against the tracks and
 * playback values in its context, makes the font if there is none yet, and writes the result into
 * the box. The tooltip and the link target are expanded separately, against the host's tracks,
 * when they are asked for.
 */
#include "skins/CSkinObjectText.h"

#include <cstdint>
#include <cstdlib>

#include "platform/text/AsciiCase.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinSectionReader.h"
#include "tokens/ApplicationTokens.h"
#include "tokens/ExpandTokens.h"

namespace tb {
namespace {

// Blue sits in the highest of the three colour bytes, with red in the lowest.
constexpr gfx::Colour kLinkColour = 0x00FF0000;
constexpr int kPointsPerInch = 72;
// Tenths of a degree: a quarter turn clockwise, so vertical text reads downwards.
constexpr int kVerticalEscapement = -900;

// Indexed by alignment_ in Draw, so the order here must match the numbers that member takes.
constexpr gfx::TextAlign kAlignments[] = {gfx::TextAlign::kLeft, gfx::TextAlign::kCentre, gfx::TextAlign::kRight};

bool IsLinkType(std::string_view type) {
  const std::string lower = text::ToLowerAscii(type);
  return lower == "http" || lower == "url";
}

}  // namespace

// Works on magnitudes and puts the sign back last, because integer division truncates towards
// zero; adding half the divisor first gives the rounding. 10 points at 96 dots per inch is (960 +
// 36) / 72 = 13, and MulDiv(-3, 1, 2) is -((3 + 1) / 2) = -2. The product is taken in 64 bits, as
// two ints can overflow 32.
int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude = (std::abs(product) + std::abs(static_cast<std::int64_t>(c)) / 2) /
                                 std::abs(static_cast<std::int64_t>(c));
  return static_cast<int>(negative ? -magnitude : magnitude);
}

CSkinObjectText::CSkinObjectText(Keys keys)
    : CSkinObjectBase(keys.top, keys.left, keys.width, keys.height, std::move(keys.tooltip)),
      text_(std::move(keys.text)),
      url_(std::move(keys.url)),
      fontName_(std::move(keys.fontName)),
      fontSize_(keys.fontSize),
      bold_(keys.bold),
      italic_(keys.italic),
      underline_(keys.underline),
      strikeout_(keys.strikeout),
      wordWrap_(keys.wordWrap),
      colour_(keys.colour) {
  SetAlignment(keys.alignment);
  SetDirection(keys.direction);
  // A link's look replaces whatever colour and font style the section gave, so this must come
  // after the members are initialised from the keys.
  if (IsLinkType(keys.type)) {
    type_ = 1;
    colour_ = kLinkColour;
    bold_ = false;
    italic_ = false;
    underline_ = true;
    strikeout_ = false;
    // GetToolTip returns tooltip_ early when this is false, so a link has to set it for its url to
    // be shown and expanded.
    tooltipHasTokens_ = true;
  }
  // Tokens are looked for in a lowercase copy, which makes the search ignore case while text_
  // keeps the spelling that is drawn.
  const std::string lower = text::ToLowerAscii(text_);
  textHasTokens_ = HasTokens(lower);
  if (textHasTokens_) showsPlaybackValues_ = lower.find("<playback.") != std::string::npos;
}

CSkinObjectText::~CSkinObjectText() = default;

// Shared by KeyTable and FromIni, so the names, types and defaults have one source; a key read in
// FromIni needs its entry here.
constexpr SkinKey kTextKeys[] = {
    {"Text", SkinKeyType::kTemplate, "", true},
    {"Top", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Left", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Width", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Height", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"FontName", SkinKeyType::kFont, "Tahoma"},
    {"FontSize", SkinKeyType::kInteger, "10", false, kFontSizeRange},
    {"FontBold", SkinKeyType::kBoolean, "False"},
    {"FontItalic", SkinKeyType::kBoolean, "False"},
    {"FontUnderline", SkinKeyType::kBoolean, "False"},
    {"FontStrikeout", SkinKeyType::kBoolean, "False"},
    {"ForegroundColor", SkinKeyType::kColour, "COLOR_WINDOWTEXT"},
    {"Alignment", SkinKeyType::kText, "Left"},
    {"WordWrap", SkinKeyType::kBoolean, "True"},
    {"ToolTip", SkinKeyType::kTemplate, ""},
    {"Type", SkinKeyType::kText, ""},
    {"Direction", SkinKeyType::kText, "H"},
    {"Url", SkinKeyType::kTemplate, ""},
};

SkinKeyTable CSkinObjectText::KeyTable() { return kTextKeys; }

std::shared_ptr<CSkinObjectText> CSkinObjectText::FromIni(const CIni& ini, const std::string& section,
                                                          const std::string&) {
  const SkinSectionReader read(ini, section, kTextKeys);
  Keys keys;
  keys.text = read.Text("Text");
  if (keys.text.empty()) return nullptr;
  keys.top = read.Integer("Top");
  keys.left = read.Integer("Left");
  keys.width = read.Integer("Width");
  keys.height = read.Integer("Height");
  keys.fontName = read.Text("FontName");
  keys.fontSize = read.Integer("FontSize");
  keys.bold = read.Boolean("FontBold");
  keys.italic = read.Boolean("FontItalic");
  keys.underline = read.Boolean("FontUnderline");
  keys.strikeout = read.Boolean("FontStrikeout");
  keys.alignment = read.Text("Alignment");
  keys.colour = read.Colour("ForegroundColor");
  keys.wordWrap = read.Boolean("WordWrap");
  keys.tooltip = read.Text("ToolTip");
  keys.type = read.Text("Type");
  keys.direction = read.Text("Direction");
  keys.url = read.Text("Url");
  return std::make_shared<CSkinObjectText>(std::move(keys));
}

gfx::FontRequest CSkinObjectText::FontToCreate() const {
  const int pixels =
      OldStyleTextFontSize() ? fontSize_ : MulDiv(fontSize_, gfx::DeviceContext::kDotsPerInch, kPointsPerInch);
  gfx::FontRequest spec;
  spec.family = fontName_;
  // A negative height asks for the height of the characters, a positive one for the whole cell.
  // Size 10 gives -13, or -10 under the old-style rule.
  spec.height = -pixels;
  spec.weight = bold_ ? 700 : 400;
  spec.italic = italic_;
  spec.underline = underline_;
  spec.strikeout = strikeout_;
  spec.escapement = vertical_ ? kVerticalEscapement : 0;
  return spec;
}

// The font is built from the members as they are at the first successful call, so a later change
// to the size or style would not show. While font_ is still null, each call tries again.
void CSkinObjectText::PrepareFont() {
  if (!font_) font_ = gfx::Font::Create(FontToCreate());
}

void CSkinObjectText::Draw(SkinDrawContext& context) {
  if (text_.empty()) return;
  std::string shown;
  if (textHasTokens_) {
    ExpandTokens(context.tracks, text_, TheApplicationTokens(), shown, context.playback);
  } else {
    shown = text_;
  }
  // Tested after expansion, since a template that is not empty can still expand to nothing;
  // returning here also avoids making a font for it.
  if (shown.empty()) return;
  PrepareFont();
  if (!font_) return;

  gfx::DeviceContext& dc = context.dc;
  // Kept so that the font selected before can be put back at the end and this one does not stay
  // selected for whatever is drawn next.
  auto oldFont = dc.SelectFont(font_);
  dc.SetTextColour(colour_);
  gfx::TextFormat format;
  format.align = kAlignments[alignment_];
  format.wordBreak = wordWrap_;
  // Without this an ampersand in a title would be taken as a shortcut prefix and not shown as
  // itself.
  format.noPrefix = true;
  format.endEllipsis = true;
  format.editControl = true;
  // Turned text runs down from its line instead of along it, so it is not clipped to the box.
  format.noClip = vertical_;
  dc.DrawText(shown, box_, format);
  dc.SelectFont(std::move(oldFont));
}

void CSkinObjectText::GetToolTip(std::string& out) const {
  if (!tooltipHasTokens_) {
    out = tooltip_;
    return;
  }
  out = ExpandForHostTracks(IsLink() && !url_.empty() ? url_ : tooltip_);
}

// Falls back to the text where GetToolTip falls back to the tooltip, so a link without a url can
// open one thing and show another.
std::string CSkinObjectText::LinkTarget() const {
  return ExpandForHostTracks(IsLink() && !url_.empty() ? url_ : text_);
}

}  // namespace tb
