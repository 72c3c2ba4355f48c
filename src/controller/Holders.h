#pragma once

#include <memory>

#include "publishing/PublishToSite.h"

// The one popup and the one skin configuration, created on first use and
// shared: a copy handed out keeps its object alive while the caller uses it,
// even when the holder lets go meanwhile.
namespace tb {

class CPopup;
class CSkinConfig;

// release false: the popup, created first (with the EnableToolTips and
// Topmost settings, its window notifying the control window) when there is
// none. release true: closes and drops the popup; the result is empty.
// Running out of memory is fatal ("Could not allocate memory for the popup
// object!").
std::shared_ptr<CPopup> GetPopup(bool release = false);

// The same for the skin configuration, created empty.
std::shared_ptr<CSkinConfig> GetConfig(bool release = false);

// GetPopup(true), then GetConfig(true).
void ReleaseObjects();

// GetPopup() and GetConfig() for a publish to an FTP site.
PopupObjects HeldPopupObjects();

}  // namespace tb
