/*
 * Holds the one settings object of the process and fills it from an INI file, one reader per
 * section. Most reads pass the field's current value as the default, so a missing key changes
 * nothing; reads that pass an empty default overwrite the field instead. The popup, logging and
 * paste readers return early when their feature is switched off, and no reader here sets those
 * switches, so they have to be set beforehand.
 */
#include "settings/Settings.h"

#include <algorithm>

#include "platform/text/AsciiCase.h"
#include "settings/CTokenizer.h"
#include "settings/ValueSyntax.h"

namespace tb {
namespace {

Settings& Store() {
  static Settings settings;
  return settings;
}

}  // namespace

Settings& TheSettings() { return Store(); }

// Assigns over the existing object rather than replacing it, so references handed out by
// TheSettings stay valid and see the defaults.
void ResetSettings() { Store() = Settings{}; }

std::vector<int> ParseSiteList(std::string_view text) {
  std::vector<int> sites;
  CTokenizer fields(text, ", \t:;");
  std::string field;
  while (fields.Next(field)) {
    const int site = ParseIntText(field);
    if (site >= 1) sites.push_back(site);
  }
  // std::unique removes only neighbouring duplicates, so the sort has to come first: "3,1;3" is
  // collected as 3, 1, 3, sorted to 1, 3, 3 and cut to 1, 3.
  std::sort(sites.begin(), sites.end());
  sites.erase(std::unique(sites.begin(), sites.end()), sites.end());
  return sites;
}

std::vector<std::string> ParseExtensionList(std::string_view text) {
  std::vector<std::string> list;
  CTokenizer fields(text::ToLowerAscii(text), ",");
  std::string field;
  while (fields.Next(field)) list.push_back(field);
  return list;
}

// Compares the last '.' with the start of the file name. "/logs/track.txt" gives
// "/logs/track.jpg". In "/logs.d/track" the dot is at 5 and the name starts at 8, so ".jpg" is
// appended. In "a/.log" both are at 2, which gives "a/.log.jpg".
std::string ThumbnailFileFor(const std::string& logFilename) {
  const size_t nameStart = logFilename.find_last_of("/\\") + 1;  // npos + 1 == 0
  const size_t dot = logFilename.rfind('.');
  if (dot == std::string::npos || dot <= nameStart) return logFilename + ".jpg";
  return logFilename.substr(0, dot) + ".jpg";
}

void ReadPopupSettings(const CIni& ini, const std::string& section, Settings& s) {
  s.Poll = ini.GetInt(section, "Poll", s.Poll);
  if (!s.EnablePopup) return;
  s.PopupAtEnd = ini.GetInt(section, "PopupAtEnd", s.PopupAtEnd);
  s.PopupOnFullscreen = text::ToLowerAscii(ini.GetString(section, "PopupOnFullscreen", ""));
  // A missing key yields an empty list here, whatever the field held before; the two extension
  // lists below behave the same way.
  s.AutoFTP = ParseSiteList(ini.GetString(section, "AutoFTP", ""));
  s.AutoSave = ini.GetString(section, "AutoSave", s.AutoSave);
  s.HideOnRating = ini.GetBool(section, "HideOnRating", s.HideOnRating);
  s.Topmost = ini.GetBool(section, "Topmost", s.Topmost);
  s.Skin = ini.GetString(section, "Skin", s.Skin);
  s.ToggleHotkey = ini.GetString(section, "ToggleHotkey", "");
  s.ShowHotkey = ini.GetString(section, "ShowHotkey", "");
  s.ToggleSound = ini.GetString(section, "ToggleSound", "");
  s.EnableSound = ini.GetBool(section, "EnableSound", s.EnableSound);
  s.EnableToolTips = ini.GetBool(section, "EnableToolTips", s.EnableToolTips);
  s.ExcludeExtensions = ParseExtensionList(ini.GetString(section, "ExcludeExtensions", ""));
  s.IncludeExtensions = ParseExtensionList(ini.GetString(section, "IncludeExtensions", ""));
}

void ReadSkinsSettings(const CIni& ini, const std::string& section, const std::string& pluginFolder, Settings& s) {
  s.JpegQualityOnSave = ini.GetInt(section, "JpegQualityOnSave", s.JpegQualityOnSave);
  std::string path = ini.GetPath(section, "Path", "", "");
  // The folder is joined without a separator, so pluginFolder has to end with '/' already.
  if (path.empty()) path = pluginFolder + "Skins/";
  // back() needs a non-empty string, which the fallback above guarantees.
  if (path.back() != '/') path += '/';
  s.Path = path;
  s.Random = ini.GetBool(section, "Random", s.Random);
}

void ReadLoggingSettings(const CIni& ini, const std::string& section, Settings& s) {
  if (!s.EnableLogging) return;
  s.SaveWMPMetadata = ini.GetBool(section, "SaveWMPMetadata", s.SaveWMPMetadata);
  s.MSNSupport = ini.GetBool(section, "MSNSupport", s.MSNSupport);
  // The token templates are read only when their feature is on; otherwise the fields keep what
  // they held.
  if (s.MSNSupport) s.MSNTokens = ini.GetString(section, "MSNTokens", s.MSNTokens);
  s.LiveMessengerSupport = ini.GetBool(section, "LiveMessengerSupport", s.LiveMessengerSupport);
  if (s.LiveMessengerSupport) {
    s.LiveMessengerArtist = ini.GetString(section, "LiveMessengerArtist", s.LiveMessengerArtist);
    s.LiveMessengerAlbum = ini.GetString(section, "LiveMessengerAlbum", s.LiveMessengerAlbum);
    s.LiveMessengerTrack = ini.GetString(section, "LiveMessengerTrack", s.LiveMessengerTrack);
  }
  s.MaxEntries = ini.GetInt(section, "MaxEntries", s.MaxEntries);
  s.Filename = ini.GetPath(section, "Filename", "", "");
  s.Tokens = ini.GetString(section, "Tokens", "");
  s.Script = ini.GetPath(section, "Script", "", "");
  s.HideScriptWindow = ini.GetBool(section, "HideScriptWindow", s.HideScriptWindow);
  s.UseTempThumbnailFilename = ini.GetBool(section, "UseTempThumbnailFilename", s.UseTempThumbnailFilename);
  s.PrefixTimestamp = ini.GetBool(section, "PrefixTimestamp", s.PrefixTimestamp);
  s.OnDemandHotKey = ini.GetString(section, "OnDemandHotKey", "");
  s.Thumbnail = ini.GetString(section, "Thumbnail", "");
  // Derived from Filename, so this has to stay after the line that reads it. Without a Thumbnail
  // section the field is left alone.
  if (!s.Thumbnail.empty()) s.ThumbnailFilename = ThumbnailFileFor(s.Filename);
}

void ReadNowPlayingSettings(const CIni& ini, const std::string& section, Settings& s) {
  s.NowPlayingFolder = ini.GetPath(section, "Folder", "", "");
  s.NowPlayingTemplate = ini.GetString(section, "Template", s.NowPlayingTemplate);
}

void ReadPasteSettings(const CIni& ini, const std::string& section, Settings& s) {
  if (!s.EnablePaste) return;
  // The cap applies after reading: 5000 becomes 1000, while 12 stays 12.
  s.NumPastes = std::min(ini.GetInt(section, "NumPastes", s.NumPastes), kMaxNumberedSections);
}

}  // namespace tb
