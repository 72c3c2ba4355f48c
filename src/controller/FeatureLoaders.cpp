/*
 * Connects each section of the main settings file to the feature that reads it. A loader typically
 * copies its section into the shared Settings object and then, if the feature is switched on,
 * registers hotkeys or loads what else it needs. The loaders sit in one process-wide table that
 * callers reach through Instance, so replacing an entry affects the next LoadSettings run.
 */
#include "controller/FeatureLoaders.h"

#include "controller/Monitor.h"
#include "host/HostAccess.h"
#include "hotkeys/HotkeyTable.h"
#include "platform/desktop/Clock.h"
#include "plugin/PluginState.h"
#include "publishing/FtpSites.h"
#include "publishing/MediaKeys.h"
#include "publishing/TrackLog.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SkinChoice.h"
#include "tokens/ApplicationTokens.h"

namespace tb {
namespace {

FeatureLoaders RealLoaders() {
  FeatureLoaders loaders;
  loaders.mediaKeys = InstallMediaKeys;
  loaders.paste = LoadPasteSettings;
  loaders.popup = LoadPopupSettings;
  loaders.logging = LoadLoggingSettings;
  loaders.skins = LoadSkinsSettings;
  loaders.ftp = LoadFtpSettings;
  loaders.nowPlaying = LoadNowPlayingSettings;
  return loaders;
}

}  // namespace

FeatureLoaders& FeatureLoaders::Instance() {
  static FeatureLoaders loaders = RealLoaders();
  return loaders;
}

void FeatureLoaders::Reset() { Instance() = RealLoaders(); }

void LoadPasteSettings(bool, const CIni& ini, const std::string& section) {
  Settings& s = TheSettings();
  ReadPasteSettings(ini, section, s);
  // The switch argument is ignored; the test uses the field LoadSettings stored just before this
  // call.
  if (s.EnablePaste) LoadHotkeyTable(ini, s.NumPastes, "Paste", HotkeyKind::Paste);
}

void LoadPopupSettings(bool, const CIni& ini, const std::string& section) {
  // Uses the version that AttachHost read, so the host must be attached before the settings are
  // loaded.
  TheApplicationTokens() = MakeApplicationTokens(AttachedHostVersion());
  Settings& s = TheSettings();
  ReadPopupSettings(ini, section, s);
  if (s.EnablePopup) {
    RememberWriteBackTarget(ini.Path(), section);
    AddHotkey(s.ToggleHotkey, "", HotkeyKind::TogglePopup);
    AddHotkey(s.ShowHotkey, "", HotkeyKind::ShowPopup);
    AddHotkey(s.ToggleSound, "", HotkeyKind::ToggleSound);
  }
  // Stands outside the test because the poll also drives the media player and messenger
  // publishing, which must go on with the popup disabled.
  StartPollTimer();
}

void LoadLoggingSettings(bool, const CIni& ini, const std::string& section) {
  Settings& s = TheSettings();
  ReadLoggingSettings(ini, section, s);
  if (!s.EnableLogging) return;
  AddHotkey(s.OnDemandHotKey, "", HotkeyKind::LogOnDemand);
  LoadTrackLogThumbnail(ini, s.Thumbnail);
}

void LoadFtpSettings(bool, const CIni& ini, const std::string& section) { LoadFtpSites(ini, section); }

void LoadNowPlayingSettings(bool, const CIni& ini, const std::string& section) {
  ReadNowPlayingSettings(ini, section, TheSettings());
}

void LoadSkinsSettings(bool, const CIni& ini, const std::string& section) {
  ReadSkinsSettings(ini, section, Plugin().moduleFolder, TheSettings());
  // Seeding from the tick count makes the random skin order differ between sessions.
  SeedSkinRandom(desktop::GetTickCount());
}

}  // namespace tb
