#pragma once

#include <string>
#include <string_view>

// Where the main settings file is, and writing the two settings that change
// at run time back into it.
namespace tb {

// The per-user folder: the application-data folder + "Tunebeacon/".
std::string PerUserFolder();

// The environment variable that names the settings file of one run in place
// of the search (the host program's --settings sets it for the plug-in it
// loads); empty or unset: the search.
constexpr const char* kSettingsOverrideVariable = "TUNEBEACON_SETTINGS";

// The main settings file, located on first use and then remembered: the file
// $TUNEBEACON_SETTINGS names, when set; else the per-user folder's
// "Settings.INI" (the folder is created), else the documents folder's
// "Tunebeacon/Settings.INI" (not created), else the system-wide
// "Tunebeacon.INI", which need not exist.
const std::string& MainSettingsPath();

// The file the user opens to edit the settings: the main settings file
// when it exists; otherwise the per-user "Settings.INI", written first from
// SettingsTemplate when there is none, and from then on the main settings
// file. Empty when it cannot be written (traced).
std::string SettingsFileToEdit();

// A settings file with every key at its default, each explained in a
// comment (the example settings file of the source tree).
std::string_view SettingsTemplate();

// Forgets the located path and the write-back target (tests; a new load).
void ResetSettingsFile();

// Remembers the file and section that [Popup] was read from with the popup
// enabled: the target of WriteBackSetting.
void RememberWriteBackTarget(const std::string& path, const std::string& section);

// Writes key=value into the remembered file and section; nothing happens when
// none is remembered. The system-wide file (shared by every user), a file
// that does not exist and a read-only file elsewhere are first copied to the
// per-user "Settings.INI", which then becomes the main settings file, so the
// choice is kept and read again at the next start. A per-user file that is
// read-only (no write permission bit) is left as it is. Returns whether the
// value was written; a failure is traced.
bool WriteBackSetting(const std::string& key, const std::string& value);

}  // namespace tb
