#pragma once

#include <string>
#include <vector>

#include "settings/CIni.h"

// The plug-in's own settings: the values read once at start-up from the main
// settings file. Fields carry the names of their INI keys and start with the
// built-in defaults, so a missing file, section or key leaves the default.
namespace tb {

// The most numbered sections ([Paste N], [Ftp N]) a count in the settings
// reads: a larger count is read as this many, so a damaged or hostile file
// cannot make start-up build sections for ever.
inline constexpr int kMaxNumberedSections = 1000;

struct Settings {
  // [General]: one switch per feature.
  bool EnableMediaCentreMultiMediaKeys = false;
  bool EnablePaste = true;
  bool EnablePopup = true;
  bool EnableLogging = false;

  // [Popup]. Poll is always read; the rest only while EnablePopup is true.
  int Poll = 333;
  int PopupAtEnd = 10000;
  std::string PopupOnFullscreen;  // lower-cased; "always", "onhotkey", else never
  std::vector<int> AutoFTP;       // site numbers from 1, ascending, no duplicates
  std::string AutoSave;
  bool HideOnRating = false;
  bool Topmost = true;
  std::string Skin = "Adaptive";
  std::string ToggleHotkey;
  std::string ShowHotkey;
  std::string ToggleSound;
  bool EnableSound = true;
  bool EnableToolTips = true;
  std::vector<std::string> ExcludeExtensions;  // lower-cased fields, untrimmed
  std::vector<std::string> IncludeExtensions;

  // [Skins]
  int JpegQualityOnSave = 100;
  std::string Path;  // the skins folder, always ending with '/'
  bool Random = false;

  // [Logging]. Read only while EnableLogging is true.
  bool SaveWMPMetadata = false;
  bool MSNSupport = false;
  std::string MSNTokens = "<Name> - <Album>  [Time: <Duration> | <Bitrate> kbps <Type> | <FileSize>]";
  bool LiveMessengerSupport = false;
  std::string LiveMessengerArtist = "<Artist>";
  std::string LiveMessengerAlbum = "<Album>";
  std::string LiveMessengerTrack = "<Name>";
  int MaxEntries = 50;
  std::string Filename;
  std::string Tokens;
  std::string Script;
  bool HideScriptWindow = true;
  bool UseTempThumbnailFilename = false;
  bool PrefixTimestamp = true;
  std::string OnDemandHotKey;
  std::string Thumbnail;          // a section of the settings file, or empty
  std::string ThumbnailFilename;  // fixed from Filename when Thumbnail is set

  // [Paste]. Read only while EnablePaste is true; at most
  // kMaxNumberedSections.
  int NumPastes = 0;

  // [NowPlaying]: the files for streaming programs (see
  // publishing/NowPlaying.h); no folder, no files.
  std::string NowPlayingFolder;
  std::string NowPlayingTemplate = "<Artist> - <Name>";
};

// The process's settings, read at start-up; ResetSettings restores every
// default (tests, and a plug-in that is loaded again).
Settings& TheSettings();
void ResetSettings();

// Readers of one section each, in the order start-up calls them. Each leaves
// the fields of a disabled feature at their defaults.
void ReadPopupSettings(const CIni& ini, const std::string& section, Settings& s);
void ReadSkinsSettings(const CIni& ini, const std::string& section, const std::string& pluginFolder, Settings& s);
void ReadLoggingSettings(const CIni& ini, const std::string& section, Settings& s);
void ReadPasteSettings(const CIni& ini, const std::string& section, Settings& s);
void ReadNowPlayingSettings(const CIni& ini, const std::string& section, Settings& s);

// AutoFTP: fields split at comma, blank, tab, colon and semicolon, read as
// decimal numbers, kept when 1 or more, without duplicates, ascending.
std::vector<int> ParseSiteList(std::string_view text);

// The extension lists: lower-cased as a whole and split at commas; fields
// keep their blanks.
std::vector<std::string> ParseExtensionList(std::string_view text);

// The cover thumbnail written next to the track log: Filename up to its last
// '.', then ".jpg"; a name without a '.' (or whose only '.' is its first
// character) gets ".jpg" appended. Only the file name part counts, so a '.'
// in a folder name is not taken for the extension.
std::string ThumbnailFileFor(const std::string& logFilename);

}  // namespace tb
