#include "publishing/PublishToSite.h"

#include <new>
#include <vector>
#include <system_error>

#include "host/HostAccess.h"
#include "picture/CMyPicture.h"
#include "platform/ftp/Client.h"
#include "platform/imaging/Codec.h"
#include "plugin/Trace.h"
#include "popup/CPopup.h"
#include "publishing/FtpSites.h"
#include "publishing/Uploads.h"
#include "report/Report.h"
#include "settings/SkinChoice.h"
#include "skins/CSkinConfig.h"

namespace tb {
namespace {

// The picture as a JPEG (at the quality for saving) in the upload's file.
// The file is written in place: the flush to disk and the rename that keep a
// picture the user saves whole would cost this thread milliseconds on a real
// disk, for a file that is gone when its upload ends.
bool SaveJpeg(const CMyPicture& picture, const TempFile& file) {
  if (!picture.IsValid()) return false;
  const std::vector<std::uint8_t> jpeg = imaging::Encode(picture.Image(), imaging::ImageFormat::kJpeg);
  return !jpeg.empty() && file.Write(jpeg);
}

// The site's own skin, rendered for the current track into a configuration
// that lives only for this publish.
bool SaveSiteSkin(const CFtp& site, const PopupObjects& objects, const TempFile& file) {
  CSkinConfig config;
  if (!config.Load(SkinFilePath(site.Skin), false)) return false;
  const auto popup = objects.popup();
  if (!popup) return false;
  config.Render(popup->Hwnd(), CurrentTracks(), Playback(), Mixer());
  return SaveJpeg(config.RenderedPicture, file);
}

bool SaveLastPicture(const PopupObjects& objects, const TempFile& file) {
  const auto config = objects.config();
  return config && SaveJpeg(config->RenderedPicture, file);
}

}  // namespace

void PublishToSite(int index, const PopupObjects& objects) {
  std::shared_ptr<CFtp> site = SiteAt(index);
  if (!site) return;
  TempFile file = TempFile::Create();
  if (!file.Valid()) {
    Trace("ftp: no temporary file for the upload to %s", site->Description.c_str());
    return;
  }
  const bool saved =
      site->Skin.empty() ? SaveLastPicture(objects, file) : SaveSiteSkin(*site, objects, file);
  if (!saved) return;
  ftp::GlobalInit();
  try {
    StartUpload(std::move(site), std::move(file));
  } catch (const std::bad_alloc&) {
    ShowWarning("Failed to allocate memory for FTP thread!");
  } catch (const std::system_error&) {
    ShowWarning("Failed to start the background FTP thread!");
  }
}

}  // namespace tb
