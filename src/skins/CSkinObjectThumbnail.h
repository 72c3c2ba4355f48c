#pragma once

#include <memory>
#include <string>

#include "host/CMJTracks.h"
#include "picture/CMyPicture.h"
#include "settings/CIni.h"
#include "skins/CSkinObjectBase.h"
#include "skins/SkinKeys.h"
#include "skins/PictureBlit.h"

namespace tb {

// The album art of the previous, current or next track, asked of the host and
// fitted into a square box keeping its proportions, with an optional 3-D
// frame two pixels outside the box. The art is fetched at the first draw (or
// by LoadForTracks) and kept until FreeImages, which the track-change
// monitor calls, so the host is asked once per track, not at every rendering.
class CSkinObjectThumbnail : public CSkinObjectBase {
 public:
  // The box size and the host's size code of a "Type": 2 128 px (code 4),
  // 3 256 px (code 5), 4 16 px, 5 32 px, any other 64 px (code 3).
  struct SizeChoice {
    int size;
    int hostSizeCode;
  };
  static SizeChoice SizeForType(int type);

  CSkinObjectThumbnail(int top, int left, std::string_view trackText, int type, bool border, int borderStyle,
                       std::string missingImage, std::string tooltip);
  ~CSkinObjectThumbnail() override;

  // The keys of a thumbnail section.
  static SkinKeyTable KeyTable();
  // Always an object.
  static std::shared_ptr<CSkinObjectThumbnail> FromIni(const CIni& ini, const std::string& section,
                                                       const std::string& skinFolder);

  SkinObjectType GetType() const override { return SkinObjectType::kThumbnail; }
  // Empties the picture; the next draw asks the host again.
  void FreeImages() override;
  // Type 0 draws nothing (its box still catches the mouse).
  void Draw(SkinDrawContext& context) override;

  // Loads the art of the selected track of tracks (nothing when the set has
  // no such track), falling back to the missing image. Does nothing for type
  // 0. Host failures pass to the caller.
  void LoadForTracks(const CMJTracks& tracks);
  // Saves the loaded picture as JPEG; false when none is loaded or the file
  // cannot be written.
  bool SaveAsJpeg(const std::string& path) const;

  int ThumbnailType() const { return type_; }
  int HostSizeCode() const { return hostSizeCode_; }
  bool Border() const { return border_; }
  int BorderStyle() const { return borderStyle_; }
  const CMyPicture& Picture() const { return picture_; }

 private:
  std::string missingImage_;
  int type_;
  int hostSizeCode_;
  bool border_;
  int borderStyle_;
  CMyPicture picture_;
  PictureBlit blit_;
};

}  // namespace tb
