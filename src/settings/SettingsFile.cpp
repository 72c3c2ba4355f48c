#include "settings/SettingsFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/files/AtomicFile.h"
#include "platform/folders/Folders.h"
#include "plugin/Trace.h"
#include "settings/ProfileWriter.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

struct SettingsFileState {
  std::optional<std::string> mainPath;
  std::string writeBackPath;
  std::string writeBackSection;
};

SettingsFileState& State() {
  static SettingsFileState state;
  return state;
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// A file without any write permission bit is read-only even for a user who
// could write it anyway (the superuser): the bits are what the user set.
bool IsReadOnly(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

std::string PerUserSettingsPath() { return PerUserFolder() + "Settings.INI"; }

std::string SystemWideSettingsPath() { return folders::SystemConfig() + "Tunebeacon.INI"; }

}  // namespace

std::string PerUserFolder() { return folders::ApplicationData() + "Tunebeacon/"; }

const std::string& MainSettingsPath() {
  auto& state = State();
  const char* override = std::getenv(kSettingsOverrideVariable);
  if (!state.mainPath && override != nullptr && *override != '\0') state.mainPath = override;
  if (!state.mainPath) {
    std::error_code ec;
    fs::create_directories(PerUserFolder(), ec);  // failures are ignored: reads fall back
    const std::string documents = folders::Documents() + "Tunebeacon/Settings.INI";
    if (IsFile(PerUserSettingsPath())) {
      state.mainPath = PerUserSettingsPath();
    } else if (IsFile(documents)) {
      state.mainPath = documents;
    } else {
      state.mainPath = SystemWideSettingsPath();
    }
  }
  return *state.mainPath;
}

std::string SettingsFileToEdit() {
  const std::string& main = MainSettingsPath();
  if (IsFile(main)) return main;
  const std::string perUser = PerUserSettingsPath();
  if (!IsFile(perUser)) {
    std::error_code ec;
    fs::create_directories(PerUserFolder(), ec);
    ec = files::WriteAtomically(perUser, SettingsTemplate());
    if (ec) {
      Trace("%s could not be written: %s", perUser.c_str(), ec.message().c_str());
      return {};
    }
  }
  State().mainPath = perUser;
  return perUser;
}

void ResetSettingsFile() { State() = SettingsFileState{}; }

void RememberWriteBackTarget(const std::string& path, const std::string& section) {
  State().writeBackPath = path;
  State().writeBackSection = section;
}

bool WriteBackSetting(const std::string& key, const std::string& value) {
  auto& state = State();
  if (state.writeBackPath.empty()) return false;

  const std::string perUser = PerUserSettingsPath();
  const bool exists = IsFile(state.writeBackPath);
  if (state.writeBackPath == perUser) {
    // The user's own file made read-only is the user's "do not touch".
    if (exists && IsReadOnly(perUser)) {
      Trace("The setting %s was not written: %s is read-only", key.c_str(), perUser.c_str());
      return false;
    }
    std::error_code ec;
    fs::create_directories(PerUserFolder(), ec);
  } else if (state.writeBackPath == SystemWideSettingsPath() || !exists || IsReadOnly(state.writeBackPath)) {
    // The system-wide file is shared by every user, and a read-only file is
    // not ours to change: the choice goes into a per-user copy instead.
    std::error_code ec;
    fs::create_directories(PerUserFolder(), ec);
    if (exists) fs::copy_file(state.writeBackPath, perUser, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      Trace("The setting %s was not written: %s could not be copied to %s: %s", key.c_str(),
            state.writeBackPath.c_str(), perUser.c_str(), ec.message().c_str());
      return false;
    }
    state.writeBackPath = perUser;
    state.mainPath = perUser;
  }
  return WriteProfileString(state.writeBackPath, state.writeBackSection, key, value);
}

}  // namespace tb
