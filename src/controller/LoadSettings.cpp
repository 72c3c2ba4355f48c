/*
 * Loads the features from a table: each row gives a feature's switch, section and loader, and a
 * single loop walks the rows in order, so adding or moving a feature means editing the table
 * alone.
 */
#include "controller/LoadSettings.h"

#include <array>

#include "controller/FeatureLoaders.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

namespace tb {
namespace {

struct FeatureStep {
  const char* switchKey;  // null: the feature has no switch
  bool switchDefault;
  // Null in the rows without a switchKey; the loop checks just the key before writing through it.
  bool Settings::*switchField;
  const char* section;
  FeatureLoaders::Loader FeatureLoaders::*loader;
};

constexpr std::array<FeatureStep, 7> kSteps{{
    {"EnableMediaCentreMultiMediaKeys", false, &Settings::EnableMediaCentreMultiMediaKeys,
     "MediaCentreMultiMediaKeys", &FeatureLoaders::mediaKeys},
    {"EnablePaste", true, &Settings::EnablePaste, "Paste", &FeatureLoaders::paste},
    {"EnablePopup", true, &Settings::EnablePopup, "Popup", &FeatureLoaders::popup},
    {"EnableLogging", false, &Settings::EnableLogging, "Logging", &FeatureLoaders::logging},
    {nullptr, true, nullptr, "Skins", &FeatureLoaders::skins},
    {nullptr, true, nullptr, "Ftp", &FeatureLoaders::ftp},
    {nullptr, true, nullptr, "NowPlaying", &FeatureLoaders::nowPlaying},
}};

}  // namespace

void LoadSettings() {
  const CIni ini(MainSettingsPath());
  Settings& settings = TheSettings();
  const FeatureLoaders& loaders = FeatureLoaders::Instance();
  for (const auto& step : kSteps) {
    bool enabled = true;
    if (step.switchKey != nullptr) {
      enabled = ini.GetBool("General", step.switchKey, step.switchDefault);
      // Stored before the loader runs, because the paste, popup and logging loaders test this
      // field and not their argument.
      settings.*step.switchField = enabled;
    }
    const auto& loader = loaders.*step.loader;
    // Calling an empty std::function would throw, so an unset entry is skipped.
    if (loader) loader(enabled, ini, step.section);
  }
}

}  // namespace tb
