/*
 * Checks one skin file in two passes and gathers what it finds in a single problem list. CheckSkin
 * makes a SkinChecker and calls Run, which lists the file's entries with their lines and first
 * judges the headers and keys as written. It then reads the values back through CIni and the
 * section readers to look at the files, fonts and objects they lead to. The order matters: entries
 * must be listed before a line can be looked up, and CheckGeneral must set the background size
 * before CheckObjects can judge where anything lies.
 */
#include "skins/SkinCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

#include "picture/CMyPicture.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontRequest.h"
#include "platform/imaging/Codec.h"
#include "platform/text/AsciiCase.h"
#include "settings/CIni.h"
#include "settings/ProfileListing.h"
#include "settings/ProfileText.h"
#include "skins/CSkinConfig.h"
#include "skins/CSkinObjectLine.h"
#include "skins/CSkinObjectThumbnail.h"
#include "skins/CTooltipConfig.h"
#include "skins/NearestName.h"
#include "skins/SkinKinds.h"
#include "skins/SkinSectionReader.h"
#include "skins/SkinValueCheck.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kGeneral = "General";
constexpr std::string_view kTooltipConfig = "TooltipConfig";
// The frame of a thumbnail lies this far outside its box.
constexpr int kThumbnailFrame = 2;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string BoxText(const gfx::Rect& box) {
  return "(" + std::to_string(box.left) + ", " + std::to_string(box.top) + ") to (" + std::to_string(box.right) +
         ", " + std::to_string(box.bottom) + ")";
}

// A numbered section's kind and number: "Text 2" is the second text.
struct NumberedSection {
  const SkinKind* kind = nullptr;
  int number = 0;
};

