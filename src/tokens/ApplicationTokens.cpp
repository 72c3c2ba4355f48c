/*
 * Builds the token map from fixed host texts and the given version, and owns the process's shared
 * map, which callers fill through the reference they get.
 */
#include "tokens/ApplicationTokens.h"

namespace tb {

ApplicationTokens MakeApplicationTokens(const HostVersionInfo& version) {
  return ApplicationTokens{
      {"<Application.Name>", std::string(kHostApplicationName)},
      {"<Application.Version>", version.text},
      {"<Application.HomePage>", std::string(kHostHomePage)},
      {"<Application.SupportPage>", std::string(kHostSupportPage)},
      {"<Application.VersionMajor>", std::to_string(version.major)},
      {"<Application.VersionMinor>", std::to_string(version.minor)},
      {"<Application.VersionBuild>", std::to_string(version.build)},
  };
}

ApplicationTokens& TheApplicationTokens() {
  static ApplicationTokens tokens;
  return tokens;
}

// Clears the map in place, so references already handed out stay valid.
void ResetApplicationTokens() { TheApplicationTokens().clear(); }

}  // namespace tb
