#include "AppInfo.h"

#include <filesystem>
#include <system_error>

namespace apps {
namespace {

std::string Beside(const char* relative) {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return relative;
  return (std::filesystem::path(folder) / relative).lexically_normal().string();
}

}  // namespace

std::string VersionLine() { return std::string("Tune Beacon ") + TB_VERSION; }

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return {};
  return self.parent_path().string() + "/";
}

std::string ExampleLibrary() { return Beside(TB_EXAMPLES_FROM_BIN "/library.ini"); }

std::string InstalledPlugin() { return Beside(TB_PLUGIN_FROM_BIN "/libtunebeacon.so"); }

}  // namespace apps
