#pragma once

#include <functional>

#include "controller/ControllerState.h"
#include "controller/StartUp.h"
#include "host/HostAccess.h"
#include "host/HostState.h"
#include "hostsim/Host.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Window.h"
#include "plugin/PluginState.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "support/IsolatedHome.h"

#include <filesystem>
#include <fstream>
#include <string>

// The plug-in started on a fresh desktop (the simulated one unless
// useDesktop installs another) in a home of its own, its skins found next to
// the built library, with the substitute host playing music (or with another
// host's root) and, when settings is not empty, a settings file of that
// content; shut down again at the end.
class PluginRun {
 public:
  explicit PluginRun(hostsim::Library music, const std::string& settings = "",
                     const std::function<void()>& useDesktop = [] { desktop::Reset(); })
      : PluginRun(useDesktop) {
    if (!settings.empty()) {
      const std::filesystem::path file = std::filesystem::path(home_.ConfigHome()) / "Tunebeacon" / "Settings.INI";
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file) << settings;
    }
    host_.emplace(std::move(music));
    tb::StartUp(tb::HostAutomation::Query(host_->Root().Get()));
  }
  explicit PluginRun(const com::ComPtr<com::IDispatch>& root) : PluginRun([] { desktop::Reset(); }) {
    tb::StartUp(tb::HostAutomation::Query(root.Get()));
  }
  ~PluginRun() { tb::ShutDown(); }
  PluginRun(const PluginRun&) = delete;
  PluginRun& operator=(const PluginRun&) = delete;

  hostsim::Host& Host() { return *host_; }
  desktop::HWND ControlWindow() const { return tb::Plugin().controlWindow; }

 private:
  explicit PluginRun(const std::function<void()>& useDesktop) {
    useDesktop();
    tb::PluginState::Reset();
    tb::ControllerState::Reset();
    tb::HostState::Reset();
    tb::ResetSettings();
    tb::ResetSettingsFile();
    desktop::CreateParams params;
    params.className = "Control";
    tb::Plugin().controlWindow = desktop::CreateWindowEx(params);
    tb::Plugin().moduleFolder = TB_BUILD_LIBRARY_DIR "/";
  }

  testsupport::IsolatedHome home_;
  std::optional<hostsim::Host> host_;
};
