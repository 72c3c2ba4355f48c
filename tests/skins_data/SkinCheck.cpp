/*
 * Reads a skin folder's Config.INI through the same settings class the skins use and collects, as
 * lines of text, the mistakes that would make the skin look or act wrong. CheckSkin runs one
 * Checker: CheckGeneral first settles the popup's size, then each object counted in [Objects] is
 * held against its kind's row in Kinds() and against that size. Findings go to problems_ and
 * checking continues where it still makes sense, so one run can report many mistakes. An empty
 * result means that none of the checks found anything.
 */
#include "skins_data/SkinCheck.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "platform/imaging/Codec.h"
#include "platform/text/AsciiCase.h"
#include "settings/CIni.h"
#include "settings/Colour.h"

namespace skinsdata {
namespace {

namespace fs = std::filesystem;

// What a bundled skin must get right for each object kind, in drawing order.
struct KindRules {
  // The key in [Objects] that says how many sections of the kind to expect.
  std::string_view countKey;
  // The section's name without its number. CheckObject also compares it to choose the checks for
  // hot spots, lines and thumbnails.
  std::string_view sectionName;
  // The key without which the kind's loader makes no object; empty for the
  // kinds that always make one.
  std::string_view requiredKey;
  // Keys that name picture files. Each may be left out here, but a file that is named must exist
  // and decode.
  std::vector<std::string_view> pictureKeys;
  // The pictures drawn at (Left, Top) at their own size, which must therefore
  // fit inside the popup.
  std::vector<std::string_view> ownSizeKeys;
  // Keys that may be empty but must otherwise parse as a colour.
  std::vector<std::string_view> colourKeys;
  bool hasFont = false;
  // Whether Width and Height give the box (0 or less measured from the
  // popup's right and bottom edges).
  bool sizedByKeys = false;
};

const std::vector<KindRules>& Kinds() {
  // Built on the first call and shared from then on. The order of the rows is also the order in
  // which problems are reported. An Icon's picture is not listed as own-size, so only its position
  // is held against the popup, while an Image must fit as a whole.
  static const std::vector<KindRules> kinds = {
      {"NumGradientFills", "GradientFill", "", {}, {}, {"StartColor", "StopColor"}, false, true},
      {"NumBorders", "Border", "", {}, {}, {}, false, true},
      {"NumRectangles", "Rectangle", "", {}, {}, {"penColor"}, false, true},
      {"NumLines", "Line", "", {}, {}, {"penColor"}, false, false},
      {"NumIcons", "Icon", "Image", {"Image"}, {}, {}, false, false},
      {"NumImages", "Image", "Image", {"Image"}, {"Image"}, {}, false, false},
      {"NumHotSpots", "HotSpot", "Action", {"NormalImage", "HoverImage", "PressedImage"},
       {"NormalImage", "HoverImage", "PressedImage"}, {}, false, false},
      {"NumTexts", "Text", "Text", {}, {}, {"ForegroundColor"}, true, true},
      {"NumRatings", "Rating", "Image", {"Image", "UnfilledImage", "HilightedImage"}, {}, {}, false, false},
      {"NumVolumes", "Volume", "", {"Background", "FullBackground", "Marker"}, {"Background"}, {}, false, false},
      {"NumTrackPositions", "TrackPosition", "Background", {"Background", "FullBackground", "Marker"},
       {"Background"}, {}, false, false},
      {"NumThumbnails", "Thumbnail", "", {"MissingImage"}, {}, {}, false, false},
  };
  return kinds;
}

// The hot-spot actions the plug-in performs; any other text closes the popup.
constexpr std::array<std::string_view, 16> kActions = {
    "popup.close",           "popup.playlist",
    "popup.sendto",          "playback.previous",
    "playback.play",         "playback.pause",
    "playback.stop",         "playback.next",
    "application.window.restore",  "application.window.show",
    "application.window.hide",     "application.window.minimize",
    "application.window.maximize", "mixer.mute.toggle",
    "mixer.volume.increase", "mixer.volume.decrease",
};

// The album art's box size for each thumbnail type.
int ThumbnailSize(int type) {
  switch (type) {
    case 2: return 128;
    case 3: return 256;
    case 4: return 16;
    case 5: return 32;
    // Takes type 1, which CheckThumbnail assumes when the key is missing, and any number not
    // listed above.
    default: return 64;
  }
}

// Font families as fontconfig resolves them. A family that fontconfig does
// not have is silently replaced by another when the skin is drawn, so a
// misspelt name shows only as a wrong look.
class FontLookup {
 public:
  // If fontconfig cannot load its configuration the pointer is null, and Has then answers false
  // for every family.
  FontLookup() : config_(FcInitLoadConfigAndFonts(), FcConfigDestroy) {}