// Splits at the last space and accepts the name only when digits alone follow it and the part
// before is a kind's section name, in any case. "hotspot 12" gives the HotSpot kind and 12, while
// "Text", "Text 2a" and "Foo 1" give nullopt. The number is not held against the skin's count, so
// 0 passes here and the caller has to test it.
std::optional<NumberedSection> ParseNumberedSection(std::string_view name) {
  const std::size_t space = name.rfind(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string_view digits = name.substr(space + 1);
  // Nine digits at most keep std::stoi below from throwing: 999999999 fits a 32-bit int, while
  // 9999999999 does not.
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  for (const SkinKind& kind : SkinKindsInDrawOrder()) {
    if (text::EqualsNoCase(name.substr(0, space), kind.sectionName)) return NumberedSection{&kind, std::stoi(std::string(digits))};
  }
  return std::nullopt;
}

// The face fontconfig draws for a family, or empty when none opens.
std::string DrawnFamily(const std::string& family) {
  gfx::FontRequest request;
  request.family = family;
  request.height = -13;
  const std::shared_ptr<const gfx::Font> font = gfx::Font::Create(request);
  return font ? font->FaceFamily() : std::string();
}

// Holds the state of one check. Run moves the problem list out, so an instance serves a single
// Run.
class SkinChecker {
 public:
  SkinChecker(const std::string& iniPath, const SkinCheckOptions& options)
      : path_(iniPath), options_(options), ini_(iniPath) {
    const std::size_t slash = iniPath.find_last_of('/');
    folder_ = slash == std::string::npos ? std::string() : iniPath.substr(0, slash + 1);
  }

  std::vector<SkinProblem> Run() {
    std::ifstream in(path_, std::ios::binary);
    std::error_code error;
    // Both tests are needed, because opening a stream on a directory can succeed. The error_code
    // overload makes a failed query return false instead of throwing.
    if (!in || !fs::is_regular_file(path_, error)) {
      Report(0, SkinProblemLevel::kError, "the skin file does not exist or cannot be read");
      return std::move(problems_);
    }
    std::ostringstream content;
    content << in.rdbuf();
    entries_ = ListProfile(DecodeProfileText(content.str()).utf8);
    const CIni::Snapshot snapshot(ini_);

    // The keys of a repeated section go unreported: the section's own
    // warning says that they are ignored.
    bool inRepeatedSection = false;
    for (const ProfileEntry& entry : entries_) {
      if (entry.IsSection()) {
        inRepeatedSection = entry.ignored;
        CheckSectionLine(entry);
      } else if (!inRepeatedSection) {
        CheckKeyLine(entry);
      }
    }
    // Runs before CheckObjects because it sets width_ and height_; while they are 0, objects have
    // their files and fonts checked but not their place.
    CheckGeneral();
    CheckObjects();
    CheckTooltipConfig();
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const SkinProblem& a, const SkinProblem& b) { return a.line < b.line; });
    return std::move(problems_);
  }

 private:
  void Report(int line, SkinProblemLevel level, std::string message) {
    problems_.push_back({line, level, std::move(message)});
  }

  // The line of a section's header, or of one of its keys; 0 when the file
  // has none.
  int LineOf(std::string_view section, std::string_view key = {}) const {
    const ProfileEntry* entry = FindProfileEntry(entries_, section, key);
    return entry != nullptr ? entry->line : 0;
  }
  // The key's line, or the section's when the key is not written.
  int KeyOrSectionLine(std::string_view section, std::string_view key) const {
    const int line = LineOf(section, key);
    return line != 0 ? line : LineOf(section);
  }

  // The key table of a section the plug-in reads, or nullopt for one it
  // does not know. [Objects] and the kinds not built yet have an empty table.
  std::optional<SkinKeyTable> TableOf(std::string_view section) const {
    if (text::EqualsNoCase(section, kGeneral)) return CSkinConfig::GeneralKeys();
    if (text::EqualsNoCase(section, kTooltipConfig)) return CTooltipConfig::KeyTable();
    if (text::EqualsNoCase(section, kObjectsSection)) return SkinKeyTable{};
    if (const auto numbered = ParseNumberedSection(section)) {
      return numbered->kind->keys ? numbered->kind->keys() : SkinKeyTable{};
    }
    return std::nullopt;
  }

  // Tries the cases in turn: a repeated header, a numbered kind, a fixed name, and last an unknown
  // name with a suggestion. Each case ends the check, so a header gets at most one warning.
  void CheckSectionLine(const ProfileEntry& entry) {
    if (entry.ignored) {
      Report(entry.line, SkinProblemLevel::kWarning,
             "section [" + entry.section + "] appears again (first on line " +
                 std::to_string(LineOf(entry.section)) + "): its keys are ignored");
      return;
    }
    if (const auto numbered = ParseNumberedSection(entry.section)) {
      const int count = SkinObjectCount(ini_, *numbered->kind);
      // Sections are numbered from 1 up to the count, which is already within the kind's limit.
      // With a count of 2, [Text 2] is read, while [Text 0] and [Text 3] are reported.
      if (numbered->number < 1 || numbered->number > count) {
        Report(entry.line, SkinProblemLevel::kWarning,
               "section [" + entry.section + "] is not read: " + std::string(numbered->kind->countKey) + " is " +
                   std::to_string(count));
      }
      return;
    }
    if (TableOf(entry.section)) return;
    // A numbered name is compared without its number, which the suggestion
    // keeps.
    const std::size_t space = entry.section.rfind(' ');
    // Only the first character after the last space is tested. The cast is needed because
    // std::isdigit is undefined for negative char values, which the bytes of UTF-8 text can have.
    const bool numbered = space != std::string::npos && space + 1 < entry.section.size() &&
                          std::isdigit(static_cast<unsigned char>(entry.section[space + 1]));
    const std::string stem = numbered ? entry.section.substr(0, space) : entry.section;
    std::vector<std::string_view> names{kGeneral, kObjectsSection, kTooltipConfig};
    for (const SkinKind& kind : SkinKindsInDrawOrder()) names.push_back(kind.sectionName);
    std::string suggestion(NearestName(stem, names));
    // The three fixed sections take no number, but a kind needs one. When Text is the nearest
    // name, "Txt 3" becomes "Text 3" and a plain "Txt" becomes "Text 1".
    if (suggestion != kGeneral && suggestion != kObjectsSection && suggestion != kTooltipConfig) {
      suggestion += numbered ? entry.section.substr(space) : " 1";
    }
    Report(entry.line, SkinProblemLevel::kWarning,
           "unknown section [" + entry.section + "] (did you mean [" + suggestion + "]?)");
  }

  // Deals with ignored keys first, then hands [Objects] to CheckCountKey and judges the rest
  // against their section's table. Keys of an unknown section are passed over, since the header
  // already has its warning.
  void CheckKeyLine(const ProfileEntry& entry) {
    if (entry.section.empty()) {
      Report(entry.line, SkinProblemLevel::kWarning, "key " + entry.key + " stands before any section: it is ignored");
      return;
    }
    if (entry.ignored) {
      Report(entry.line, SkinProblemLevel::kWarning,
             "key " + entry.key + " appears again in [" + entry.section + "] (first on line " +
                 std::to_string(LineOf(entry.section, entry.key)) + "): this one is ignored");
      return;
    }
    // [Objects] has an empty table, so it must be handled before the table test below, which would
    // drop its keys.
    if (text::EqualsNoCase(entry.section, kObjectsSection)) {
      CheckCountKey(entry);
      return;
    }
    const std::optional<SkinKeyTable> table = TableOf(entry.section);
    if (!table || table->empty()) return;
    const SkinKey* key = FindSkinKey(*table, entry.key);
    if (key == nullptr) {
      std::vector<std::string_view> names;
      for (const SkinKey& known : *table) names.push_back(known.name);
      Report(entry.line, SkinProblemLevel::kError,
             "unknown key " + entry.key + " in [" + entry.section + "] (did you mean " +
                 std::string(NearestName(entry.key, names)) + "?)");
      return;
    }
    // CheckSkinValue is given the key and the value but not where they stand, so the line is
    // filled in here.
    if (auto problem = CheckSkinValue(*key, entry.value)) {
      problem->line = entry.line;
      problems_.push_back(std::move(*problem));
    }
    if (key->type == SkinKeyType::kTemplate) {
      for (std::string& message : CheckTemplateTokens(entry.value, options_.fields)) {
        Report(entry.line, SkinProblemLevel::kError, std::string(key->name) + ": " + message);
      }
    }
  }

  void CheckCountKey(const ProfileEntry& entry) {
    const auto kind = std::find_if(SkinKindsInDrawOrder().begin(), SkinKindsInDrawOrder().end(),
                                   [&](const SkinKind& k) { return text::EqualsNoCase(k.countKey, entry.key); });
    if (kind == SkinKindsInDrawOrder().end()) {
      std::vector<std::string_view> names;
      for (const SkinKind& k : SkinKindsInDrawOrder()) names.push_back(k.countKey);
      Report(entry.line, SkinProblemLevel::kError,
             "unknown key " + entry.key + " in [Objects] (did you mean " +
                 std::string(NearestName(entry.key, names)) + "?)");
      return;
    }
    // A SkinKey made on the spot sends the count through the same check as the table keys. Its
    // range is the default, any integer, so the kind's limit has to be tested separately below.
    const SkinKey count{kind->countKey, SkinKeyType::kInteger, "0"};
    if (auto problem = CheckSkinValue(count, entry.value)) {
      problem->line = entry.line;
      problems_.push_back(std::move(*problem));
      return;
    }
    // Compares the number before it is clamped, because SkinObjectCount would already have brought
    // it down to maxCount. With a limit of 50, 51 is reported and 50 is not.
    if (ini_.GetInt(kObjectsSection, kind->countKey, 0) > kind->maxCount) {
      Report(entry.line, SkinProblemLevel::kWarning,
             std::string(kind->countKey) + "=" + entry.value + " is above the limit of " +
                 std::to_string(kind->maxCount) + " " + std::string(kind->name) + " sections: " +
                 std::to_string(kind->maxCount) + " are read");
    }
  }

  // Files are named in messages as the skin writes them.
  std::string Written(std::string_view section, std::string_view key) const {
    return Quoted(ini_.GetString(section, key, ""));
  }

  // A picture key: the file exists and decodes.
  void CheckPicture(std::string_view section, std::string_view key, const std::string& path) {
    const int line = KeyOrSectionLine(section, key);
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
      Report(line, SkinProblemLevel::kError, std::string(key) + " " + Written(section, key) + " does not exist");
      return;
    }
    const imaging::Decoded decoded = imaging::LoadWithReason(path);
    if (!decoded.Ok()) {
      Report(line, SkinProblemLevel::kError,
             std::string(key) + " " + Written(section, key) + " does not decode: " + decoded.Reason());
    }
  }

  void CheckFont(std::string_view section, std::string_view key, const std::string& family) {
    // Each spelling of a family is looked up once and its result kept, even an empty one, so a
    // font shared by many texts is not opened again. The warning is still given for each key that
    // names the family.
    auto found = drawnFamilies_.find(family);
    if (found == drawnFamilies_.end()) found = drawnFamilies_.emplace(family, DrawnFamily(family)).first;
    if (text::EqualsNoCase(found->second, family)) return;
    Report(KeyOrSectionLine(section, key), SkinProblemLevel::kWarning,
           "font " + Quoted(family) + " is not installed: " +
               (found->second.empty() ? std::string("no face") : Quoted(found->second)) + " is drawn instead");
  }

  // The files and fonts a section names through its table, defaults included.
  void CheckNamedFiles(std::string_view section, SkinKeyTable table) {
    const SkinSectionReader read(ini_, std::string(section), table, folder_);
    // Pictures must exist and decode, sounds need only exist, and fonts are compared with the face
    // drawn. Keys of other types, kPath among them, are passed over.
    for (const SkinKey& key : table) {
      if (key.type == SkinKeyType::kPicture) {
        const std::string path = read.Path(key.name);
        // An empty path names no file. Background is left out because CheckGeneral has already
        // loaded it and reported on it.
        if (!path.empty() && !(section == kGeneral && key.name == "Background")) CheckPicture(section, key.name, path);
      } else if (key.type == SkinKeyType::kSound) {
        const std::string path = read.Path(key.name);
        std::error_code error;
        if (!path.empty() && !fs::is_regular_file(path, error)) {
          Report(KeyOrSectionLine(section, key.name), SkinProblemLevel::kError,
                 std::string(key.name) + " " + Written(section, key.name) + " does not exist");
        }
      } else if (key.type == SkinKeyType::kFont) {
        CheckFont(section, key.name, read.Text(key.name));
      }
    }
  }

  // Finds the background size that the object checks depend on, from the picture or from the two
  // size keys. Each failure returns with width_ and height_ at 0, which turns CheckPlace off, and
  // before the other files of [General] are looked at.
  void CheckGeneral() {
    const SkinSectionReader general(ini_, std::string(kGeneral), CSkinConfig::GeneralKeys(), folder_);
    const std::string background = general.Path("Background");
    const int line = KeyOrSectionLine(kGeneral, "Background");
    std::error_code error;
    if (!background.empty()) {
      if (!fs::is_regular_file(background, error)) {
        Report(line, SkinProblemLevel::kError,
               "Background " + Written(kGeneral, "Background") + " does not exist: the skin does not load");
        return;
      }
      CMyPicture picture;
      if (!picture.Load(background)) {
        Report(line, SkinProblemLevel::kError,
               "Background " + Written(kGeneral, "Background") + " does not decode: " + picture.LoadFailure() +
                   "; the skin does not load");
        return;
      }
      width_ = picture.Width();
      height_ = picture.Height();
      CheckTransparentColour(general, picture.Image());
    } else {
      width_ = general.Integer("BackgroundWidth");
      height_ = general.Integer("BackgroundHeight");
      CMyPicture blank;
      // A blank picture is really created, so a size that CreateBlank refuses is treated like a
      // size of 0.
      if (width_ == 0 || height_ == 0 || !blank.CreateBlank(width_, height_)) {
        Report(LineOf(kGeneral), SkinProblemLevel::kError,
               "no Background, and no BackgroundWidth and BackgroundHeight for a blank one: the skin does not load");
        // A refused size may be above 0; left in place, it would let CheckPlace judge objects
        // against a background that does not exist.
        width_ = height_ = 0;
        return;
      }
    }
    CheckNamedFiles(kGeneral, CSkinConfig::GeneralKeys());
  }

  // A transparent colour cuts the popup's shape only out of a 24-bit
  // background, and only where the background holds that colour.
  void CheckTransparentColour(const SkinSectionReader& general, const imaging::Image& picture) {
    const Colour colour = general.Colour("TransparentColor");
    if (colour == NoColour) return;
    const int line = KeyOrSectionLine(kGeneral, "TransparentColor");
    if (picture.Bpp() != 24) {
      Report(line, SkinProblemLevel::kWarning,
             "TransparentColor needs a 24-bit background without an alpha channel: the popup stays rectangular");
      return;
    }
    // The count and the product it is compared with are both 64-bit, so a large picture cannot
    // overflow them: 50000 x 50000 is 2500000000 pixels, more than a 32-bit int holds.
    std::int64_t cut = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) cut += picture.GetPixel(x, y) == colour ? 1 : 0;
    }
    if (cut == 0) {
      Report(line, SkinProblemLevel::kWarning, "no pixel of the background has the TransparentColor");
    } else if (cut == std::int64_t{picture.Width()} * picture.Height()) {
      Report(line, SkinProblemLevel::kWarning, "every pixel of the background has the TransparentColor");
    }
  }

  void CheckObjects() {
    for (const SkinKind& kind : SkinKindsInDrawOrder()) {
      // A kind with a loader must have a key table too, since keys is called below without a test.
      if (!kind.loader) continue;
      const SkinKeyTable table = kind.keys();
      const int count = SkinObjectCount(ini_, kind);
      int firstMissing = 0;
      // The extra step past the count closes a run that reaches the end. With a count of 5 and
      // sections 3 to 5 absent, firstMissing becomes 3, and number 6, which never counts as
      // missing, reports 3 to 5. If section 5 is present, it ends the run itself and 3 to 4 are
      // reported.
      for (int number = 1; number <= count + 1; ++number) {
        const std::string section = SkinSectionName(kind, number);
        const bool missing = number <= count && LineOf(section) == 0;
        if (missing && firstMissing == 0) firstMissing = number;
        if (!missing && firstMissing != 0) {
          ReportMissing(kind, table, firstMissing, number - 1);
          firstMissing = 0;
        }
        if (number <= count) CheckObjectSection(kind, table, section, missing);
      }
    }
  }

  // One warning for each run of numbered sections the count names but the
  // file lacks.
  void ReportMissing(const SkinKind& kind, SkinKeyTable table, int first, int last) {
    const bool required = std::any_of(table.begin(), table.end(), [](const SkinKey& key) { return key.required; });
    std::string sections = "[" + SkinSectionName(kind, first) + "]";
    if (last > first) sections = "sections " + sections + " to [" + SkinSectionName(kind, last) + "] are";
    else sections = "section " + sections + " is";
    // The warning goes on the line of the count key, as the absent sections have no line of their
    // own.
    Report(LineOf(kObjectsSection, kind.countKey), SkinProblemLevel::kWarning,
           sections + " missing: " +
               (required ? "no " + std::string(kind.name) + " is made for " + (last > first ? "them" : "it")
                         : std::string("read with every key at its default")));
  }

  void CheckObjectSection(const SkinKind& kind, SkinKeyTable table, const std::string& section, bool missing) {
    const auto required = std::find_if(table.begin(), table.end(), [](const SkinKey& key) { return key.required; });
    if (missing) {
      // No object is made in this case, and ReportMissing says so. Without a required key the
      // object exists at its defaults, so it goes on to have its files and place checked like a
      // written section.
      if (required != table.end()) return;
    } else if (required != table.end() && ini_.GetString(section, required->name, "").empty()) {
      Report(LineOf(section), SkinProblemLevel::kError,
             "section [" + section + "] has no " + std::string(required->name) + ": it makes no " +
                 std::string(kind.name));
      return;
    }
    CheckNamedFiles(section, table);
    if (width_ > 0 && height_ > 0) CheckPlace(kind, section);
  }

  // Where the object draws, as the plug-in builds and sizes it.
  void CheckPlace(const SkinKind& kind, const std::string& section) {
    const std::shared_ptr<CSkinObjectBase> object = kind.loader(ini_, section, folder_);
    if (!object) return;
    object->ResolveSize(width_, height_);
    gfx::Rect drawn = object->Box();
    if (kind.type == SkinObjectType::kLine) {
      // A line's ends can come in any order, so min and max turn them into a box: from (90, 10) to
      // (20, 10) gives (20, 10) to (90, 10). A level line has a box without height, so lines
      // return before the empty-box test.
      const auto& line = static_cast<const CSkinObjectLine&>(*object);
      drawn = {std::min(line.From().x, line.To().x), std::min(line.From().y, line.To().y),
               std::max(line.From().x, line.To().x), std::max(line.From().y, line.To().y)};
      // An end on the far edge is accepted: with a width of 300, x = 300 passes and 301 is
      // reported.
      if (drawn.left < 0 || drawn.top < 0 || drawn.right > width_ || drawn.bottom > height_) ReportOutside(section, drawn);
      return;
    }
    if (kind.type == SkinObjectType::kThumbnail) {
      // The cast relies on kind.type alone, so a kind's type and its loader must belong to the
      // same class.
      const auto& thumbnail = static_cast<const CSkinObjectThumbnail&>(*object);
      if (thumbnail.ThumbnailType() == 0) return;
      if (thumbnail.Border() && thumbnail.BorderStyle() != 0) {
        // A framed box from (1, 5) to (41, 45) becomes (-1, 3) to (43, 47) and is reported for its
        // left edge, though the box alone would fit.
        drawn = {drawn.left - kThumbnailFrame, drawn.top - kThumbnailFrame, drawn.right + kThumbnailFrame,
                 drawn.bottom + kThumbnailFrame};
      }
    }
    if (drawn.IsEmpty()) {
      // An empty box is not tested against the background; for an image it is not reported either.
      if (kind.type != SkinObjectType::kImage) {
        Report(LineOf(section), SkinProblemLevel::kWarning,
               "[" + section + "] has an empty box " + BoxText(drawn) + ": it draws nothing");
      }
      return;
    }
    if (!gfx::Rect{0, 0, width_, height_}.Contains(drawn)) ReportOutside(section, drawn);
  }

  void ReportOutside(const std::string& section, const gfx::Rect& drawn) {
    Report(LineOf(section), SkinProblemLevel::kWarning,
           "[" + section + "] reaches outside the " + std::to_string(width_) + " x " + std::to_string(height_) +
               " background: it draws at " + BoxText(drawn));
  }

  // The two warnings exclude each other: one is for the section without the flag, the other for
  // the flag without the section. Files and fonts are checked whenever the flag is set, so a
  // missing section still has its defaults judged.
  void CheckTooltipConfig() {
    const bool used = ini_.GetBool(std::string(kGeneral), "UseOwnTooltipConfig", false);
    if (LineOf(kTooltipConfig) != 0 && !used) {
      Report(LineOf(kTooltipConfig), SkinProblemLevel::kWarning,
             "[TooltipConfig] is read only with UseOwnTooltipConfig=True in [General]");
    }
    if (used && LineOf(kTooltipConfig) == 0) {
      Report(KeyOrSectionLine(kGeneral, "UseOwnTooltipConfig"), SkinProblemLevel::kWarning,
             "UseOwnTooltipConfig is set but the file has no [TooltipConfig]: its defaults are used");
    }
    if (used) CheckNamedFiles(kTooltipConfig, CTooltipConfig::KeyTable());
  }

  std::string path_;
  std::string folder_;
  // The struct is copied, but fields remains the caller's pointer and must stay valid until Run
  // returns.
  SkinCheckOptions options_;
  CIni ini_;
  std::vector<ProfileEntry> entries_;
  std::vector<SkinProblem> problems_;
  std::map<std::string, std::string> drawnFamilies_;
  // The background's size, 0 until CheckGeneral finds a usable one.
  int width_ = 0;
  int height_ = 0;
};

}  // namespace

std::vector<SkinProblem> CheckSkin(const std::string& iniPath, const SkinCheckOptions& options) {
  return SkinChecker(iniPath, options).Run();
}

// False for an empty list and for one that holds warnings alone.
bool HasErrors(const std::vector<SkinProblem>& problems) {
  return std::any_of(problems.begin(), problems.end(),
                     [](const SkinProblem& problem) { return problem.level == SkinProblemLevel::kError; });
}

}  // namespace tb
