#pragma once

#include <functional>
#include <memory>

// Publishing the popup's picture to one FTP site, on the user-interface
// thread: the picture is saved as a JPEG to a temporary file and uploaded on
// a background thread, so the user interface never waits for the network.
namespace tb {

class CPopup;
class CSkinConfig;

// The objects a publish draws on, as the controller holds them: the popup
// (its window, for a site's own skin) and the skin configuration of the
// popup's last showing.
struct PopupObjects {
  std::function<std::shared_ptr<CPopup>()> popup;
  std::function<std::shared_ptr<CSkinConfig>()> config;
};

// Publishes to the site at index of the site list (from 0); an index
// outside the list does nothing. A site with a skin of its own gets that
// skin rendered for the current track in a configuration of its own
// (without the cursor); otherwise the picture of the popup's last showing
// is sent. Nothing to send (the skin does not load, no picture yet): the
// temporary file is removed and nothing is uploaded.
void PublishToSite(int index, const PopupObjects& objects);

}  // namespace tb