  bool Has(const std::string& family) const {
    if (!config_) return false;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())), FcPatternDestroy);
    if (!pattern) return false;
    // FcFontMatch expects both substitutions to have been made on the pattern, the configuration's
    // rules first and the defaults after them.
    FcConfigSubstitute(config_.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config_.get(), pattern.get(), &result), FcPatternDestroy);
    if (!match) return false;
    // Points into match once filled in, so it must not be used after match is gone.
    FcChar8* name = nullptr;
    // A font can carry several family names, for instance in different languages, so each is
    // compared until fontconfig has no further one. Comparing is what exposes a substitute, since
    // FcFontMatch also returns a font for an unknown name.
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      if (text::EqualsNoCase(reinterpret_cast<const char*>(name), family)) return true;
    }
    return false;
  }

 private:
  std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config_;
};

// Holds the state of one check of one skin. Run does not clear problems_, so a second call on the
// same object would repeat the findings.
class Checker {
 public:
  explicit Checker(const fs::path& folder)
      : folder_(folder), base_(folder.string() + "/"), ini_((folder / "Config.INI").string()) {}

  std::vector<std::string> Run() {
    // Reported alone, because no later check means anything without the file.
    if (!fs::is_regular_file(ini_.Path())) {
      Problem("Config.INI", "does not exist");
      return problems_;
    }
    // Stays in scope until Run returns, so it spans all the reads made by the checks below.
    tb::CIni::Snapshot snapshot(ini_);
    // Must run before the objects: while width_ and height_ are still 0, every position counts as
    // outside the popup.
    CheckGeneral();
    for (const KindRules& kind : Kinds()) {
      // Sections are numbered from 1, so NumTexts=2 leads to [Text 1] and [Text 2]. A missing,
      // zero or negative count checks none.
      const int count = ini_.GetInt("Objects", kind.countKey, 0);
      for (int i = 1; i <= count; ++i) CheckObject(kind, std::string(kind.sectionName) + " " + std::to_string(i));
    }
    return problems_;
  }

 private:
  void Problem(std::string_view where, std::string_view what) {
    // Gives lines such as "Adaptive: Text 2: section missing".
    problems_.push_back(folder_.filename().string() + ": " + std::string(where) + ": " + std::string(what));
  }

  void CheckGeneral() {
    // A background picture decides the popup's size, and the two size keys are read only when no
    // picture is named. If the picture cannot be loaded, the size stays 0 x 0 and the objects are
    // reported as outside the popup too.
    const std::string background = ini_.GetPath("General", "Background", "", base_);
    if (background.empty()) {
      width_ = ini_.GetInt("General", "BackgroundWidth", 0);
      height_ = ini_.GetInt("General", "BackgroundHeight", 0);
      if (width_ < 1 || height_ < 1) Problem("General", "no Background and no automatic background size");
    } else if (const imaging::Image picture = LoadPicture("General", "Background", background, true);
               picture.IsValid()) {
      width_ = picture.Width();
      height_ = picture.Height();
      CheckTransparentColour(picture);
    }
    if (const std::string sound = ini_.GetPath("General", "PlaySound", "", base_);
        !sound.empty() && !fs::is_regular_file(sound)) {
      Problem("General", "PlaySound '" + sound + "' does not exist");
    }
    // The tooltip section matters only to a skin that opts in. When it is missing, the colour
    // checks pass on empty values and the font check falls back to Tahoma.
    if (ini_.GetBool("General", "UseOwnTooltipConfig", false)) {
      if (!ini_.HasSection("TooltipConfig")) Problem("TooltipConfig", "section missing");
      CheckColour("TooltipConfig", "ForegroundColor");
      CheckColour("TooltipConfig", "BackgroundColor");
      CheckFont("TooltipConfig");
    }
  }

