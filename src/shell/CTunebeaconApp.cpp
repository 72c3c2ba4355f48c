#include "shell/CTunebeaconApp.h"

#include <dlfcn.h>

#include <filesystem>

#include "plugin/PluginState.h"

namespace tb {

CTunebeaconApp& CTunebeaconApp::Instance() {
  static CTunebeaconApp app;
  return app;
}

std::string CTunebeaconApp::ModulePath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&CTunebeaconApp::ModulePath), &info) == 0 || !info.dli_fname) {
    return std::string();
  }
  // The loader keeps the path the library was opened with, which may be
  // relative; registration needs the full one.
  return std::filesystem::absolute(info.dli_fname).lexically_normal().string();
}

void CTunebeaconApp::InitInstance() {
  const std::string path = ModulePath();
  const size_t slash = path.rfind('/');
  PluginState& state = Plugin();
  state.moduleFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  state.moduleFileName = slash == std::string::npos ? path : path.substr(slash + 1);
}

void CTunebeaconApp::Reset() {
  locks_ = 0;
  initialised_ = false;
  terminated_ = false;
}

}  // namespace tb
