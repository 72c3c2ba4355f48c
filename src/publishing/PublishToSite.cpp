#include "publishing/PublishToSite.h"

#include <new>
#include <system_error>

#include "host/HostAccess.h"
#include "picture/CMyPicture.h"
#include "platform/ftp/Client.h"
#include "plugin/Trace.h"
#include "popup/CPopup.h"
#include "publishing/FtpSites.h"
#include "publishing/Uploads.h"
#include "report/Report.h"
#include "settings/SkinChoice.h"
#include "skins/CSkinConfig.h"

namespace tb {
namespace {

// The site's own skin, rendered for the current track into a configuration
// that lives only for this publish, saved to path.
bool SaveSiteSkin(const CFtp& site, const PopupObjects& objects, const std::string& path) {
  CSkinConfig config;
  if (!config.Load(SkinFilePath(site.Skin), false)) return false;
  const auto popup = objects.popup();
  if (!popup) return false;
  config.Render(popup->Hwnd(), CurrentTracks(), Playback(), Mixer());
  return config.RenderedPicture.IsValid() && config.RenderedPicture.Save(path, CMyPicture::kFormatJpeg);
}

bool SaveLastPicture(const PopupObjects& objects, const std::string& path) {
  const auto config = objects.config();
  return config && config->RenderedPicture.IsValid() && config->RenderedPicture.Save(path, CMyPicture::kFormatJpeg);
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
      site->Skin.empty() ? SaveLastPicture(objects, file.Path()) : SaveSiteSkin(*site, objects, file.Path());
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
