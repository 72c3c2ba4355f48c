#pragma once

#include <memory>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/FontRequest.h"
#include "settings/CIni.h"
#include "skins/CSkinObjectBase.h"
#include "skins/SkinKeys.h"

namespace tb {

// One text template drawn into the box, expanded at every rendering against
// the tracks shown. A link ("Type" http or url) is drawn blue and underlined,
// never bold, italic or struck out; its tooltip is its target and clicking it
// opens the target (the controller does that through LinkTarget).
class CSkinObjectText : public CSkinObjectBase {
 public:
  // The section's values in the constructor's order (FromIni fills them
  // from the key table, defaults included).
  struct Keys {
    std::string text;
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    std::string fontName;
    int fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::string alignment;
    gfx::Colour colour = gfx::NoColour;
    bool wordWrap = false;
    std::string tooltip;
    std::string type;
    std::string direction;
    std::string url;
  };

  // The keys of a text section.
  static SkinKeyTable KeyTable();

  explicit CSkinObjectText(Keys keys);
  ~CSkinObjectText() override;

  // No object when "Text" is missing or empty.
  static std::shared_ptr<CSkinObjectText> FromIni(const CIni& ini, const std::string& section,
                                                  const std::string& skinFolder);

  SkinObjectType GetType() const override { return SkinObjectType::kText; }
  // Expands the text; an empty result draws nothing. The font is made at the
  // first draw with something to draw (or by PrepareFont before) and kept
  // for the object's life.
  void Draw(SkinDrawContext& context) override;
  // A link's target (its url, or its tooltip when the url is empty), a plain
  // text's tooltip; expanded against the host's tracks when it has tokens.
  void GetToolTip(std::string& out) const override;

  // What a click opens: the url of a link that has one, else the text,
  // expanded against the host's tracks at the moment of the call.
  std::string LinkTarget() const;

  // The font Draw asks for: the size in points at 96 dots per inch (rounded),
  // or in pixels under the old-style rule, as a character height.
  gfx::FontRequest FontToCreate() const;
  // Makes the font now, so that the first draw does not wait for it.
  void PrepareFont();

  bool IsLink() const { return type_ == 1; }
  bool ShowsPlaybackValues() const { return showsPlaybackValues_; }
  bool TextHasTokens() const { return textHasTokens_; }
  gfx::Colour Colour() const { return colour_; }
  bool Bold() const { return bold_; }
  bool Italic() const { return italic_; }
  bool Underline() const { return underline_; }
  bool Strikeout() const { return strikeout_; }
  bool HasFont() const { return font_ != nullptr; }

 private:
  std::string text_;
  std::string url_;
  std::string fontName_;
  int fontSize_;
  bool bold_;
  bool italic_;
  bool underline_;
  bool strikeout_;
  bool wordWrap_;
  gfx::Colour colour_;
  std::shared_ptr<const gfx::Font> font_;
  bool showsPlaybackValues_ = false;
  bool textHasTokens_ = false;
  int type_ = 0;
};

// The system's multiply-divide: a * b / c rounded to the nearest integer,
// halves away from zero; 0 when c is 0.
int MulDiv(int a, int b, int c);

}  // namespace tb
