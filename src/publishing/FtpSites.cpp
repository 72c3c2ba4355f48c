/*
 * Owns the process-wide list of FTP sites and fills it from the settings or from an alternative
 * INI file. The list holds shared pointers, so clearing it drops only the list's references.
 */
#include "publishing/FtpSites.h"

#include <algorithm>
#include <filesystem>

#include "report/Report.h"
#include "settings/Settings.h"

namespace tb {
namespace {

std::vector<std::shared_ptr<CFtp>>& Sites() {
  static std::vector<std::shared_ptr<CFtp>> sites;
  return sites;
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string() : folder + "/";
}

}  // namespace

void LoadFtpSites(const CIni& ini, const std::string& section) {
  // Clearing comes first, so the early return for a missing alternative file leaves an empty list,
  // not the previous sites.
  ClearFtpSites();
  CIni source = ini;
  const std::string alternative = ini.GetPath(section, "AlternativeINI", "", FolderOf(ini.Path()));
  if (!alternative.empty()) {
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined is reported
    // like a missing file.
    if (!std::filesystem::is_regular_file(alternative, error)) {
      ShowWarning(FormatMessage("The FTP configuration INI file '%s' does not exist!", alternative.c_str()));
      return;
    }
    source = CIni(alternative);
  }
  const CIni::Snapshot snapshot(source);
  // The count is capped at kMaxNumberedSections; zero or a negative number makes the loop below
  // run not at all.
  const int count = std::min(source.GetInt(section, "NumFtps", 0), kMaxNumberedSections);
  for (int n = 1; n <= count; ++n) {
    auto site = std::make_shared<CFtp>();
    site->Load(source, FormatMessage("%s %d", "Ftp", n));
    Sites().push_back(std::move(site));
  }
}

size_t SiteCount() { return Sites().size(); }

std::shared_ptr<CFtp> SiteAt(int index) {
  // The sign is tested before the cast, because -1 as size_t would be a huge number.
  if (index < 0 || static_cast<size_t>(index) >= Sites().size()) return nullptr;
  return Sites()[static_cast<size_t>(index)];
}

std::vector<std::string> SiteDescriptions() {
  std::vector<std::string> labels;
  for (const auto& site : Sites()) labels.push_back(site->Description);
  return labels;
}

void ClearFtpSites() { Sites().clear(); }

}  // namespace tb
