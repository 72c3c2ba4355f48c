/*
 * Finds the running program's folder through the /proc/self/exe link and builds the paths of the
 * installed example library, plug-in and skins from it. The version text passes the skins path on
 * to the About lines.
 */
#include "AppInfo.h"

#include <filesystem>
#include <system_error>

#include "about/AboutBox.h"
#include "settings/SettingsFile.h"

namespace apps {
namespace {

std::string Beside(const char* relative) {
  const std::string folder = ProgramFolder();
  // Without a program folder the relative path stands alone, so it resolves against the current
  // directory.
  if (folder.empty()) return relative;
  return (std::filesystem::path(folder) / relative).lexically_normal().string();
}

}  // namespace

std::string VersionText() {
  const tb::AboutContext context{"", tb::MainSettingsPath(), Beside(TB_PLUGIN_FROM_BIN "/Skins/")};
  std::string text;
  for (const std::string& line : tb::AboutLines(context)) text += line + "\n";
  return text;
}

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return {};
  return self.parent_path().string() + "/";
}

std::string ExampleLibrary() { return Beside(TB_EXAMPLES_FROM_BIN "/library.ini"); }

std::string InstalledPlugin() { return Beside(TB_PLUGIN_FROM_BIN "/libtunebeacon.so"); }

}  // namespace apps
