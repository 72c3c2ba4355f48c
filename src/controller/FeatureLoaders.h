#pragma once

#include <functional>
#include <string>

#include "settings/CIni.h"

// The feature modules that start-up hands their part of the main settings
// file to, in the order it calls them. Each takes its [General] switch (the
// modules without one get true), the open settings file and its section name.
// A module that fails fatally throws, which ends start-up before the modules
// after it. Tests replace entries with fakes; Reset puts the real ones back.
namespace tb {

struct FeatureLoaders {
  using Loader = std::function<void(bool enabled, const CIni& ini, const std::string& section)>;

  Loader mediaKeys;
  Loader paste;
  Loader popup;
  Loader logging;
  Loader skins;
  Loader ftp;
  Loader nowPlaying;

  static FeatureLoaders& Instance();
  static void Reset();
};

// The real loaders of the features that are built.
void LoadPasteSettings(bool enabled, const CIni& ini, const std::string& section);
void LoadPopupSettings(bool enabled, const CIni& ini, const std::string& section);
void LoadLoggingSettings(bool enabled, const CIni& ini, const std::string& section);
void LoadSkinsSettings(bool enabled, const CIni& ini, const std::string& section);
void LoadFtpSettings(bool enabled, const CIni& ini, const std::string& section);
void LoadNowPlayingSettings(bool enabled, const CIni& ini, const std::string& section);

}  // namespace tb
