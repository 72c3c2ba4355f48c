#include "settings/SettingsFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/folders/Folders.h"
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

void ResetSettingsFile() { State() = SettingsFileState{}; }

void RememberWriteBackTarget(const std::string& path, const std::string& section) {
  State().writeBackPath = path;
  State().writeBackSection = section;
}

bool WriteBackSetting(const std::string& key, const std::string& value) {
  auto& state = State();
  if (state.writeBackPath.empty()) return false;

  // The system-wide file is shared by every user and a read-only file is not
  // ours to change: the choice goes into a per-user copy instead.
  const std::string perUser = PerUserSettingsPath();
  const bool systemWide = state.writeBackPath == SystemWideSettingsPath();
  const bool writable = IsFile(state.writeBackPath) && access(state.writeBackPath.c_str(), W_OK) == 0;
  if (state.writeBackPath != perUser && (systemWide || !writable)) {
    std::error_code ec;
    fs::create_directories(PerUserFolder(), ec);
    if (IsFile(state.writeBackPath)) fs::copy_file(state.writeBackPath, perUser, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    state.writeBackPath = perUser;
    state.mainPath = perUser;
  } else if (state.writeBackPath == perUser) {
    std::error_code ec;
    fs::create_directories(PerUserFolder(), ec);
  }
  return WriteProfileString(state.writeBackPath, state.writeBackSection, key, value);
}

}  // namespace tb
