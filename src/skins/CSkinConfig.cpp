/*
 * Reads a skin's INI file into memory, renders the skin to a picture and finds the object under a
 * point. Load has ReadSkin take the General settings, the background and the objects; a failure on
 * the way clears the skin. Render then draws the objects over the prepared background, and
 * ObjectAt walks the same DrawOrder backwards. Preload is a Load that holds warnings back and
 * prepares bitmap and fonts ahead of Render. LoadedIniPath and LoadedIniTime decide whether a
 * later Load may keep what is there.
 */
#include "skins/CSkinConfig.h"

#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "plugin/PluginState.h"
#include "plugin/Trace.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/text/AsciiCase.h"
#include "report/Report.h"
#include "settings/CIni.h"
#include "settings/PathLookup.h"
#include "settings/ProfileWriter.h"
#include "skins/CSkinObjectText.h"
#include "skins/SkinCheck.h"
#include "skins/SkinDrawContext.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinKinds.h"
#include "skins/SkinSectionReader.h"

namespace tb {
namespace {

constexpr const char* kGeneral = "General";

constexpr SkinKey kGeneralKeys[] = {
    {"Debug", SkinKeyType::kBoolean, "False"},
    {"PopupPlaylistTokens", SkinKeyType::kTemplate, "<Name>"},
    {"Background", SkinKeyType::kPicture, ""},
    {"BackgroundWidth", SkinKeyType::kInteger, "0"},
    {"BackgroundHeight", SkinKeyType::kInteger, "0"},
    {"TransparentColor", SkinKeyType::kColour, ""},
    {"TimeToShow", SkinKeyType::kInteger, "750", false, kAnimationTimeRange},
    {"TimeToStay", SkinKeyType::kInteger, "7500"},
    {"TimeToHide", SkinKeyType::kInteger, "750", false, kAnimationTimeRange},
    {"TimeAdjustRate", SkinKeyType::kNumber, "0.75", false, kTimeAdjustRateRange},
    {"Blend", SkinKeyType::kBoolean, "False"},
    {"Transparency", SkinKeyType::kInteger, "255"},
    {"Position", SkinKeyType::kText, "SystemTray"},
    {"PlaySound", SkinKeyType::kSound, ""},
    {"SaveToFile", SkinKeyType::kPath, ""},
    {"OldStyleTextFontSize", SkinKeyType::kBoolean, "False"},
    {"UseOwnTooltipConfig", SkinKeyType::kBoolean, "False"},
};

// Splits at the last separator of either kind and keeps it: "/skins/a/skin.ini" gives "/skins/a/",
// a bare file name gives an empty string.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The last-write time of a regular file in nanoseconds since the epoch, from
// one stat call (the unforced load asks nothing else); nullopt when there is
// no regular file at the path.
std::optional<std::int64_t> RegularFileTime(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

// The skin checker's findings as debug traces, so that a skin author who
// runs the player with TUNEBEACON_DEBUG set sees why a skin looks wrong;
// without it loading stays as quiet as ever.
void TraceProblems(const std::string& iniPath) {
  for (const SkinProblem& problem : CheckSkin(iniPath)) Trace("%s", FormatSkinProblem(iniPath, problem).c_str());
}

}  // namespace

SkinKeyTable CSkinConfig::GeneralKeys() { return kGeneralKeys; }

CSkinConfig::~CSkinConfig() { Clear(); }

// Keeps the current skin when the file is the one last loaded and its time is unchanged, unless
// force is set. Otherwise the skin is replaced: by the new one on success, by nothing on failure,
// including when the file is missing.
bool CSkinConfig::Load(const std::string& iniPath, bool force) {
  Loaded = false;
  std::string filePath = iniPath;
  std::optional<std::int64_t> time = RegularFileTime(filePath);
  if (!time) {
    filePath = ResolvePathNoCase(iniPath);
    time = RegularFileTime(filePath);
  }
  if (!time) {
    Warn(FormatMessage("The configuration INI file '%s' does not exist!", iniPath.c_str()));
  } else {
    if (!force && !LoadedIniPath.empty() && text::EqualsNoCase(iniPath, LoadedIniPath) && *time == LoadedIniTime) {
      Loaded = true;
      return true;
    }
    Clear();
    // The path is stored as the caller wrote it, not as resolved, because the check above compares
    // it with the next caller's iniPath.
    LoadedIniPath = iniPath;
    LoadedIniTime = *time;
    Loaded = ReadSkin(filePath);
    if (TraceEnabled()) TraceProblems(filePath);
  }
  if (!Loaded) {
    Clear();
    // Clear leaves the path alone. If it stayed, the next unforced Load of the unchanged file
    // would match it and report success with no skin in memory.
    LoadedIniPath.clear();
  }
  return Loaded;
}

// Succeeds only for a skin that loads without a single warning. Otherwise everything is dropped,
// path included, so that a later Load reads the file again and shows the warnings held back here.
bool CSkinConfig::Preload(const std::string& iniPath) {
  struct Quiet {
    CSkinConfig& config;
    explicit Quiet(CSkinConfig& c) : config(c) {
      config.quiet_ = true;
      config.heldBackWarnings_ = 0;
    }
    // Ends quiet mode even when Load throws; otherwise later warnings would be counted and not
    // shown.
    ~Quiet() { config.quiet_ = false; }
  };
  {
    const Quiet quiet(*this);
    Load(iniPath, false);
  }
  if (!Loaded || heldBackWarnings_ > 0) {
    Clear();
    LoadedIniPath.clear();
    return false;
  }
  if (backgroundBitmap_.IsEmpty()) PrepareBackground();
  for (const std::shared_ptr<CSkinObjectBase>& text : Objects(SkinObjectType::kText)) {
    static_cast<CSkinObjectText&>(*text).PrepareFont();
  }
  return true;
}

void CSkinConfig::Warn(const std::string& text) {
  if (quiet_) {
    ++heldBackWarnings_;
  } else {
    ShowWarning(text);
  }
}

bool CSkinConfig::ReadSkin(const std::string& iniPath) {
  const CIni ini(iniPath);
  const CIni::Snapshot snapshot(ini);
  SkinFolder = FolderOf(iniPath);

  const SkinSectionReader general(ini, kGeneral, kGeneralKeys, SkinFolder);
  Debug = general.Boolean("Debug");
  PopupPlaylistTokens = general.Text("PopupPlaylistTokens");
  Background = general.Path("Background");
  // The background comes first because TransparencyRegion is made from its pixels; without a
  // background the load fails.
  if (!ReadBackground(general, iniPath)) return false;

  TransparentColor = general.Colour("TransparentColor");
  BuildTransparencyRegion();

  TimeToShow = general.Integer("TimeToShow");
  TimeToStay = general.Integer("TimeToStay");
  TimeToHide = general.Integer("TimeToHide");
  TimeAdjustRate = general.Number("TimeAdjustRate");
  Blend = general.Boolean("Blend");
  // Keeps the low eight bits instead of limiting the value: 255 stays 255, 256 becomes 0 and 300
  // becomes 44.
  Transparency = static_cast<std::uint8_t>(general.Integer("Transparency") & 0xFF);
  Position = general.Text("Position");
  PlaySound = general.Path("PlaySound");
  SaveToFile = general.Path("SaveToFile");
  SetOldStyleTextFontSize(general.Boolean("OldStyleTextFontSize"));

  ReadObjects(ini);

  TooltipConfig =
      general.Boolean("UseOwnTooltipConfig") ? CTooltipConfig::FromIni(ini, "TooltipConfig") : nullptr;
  return true;
}

// A named picture wins and its failure is final: the width and height are looked at only when
// Background is empty. A blank picture needs both sizes to be non-zero.
bool CSkinConfig::ReadBackground(const SkinSectionReader& general, const std::string& iniPath) {
  if (!Background.empty()) {
    std::error_code error;
    if (!std::filesystem::exists(Background, error)) {
      Warn(FormatMessage("The background filename '%s' referenced in '%s' does not exist!", Background.c_str(),
                                iniPath.c_str()));
      return false;
    }
    if (!BackgroundPicture.Load(Background)) {
      Warn(FormatMessage("Could not load the background filename '%s' referenced in '%s'!", Background.c_str(),
                                iniPath.c_str()));
      return false;
    }
    return true;
  }
  const int width = general.Integer("BackgroundWidth");
  const int height = general.Integer("BackgroundHeight");
  if (width != 0 && height != 0 && BackgroundPicture.CreateBlank(width, height)) return true;
  Warn("No background image specified and no width/height specified for the automatic background!");
  return false;
}

// Leaves TransparencyRegion unset when no colour is given or the background is not 24 bpp; neither
// case makes ReadSkin fail.
void CSkinConfig::BuildTransparencyRegion() {
  TransparencyRegion.reset();
  if (TransparentColor == gfx::NoColour) return;
  if (BackgroundPicture.Image().Bpp() != 24) {
    Warn("The supplied background is not 24 bpp, cannot make transparent!");
    return;
  }
  imaging::Image& image = BackgroundPicture.Image();
  image.SelectionCreate();
  image.SelectionAddColour(TransparentColor);
  // The selection holds the pixels of the transparent colour, so it is inverted to make the region
  // cover everything else.
  image.SelectionInvert();
  TransparencyRegion = image.SelectionToRegion();
  image.SelectionDelete();
}

void CSkinConfig::ReadObjects(const CIni& ini) {
  NeedsLiveRefresh = false;
  DrawOrder.clear();
  for (const SkinKind& kind : SkinKindsInDrawOrder()) {
    ObjectList& list = lists_[static_cast<std::size_t>(kind.type)];
    const int count = kind.loader ? SkinObjectCount(ini, kind) : 0;
    for (int number = 1; number <= count; ++number) {
      std::string section = SkinSectionName(kind, number);
      std::shared_ptr<CSkinObjectBase> object = kind.loader(ini, section, SkinFolder);
      if (!object) continue;
      // Recorded before the move below, while object still holds the pointer. The key is a bare
      // address, so Clear empties sections_ together with the lists.
      sections_.emplace(object.get(), std::move(section));
      if (kind.type == SkinObjectType::kText &&
          static_cast<const CSkinObjectText&>(*object).ShowsPlaybackValues()) {
        NeedsLiveRefresh = true;
      }
      list.push_back(std::move(object));
    }
    DrawOrder.push_back(&list);
  }
}

void CSkinConfig::Clear() {
  for (ObjectList& list : lists_) list.clear();
  sections_.clear();
  DrawOrder.clear();
  RenderedPicture.Clear();
  BackgroundPicture.Clear();
  // An empty bitmap is what makes Render and Preload prepare the background again; a leftover one
  // would put the old picture under the next skin.
  backgroundBitmap_ = gfx::Bitmap{};
  backgroundAlpha_.Destroy();
  TransparencyRegion.reset();
  TransparentColor = gfx::NoColour;
  Loaded = false;
}

void CSkinConfig::Render(desktop::HWND window, const CMJTracks& tracks, const HostPlayback& playback,
                         const HostMixer& mixer, gfx::Point cursor) {
  if (!Loaded) {
    RenderedPicture.Clear();
    return;
  }
  if (backgroundBitmap_.IsEmpty()) PrepareBackground();
  // The objects see the picture being rendered only for its size, and its
  // pixels are rebuilt from the bitmap below, so the background is copied
  // into it only when a rendering of another size is there.
  if (RenderedPicture.Width() != BackgroundPicture.Width() || RenderedPicture.Height() != BackgroundPicture.Height()) {
    RenderedPicture = BackgroundPicture;
    RenderedPicture.Image().AlphaDelete();
  }

  gfx::Bitmap bitmap = backgroundBitmap_;
  {
    // The block ends the device context before the bitmap it draws on is moved into
    // RenderedPicture.
    gfx::DeviceContext dc(bitmap);
    SkinDrawContext context{window, dc, tracks, Debug, playback, mixer, RenderedPicture, cursor};
    const int width = RenderedPicture.Width();
    const int height = RenderedPicture.Height();
    for (const ObjectList* list : DrawOrder) {
      if (list->empty()) continue;
      const gfx::BackgroundMode oldMode = dc.SetBackgroundMode(gfx::BackgroundMode::kTransparent);
      for (const std::shared_ptr<CSkinObjectBase>& object : *list) {
        object->ResolveSize(width, height);
        object->Draw(context);
        if (Debug && KindOf(object->GetType()).outlinedWhenDebugging) {
          const gfx::Brush oldBrush = dc.SelectBrush(gfx::Brush::Hollow());
          dc.Rectangle(object->Box());
          dc.SelectBrush(oldBrush);
        }
      }
      dc.SetBackgroundMode(oldMode);
    }
  }
  RenderedPicture.CreateFromBitmap(std::move(bitmap), backgroundAlpha_);
  if (!SaveToFile.empty()) SaveRendering();
}

void CSkinConfig::PrepareBackground() {
  const imaging::Image& background = BackgroundPicture.Image();
  backgroundAlpha_ = background.AlphaIsValid() ? background.AlphaSplit() : imaging::Image{};
  backgroundBitmap_ = background.MakeBitmap();
  // Sets the top byte of every pixel, 0x00336699 becoming 0xFF336699. The picture's own alpha is
  // kept apart in backgroundAlpha_, and Render joins it to the finished bitmap.
  for (std::uint32_t& pixel : backgroundBitmap_.Pixels()) pixel |= 0xFF000000;
}

void CSkinConfig::SaveRendering() const {
  const auto lock = LockWork();
  if (!RenderedPicture.Save(SaveToFile, CMyPicture::kFormatJpeg)) {
    ShowWarning(FormatMessage("Could not save the image to the file '%s'!", SaveToFile.c_str()));
  }
}

// Goes through lists and objects in the reverse of drawing order, so where two overlap the one
// painted last is found. With lists A (1, 2) and B (1) the order is B1, A2, A1.
std::shared_ptr<CSkinObjectBase> CSkinConfig::ObjectAt(gfx::Point point) const {
  for (auto list = DrawOrder.rbegin(); list != DrawOrder.rend(); ++list) {
    for (auto object = (*list)->rbegin(); object != (*list)->rend(); ++object) {
      if ((*object)->HitTest(point)) return *object;
    }
  }
  return nullptr;
}

void CSkinConfig::SetDebug(bool on) {
  Debug = on;
  if (!LoadedIniPath.empty()) {
    // LoadedIniPath is spelled as the caller gave it, so the real file is looked up again. Without
    // a stored path only the flag in memory changes.
    WriteProfileString(ResolvePathNoCase(LoadedIniPath), kGeneral, "Debug", on ? "True" : "False");
  }
}

const std::string& CSkinConfig::SectionOf(const CSkinObjectBase& object) const {
  // Static, because the function returns a reference: an object without an entry gets this empty
  // string.
  static const std::string none;
  const auto found = sections_.find(&object);
  return found == sections_.end() ? none : found->second;
}

void CSkinConfig::FreeThumbnailImages() {
  // Only the images go; the objects stay in their list and keep their place in DrawOrder.
  for (const std::shared_ptr<CSkinObjectBase>& thumbnail : Objects(SkinObjectType::kThumbnail)) {
    thumbnail->FreeImages();
  }
}

}  // namespace tb
