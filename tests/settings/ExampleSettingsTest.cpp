/*
 * Keeps the sample settings file in step with the program. One test scans the sample's text for
 * its section and key pairs and compares them with a written-out list. The other loads the sample
 * and a file that does not exist through the same readers and expects equal settings, so a new key
 * or a changed default has to be carried over to the sample as well.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "settings/CIni.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Without TB_SOURCE_DIR the sample is looked for below the current folder, so the tests then have
// to be started from the source root.
fs::path SampleFile() {
  const char* source = std::getenv("TB_SOURCE_DIR");
  return fs::path(source != nullptr ? source : ".") / "examples" / "Settings.INI";
}

// The (section, key) pairs of the lines of an INI file that set a key.
std::set<std::pair<std::string, std::string>> KeysOf(const std::string& content) {
  // A set drops repeats and order, so the comparison is about which keys exist, not where or how
  // often they stand.
  std::set<std::pair<std::string, std::string>> keys;
  std::istringstream in(content);
  std::string section;
  for (std::string line; std::getline(in, line);) {
    // A key that is commented out with a leading semicolon does not count as set.
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // For "[General]" the bracket is found at 8, so 7 characters are taken from position 1.
      section = line.substr(1, line.find(']') - 1);
    } else if (const auto eq = line.find('='); eq != std::string::npos) {
      // The name is taken up to the equals sign without trimming, so a blank before the sign would
      // become part of the key and break the match.
      keys.emplace(section, line.substr(0, eq));
    }
  }
  return keys;
}

// The sample documents every key of the settings file, each in its section.
TEST(ExampleSettings, NamesEveryKey) {
  // Equality works both ways: a key missing from the sample fails, and so does one in the sample
  // that is not listed here. A setting that is added or renamed needs its line in this list too.
  const std::set<std::pair<std::string, std::string>> expected = {
      {"General", "EnableMediaCentreMultiMediaKeys"},
      {"General", "EnablePaste"},
      {"General", "EnablePopup"},
      {"General", "EnableLogging"},
      {"Popup", "Poll"},
      {"Popup", "PopupAtEnd"},
      {"Popup", "PopupOnFullscreen"},
      {"Popup", "AutoFTP"},
      {"Popup", "AutoSave"},
      {"Popup", "HideOnRating"},
      {"Popup", "Topmost"},
      {"Popup", "Skin"},
      {"Popup", "ToggleHotkey"},
      {"Popup", "ShowHotkey"},
      {"Popup", "ToggleSound"},
      {"Popup", "EnableSound"},
      {"Popup", "EnableToolTips"},
      {"Popup", "ExcludeExtensions"},
      {"Popup", "IncludeExtensions"},
      {"Skins", "JpegQualityOnSave"},
      {"Skins", "Path"},
      {"Skins", "Random"},
      {"Logging", "SaveWMPMetadata"},
      {"Logging", "MSNSupport"},
      {"Logging", "MSNTokens"},
      {"Logging", "LiveMessengerSupport"},
      {"Logging", "LiveMessengerArtist"},
      {"Logging", "LiveMessengerAlbum"},
      {"Logging", "LiveMessengerTrack"},
      {"Logging", "MaxEntries"},
      {"Logging", "Filename"},
      {"Logging", "Tokens"},
      {"Logging", "Script"},
      {"Logging", "HideScriptWindow"},
      {"Logging", "UseTempThumbnailFilename"},
      {"Logging", "PrefixTimestamp"},
      {"Logging", "OnDemandHotKey"},
      {"Logging", "Thumbnail"},
      {"Paste", "NumPastes"},
      {"Ftp", "AlternativeINI"},
      {"Ftp", "NumFtps"},
      {"NowPlaying", "Folder"},
      {"NowPlaying", "Template"},
  };
  EXPECT_EQ(KeysOf(testsupport::ReadFile(SampleFile())), expected);
}

// Every value in the sample is the built-in default, so copying it changes
// nothing until the user edits it.
TEST(ExampleSettings, HoldsTheDefaults) {
  const testsupport::TempDir dir;
  // Both files go through the same readers in the same order and from the same starting values, so
  // a difference in the result can only come from the file's contents.
  const auto read = [](const fs::path& file) {
    const tb::CIni ini(file.string());
    tb::Settings s;
    s.EnableLogging = true;
    tb::ReadPopupSettings(ini, "Popup", s);
    tb::ReadSkinsSettings(ini, "Skins", "/plugin/", s);
    tb::ReadLoggingSettings(ini, "Logging", s);
    tb::ReadPasteSettings(ini, "Paste", s);
    tb::ReadNowPlayingSettings(ini, "NowPlaying", s);
    return s;
  };
  const tb::Settings sample = read(SampleFile());
  // With no file to read, the readers leave their own defaults in place, and these are what the
  // sample is measured against.
  const tb::Settings none = read(dir.Path() / "missing.ini");

  const tb::CIni ini(SampleFile().string());
  // The four General switches are not read by the lambda above, so they are compared with a
  // freshly built Settings.
  const tb::Settings defaults;
  const std::pair<const char*, bool> switches[] = {
      {"EnableMediaCentreMultiMediaKeys", defaults.EnableMediaCentreMultiMediaKeys},
      {"EnablePaste", defaults.EnablePaste},
      {"EnablePopup", defaults.EnablePopup},
      {"EnableLogging", defaults.EnableLogging},
  };
  for (const auto& [key, value] : switches) {
    // Read with the opposite default: the key must be there and hold the default.
    EXPECT_EQ(ini.GetBool("General", key, !value), value) << key;
  }

  // The fields are grouped by type, because one braced list can hold member pointers of a single
  // type only: switches here, then whole numbers, then texts. A failure shows the two values but
  // not the field's name.
  for (const auto field :
       {&tb::Settings::HideOnRating, &tb::Settings::Topmost, &tb::Settings::EnableSound,
        &tb::Settings::EnableToolTips, &tb::Settings::Random, &tb::Settings::SaveWMPMetadata,
        &tb::Settings::MSNSupport, &tb::Settings::LiveMessengerSupport, &tb::Settings::HideScriptWindow,
        &tb::Settings::UseTempThumbnailFilename, &tb::Settings::PrefixTimestamp}) {
    EXPECT_EQ(sample.*field, none.*field);
  }
  for (const auto field : {&tb::Settings::Poll, &tb::Settings::PopupAtEnd, &tb::Settings::JpegQualityOnSave,
                           &tb::Settings::MaxEntries, &tb::Settings::NumPastes}) {
    EXPECT_EQ(sample.*field, none.*field);
  }
  for (const auto field : {&tb::Settings::PopupOnFullscreen, &tb::Settings::AutoSave, &tb::Settings::Skin,
                           &tb::Settings::ToggleHotkey, &tb::Settings::ShowHotkey, &tb::Settings::ToggleSound,
                           &tb::Settings::Path, &tb::Settings::NowPlayingFolder, &tb::Settings::NowPlayingTemplate,
                           &tb::Settings::MSNTokens, &tb::Settings::LiveMessengerArtist,
                           &tb::Settings::LiveMessengerAlbum, &tb::Settings::LiveMessengerTrack,
                           &tb::Settings::Filename, &tb::Settings::Tokens, &tb::Settings::Script,
                           &tb::Settings::OnDemandHotKey, &tb::Settings::Thumbnail}) {
    EXPECT_EQ(sample.*field, none.*field);
  }
  // These three are compared by name, outside the typed lists above.
  EXPECT_EQ(sample.AutoFTP, none.AutoFTP);
  EXPECT_EQ(sample.ExcludeExtensions, none.ExcludeExtensions);
  EXPECT_EQ(sample.IncludeExtensions, none.IncludeExtensions);
}

}  // namespace
