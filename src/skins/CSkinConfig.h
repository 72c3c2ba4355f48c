#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/CMJTracks.h"
#include "host/HostMixer.h"
#include "host/HostPlayback.h"
#include "platform/desktop/Types.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Colour.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Region.h"
#include "picture/CMyPicture.h"
#include "skins/CSkinObjectBase.h"
#include "skins/CTooltipConfig.h"
#include "skins/SkinKeys.h"
#include "skins/SkinObjectType.h"

namespace tb {

class SkinSectionReader;

// One skin: its Config.INI loaded into the popup's timing, placement and
// look, the drawing objects built from its sections, and the picture they
// render for a track set.
//
// The controller reads the public fields directly (the popup's timing, the
// rendered picture, the shape, the sound). A failed load leaves the
// configuration empty and forgets the path, so the next Load reads again.
// Used from the plug-in's user-interface thread only.
class CSkinConfig {
 public:
  using ObjectList = std::vector<std::shared_ptr<CSkinObjectBase>>;

  // The keys of section "General".
  static SkinKeyTable GeneralKeys();

  CSkinConfig() = default;
  virtual ~CSkinConfig();
  CSkinConfig(const CSkinConfig&) = delete;
  CSkinConfig& operator=(const CSkinConfig&) = delete;

  // Loads the skin file at iniPath. Unless force is set, a path equal to the
  // loaded one without regard to case, whose file still has the same
  // last-write time, returns true at once and changes nothing. Each failure
  // is reported with a warning box and returns false. Nothing else is shown;
  // with TUNEBEACON_DEBUG set, a load that reads the file also traces what
  // the skin checker finds in it (CheckSkin).
  bool Load(const std::string& iniPath, bool force);
  // Load (unforced) of a skin before anything asks for it, in the loop's
  // idle time, with the background made ready for rendering and the texts'
  // fonts made, so that the first rendering finds all of it done. Nothing
  // is reported: a load that would warn leaves the configuration empty and
  // the path forgotten, as a failed Load does, so the load that asks for the
  // skin reads it again and shows its warnings then.
  bool Preload(const std::string& iniPath);
  // Empties the object lists, both pictures and the shape.
  void Clear();
  // Draws the objects over a copy of the background into RenderedPicture, for
  // tracks, with the cursor at the given popup client position (the caller
  // takes it at this moment). An alpha channel of the background is kept.
  // With SaveToFile set the result is also written there as JPEG, under the
  // work lock. Without a loaded skin there is nothing to draw on: the
  // rendered picture is emptied.
  void Render(desktop::HWND window, const CMJTracks& tracks, const HostPlayback& playback, const HostMixer& mixer,
              gfx::Point cursor = {-1, -1});
  // The topmost object (as drawn) whose hit test accepts the point; null
  // when none does.
  std::shared_ptr<CSkinObjectBase> ObjectAt(gfx::Point point) const;
  // Switches debugging mode and writes "Debug" back into the loaded file.
  void SetDebug(bool on);
  // FreeImages on every thumbnail, so the next rendering asks the host for
  // the new track's art.
  void FreeThumbnailImages();

  // The objects of one kind, in the order of their sections.
  const ObjectList& Objects(SkinObjectType type) const { return lists_[static_cast<std::size_t>(type)]; }
  // The section an object of this skin was read from ("Text 2"); empty for
  // an object that is not one of this skin's.
  const std::string& SectionOf(const CSkinObjectBase& object) const;
  // A copy of the shape for the popup: nullopt when there is none.
  std::optional<gfx::Region> CopyTransparencyRegion() const { return TransparencyRegion; }

  std::string Background;
  int TimeToShow = 750;
  int TimeToStay = 7500;
  int TimeToHide = 750;
  float TimeAdjustRate = 1.0F;
  bool Blend = false;
  std::uint8_t Transparency = 255;
  std::string PlaySound;
  std::string Position = "SystemTray";
  CMyPicture RenderedPicture;
  CMyPicture BackgroundPicture;
  gfx::Colour TransparentColor = gfx::NoColour;
  // The kinds' lists in drawing order; rebuilt by every load.
  std::vector<const ObjectList*> DrawOrder;
  // The folder of the loaded file, ending in '/'.
  std::string SkinFolder;
  std::string LoadedIniPath;
  // Last-write time of that file at that load, nanoseconds since the epoch.
  std::int64_t LoadedIniTime = 0;
  std::string SaveToFile;
  bool Loaded = false;
  // A text of the skin shows playback values: re-render while shown.
  bool NeedsLiveRefresh = false;
  // The pixels of the background that are not TransparentColor; nullopt
  // when the skin sets no transparent colour or it cannot be applied.
  std::optional<gfx::Region> TransparencyRegion;
  bool Debug = false;
  std::shared_ptr<CTooltipConfig> TooltipConfig;
  std::string PopupPlaylistTokens;

 private:
  // The steps of Load after the file is opened; false on a reported failure.
  bool ReadSkin(const std::string& iniPath);
  bool ReadBackground(const SkinSectionReader& general, const std::string& iniPath);
  void BuildTransparencyRegion();
  void ReadObjects(const CIni& ini);
  // Makes backgroundBitmap_ and backgroundAlpha_ for the loaded background.
  void PrepareBackground();
  void SaveRendering() const;
  // A warning box, or during Preload a note that one was due.
  void Warn(const std::string& text);

  std::array<ObjectList, kSkinObjectKinds> lists_;
  // Set during Preload: warnings are held back, and counted.
  bool quiet_ = false;
  int heldBackWarnings_ = 0;
  // The background as a device bitmap with every pixel opaque, made at the
  // first rendering after a load: each rendering starts from a copy of it.
  gfx::Bitmap backgroundBitmap_;
  // The background's alpha channel, split off with the bitmap (invalid when
  // it has none); it is put back onto each rendering.
  imaging::Image backgroundAlpha_;
  std::unordered_map<const CSkinObjectBase*, std::string> sections_;
};

}  // namespace tb