  // A transparent colour cuts the popup's shape only out of a 24-bit
  // background, and only where the background holds that colour.
  void CheckTransparentColour(const imaging::Image& picture) {
    const tb::Colour colour = ini_.GetColour("General", "TransparentColor", tb::NoColour);
    if (colour == tb::NoColour) return;
    if (picture.Bpp() != 24) {
      Problem("General", "TransparentColor needs a background without an alpha channel");
      return;
    }
    // Counts the pixels that would be cut away. None means the key has no effect, and all of them
    // means nothing of the popup would be left.
    long cut = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) cut += picture.GetPixel(x, y) == colour ? 1 : 0;
    }
    if (cut == 0) Problem("General", "no pixel of the background has the TransparentColor");
    // The cast comes before the multiplication, so the product is worked out as a long and not as
    // an int.
    if (cut == static_cast<long>(picture.Width()) * picture.Height()) {
      Problem("General", "every pixel of the background has the TransparentColor");
    }
  }

  void CheckObject(const KindRules& kind, const std::string& section) {
    if (!ini_.HasSection(section)) {
      Problem(section, "section missing");
      return;
    }
    // Does not return, so that other mistakes in the same section show up in the same run.
    if (!kind.requiredKey.empty() && ini_.GetString(section, kind.requiredKey, "").empty()) {
      Problem(section, std::string(kind.requiredKey) + " missing: the skin gets no object here");
    }
    for (std::string_view key : kind.colourKeys) CheckColour(section, key);
    if (kind.hasFont) CheckFont(section);
    if (kind.sectionName == "HotSpot") CheckAction(section);
    const int left = ini_.GetInt(section, "Left", 0);
    const int top = ini_.GetInt(section, "Top", 0);
    // The far edges are excluded: in a popup 40 wide, Left may be 0 to 39.
    if (left < 0 || left >= width_ || top < 0 || top >= height_) Problem(section, "starts outside the popup");
    if (kind.sizedByKeys) CheckBox(section, left, top);
    if (kind.sectionName == "Line") CheckLineEnd(section);
    if (kind.sectionName == "Thumbnail") CheckThumbnail(section, left, top);
    for (std::string_view key : kind.pictureKeys) {
      const std::string path = ini_.GetPath(section, key, "", base_);
      // An unset picture is no mistake at this point; if the kind requires it, that was reported
      // above.
      if (path.empty()) continue;
      const imaging::Image picture = LoadPicture(section, key, path, false);
      const bool ownSize = std::find(kind.ownSizeKeys.begin(), kind.ownSizeKeys.end(), key) != kind.ownSizeKeys.end();
      // Only a decoded picture has a size to measure; a failed one was already reported by
      // LoadPicture. A picture 16 wide at Left=30 in a popup 40 wide would end at 46 and is
      // reported.
      if (ownSize && picture.IsValid() && (left + picture.Width() > width_ || top + picture.Height() > height_)) {
        Problem(section, std::string(key) + " ends outside the popup");
      }
    }
  }

  // The box as the engine resolves it must be inside the popup and not empty.
  void CheckBox(const std::string& section, int left, int top) {
    int width = ini_.GetInt(section, "Width", 0);
    int height = ini_.GetInt(section, "Height", 0);
    // A value of 0 or less is a distance from the far edge: with a popup 40 wide, Left=10 and
    // Width=-5 give 40 - 10 - 5 = 25, so the box ends at 35.
    if (width < 1) width = width_ - left + width;
    if (height < 1) height = height_ - top + height;
    if (width < 1 || height < 1) Problem(section, "its box is empty");
    // Only a positive Width or Height can get here with an end outside, because a size measured
    // from the edge ends at that edge or before it.
    if (left + width > width_ || top + height > height_) Problem(section, "its box ends outside the popup");
  }

  void CheckLineEnd(const std::string& section) {
    const int right = ini_.GetInt(section, "Right", 0);
    const int bottom = ini_.GetInt(section, "Bottom", 0);
    // Unlike a start, an end may lie on the far edge itself: in a popup 40 wide, Right=40 passes
    // and 41 does not.
    if (right < 0 || right > width_ || bottom < 0 || bottom > height_) Problem(section, "ends outside the popup");
  }

  void CheckThumbnail(const std::string& section, int left, int top) {
    const int size = ThumbnailSize(ini_.GetInt(section, "Type", 1));
    // Border is on by default but BorderStyle is 0, so there is a frame only where the skin sets a
    // style other than 0 and leaves Border on.
    const bool frame = ini_.GetBool(section, "Border", true) && ini_.GetInt(section, "BorderStyle", 0) != 0;
    // The frame lies outside the art on all four sides: art of 64 at Left=2 then needs a popup at
    // least 2 + 64 + 2 = 68 wide.
    const int margin = frame ? 2 : 0;
    if (left - margin < 0 || top - margin < 0 || left + size + margin > width_ || top + size + margin > height_) {
      Problem(section, "the album art ends outside the popup");
    }
  }

  void CheckAction(const std::string& section) {
    // The names in kActions are lower case and compared exactly, so the skin's spelling is lowered
    // first and "Popup.Close" is accepted. An empty action is left to the required-key check.
    const std::string action = text::ToLowerAscii(ini_.GetString(section, "Action", ""));
    if (!action.empty() && std::find(kActions.begin(), kActions.end(), action) == kActions.end()) {
      Problem(section, "unknown Action '" + action + "' (it would close the popup)");
    }
  }

  void CheckColour(const std::string& section, std::string_view key) {
    const std::string value = ini_.GetString(section, key, "");
    // The raw text is looked at first, so that a key left out is accepted and only text that fails
    // to parse is reported.
    if (!value.empty() && tb::ParseColour(value) == tb::NoColour) {
      Problem(section, std::string(key) + " '" + value + "' is not a colour");
    }
  }

  void CheckFont(const std::string& section) {
    // Tahoma is also what a text object uses when FontName is missing, so it has to be installed
    // even if the skin never names it.
    const std::string family = ini_.GetString(section, "FontName", "Tahoma");
    if (!fonts_.Has(family)) Problem(section, "font family '" + family + "' is not installed");
  }

  // Backgrounds are read the way the skin reads them: a ".png" name as PNG,
  // anything else by content; object pictures always by content.
  imaging::Image LoadPicture(std::string_view section, std::string_view key, const std::string& path,
                             bool background) {
    // A missing file gets this one message and an invalid image, which callers recognise through
    // IsValid.
    if (!fs::is_regular_file(path)) {
      Problem(section, std::string(key) + " '" + path + "' does not exist");
      return {};
    }
    imaging::Image picture = background ? imaging::LoadPicture(path) : imaging::Load(path);
    if (!picture.IsValid()) Problem(section, std::string(key) + " '" + path + "' does not decode");
    return picture;
  }

  fs::path folder_;
  // The folder with a closing slash, against which GetPath resolves the skin's file names.
  std::string base_;
  tb::CIni ini_;
  // Loaded once for each Checker and shared by its font checks.
  FontLookup fonts_;
  // The popup's size, 0 until CheckGeneral has found it.
  int width_ = 0;
  int height_ = 0;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckSkin(const std::filesystem::path& folder) { return Checker(folder).Run(); }

}  // namespace skinsdata
