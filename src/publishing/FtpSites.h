#pragma once

#include <memory>
#include <string>
#include <vector>

#include "publishing/CFtp.h"
#include "settings/CIni.h"

// The FTP sites of the settings, in the order of their section numbers
// (Ftp 1 is index 0). Built once at start-up and emptied at shutdown, on the
// user-interface thread; an upload holds its own reference to its site, so
// a site outlives the list while one of its uploads runs.
namespace tb {

// Reads [section] AlternativeINI from ini: when it names a file, everything
// else is read from that file instead ("The FTP configuration INI file '%s'
// does not exist!" and no sites when it is missing). Then NumFtps sites from
// the sections "Ftp 1" to "Ftp N"; a missing section gives a site with the
// defaults. Replaces the list.
void LoadFtpSites(const CIni& ini, const std::string& section);

size_t SiteCount();
// The site at index; null past the list.
std::shared_ptr<CFtp> SiteAt(int index);
// The labels of the Send To menu's site items, in list order.
std::vector<std::string> SiteDescriptions();

void ClearFtpSites();

}  // namespace tb
