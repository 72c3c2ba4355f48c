// tunebeacon-host: a player host for the plug-in. It registers and
// unregisters the plug-in library, and in a plain run finds the plug-in the
// way the player does, puts its control on a host window, starts it with the
// substitute host's automation object, lets the simulated desktop run and
// takes everything down again, printing each step.
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "hostsim/Host.h"
#include "hostsim/Library.h"
#include "platform/com/ComError.h"
#include "platform/com/ComPtr.h"
#include "platform/com/InprocServer.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "platform/registry/Key.h"
#include "platform/registry/Registry.h"
#include "shell/IInPlaceActivation.h"
#include "shell/IMCInterface.h"

namespace tbhost {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitSetup = 2;

// Where the player looks for the plug-in's class.
constexpr const char* kPluginKey = "Software\\J. River\\Media Jukebox\\Plugins\\Interface\\Tune Beacon";

// One line on stdout per step, flushed at once so that a reader sees the
// steps as they happen.
[[gnu::format(printf, 1, 2)]] void Step(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::fputs("tunebeacon-host: ", stdout);
  std::vprintf(format, args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  va_end(args);
}

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "tunebeacon-host: %s\n", message.c_str());
  return status;
}

// The plug-in's class id from the host's key, or nothing when the plug-in
// is not registered there.
std::optional<com::CLSID> RegisteredClass() {
  registry::Key key;
  std::string text;
  if (registry::RegOpenKeyEx(registry::HKEY_LOCAL_MACHINE, kPluginKey, registry::KEY_READ, key.Put()) !=
          registry::ERROR_SUCCESS ||
      registry::RegQueryString(key.Get(), "CLSID", &text) != registry::ERROR_SUCCESS) {
    return std::nullopt;
  }
  return com::Guid::Parse(text);
}

int Register(const std::string& path) {
  if (!std::filesystem::exists(path)) return Fail(kExitSetup, "plug-in library missing: " + path);
  const auto server = com::InprocServer::Load(std::filesystem::absolute(path).lexically_normal().string());
  Step("loaded %s", server->Path().c_str());
  const com::HRESULT hr = server->RegisterServer();
  Step("DllRegisterServer: %s", com::HResultName(hr).c_str());
  return com::Succeeded(hr) ? 0 : kExitFailure;
}

int Unregister(std::string path) {
  if (path.empty()) {
    const auto clsid = RegisteredClass();
    const auto registered = clsid ? com::FindInprocServer(*clsid) : std::nullopt;
    if (!registered) return Fail(kExitSetup, "plug-in not registered");
    path = *registered;
  }
  if (!std::filesystem::exists(path)) return Fail(kExitSetup, "plug-in library missing: " + path);
  const auto server = com::InprocServer::Load(path);
  Step("loaded %s", server->Path().c_str());
  const com::HRESULT hr = server->UnregisterServer();
  Step("DllUnregisterServer: %s", com::HResultName(hr).c_str());
  return com::Succeeded(hr) ? 0 : kExitFailure;
}

// The player's main window with the plug-in area the control goes on.
desktop::HWND CreateHostWindow() {
  desktop::CreateParams frame;
  frame.className = "MJFrame";
  frame.title = "Media Jukebox";
  frame.style = desktop::WS_OVERLAPPED | desktop::WS_VISIBLE;
  frame.rect = {0, 0, 1024, 768};
  return desktop::CreateWindowEx(frame);
}

int Run(const HostOptions& options) {
  std::optional<hostsim::Host> host;
  try {
    host.emplace(hostsim::ReadLibrary(options.libraryFile));
  } catch (const hostsim::LibraryError& e) {
    return Fail(kExitSetup, "library file unreadable: " + std::string(e.what()));
  }
  const hostsim::Library& music = host->GetLibrary();
  Step("library file %s: host version %s, %zu tracks", options.libraryFile.c_str(), music.versionText.c_str(),
       music.tracks.size());

  const auto clsid = RegisteredClass();
  if (!clsid) {
    return Fail(kExitSetup, std::string("plug-in not registered: no CLSID under HKEY_LOCAL_MACHINE\\") +
                                kPluginKey + " (run tunebeacon-host --register PATH first)");
  }
  Step("plug-in class %s", clsid->ToString().c_str());
  const auto path = com::FindInprocServer(*clsid);
  if (!path) {
    return Fail(kExitSetup, "plug-in not registered: class " + clsid->ToString() + " has no InprocServer32");
  }
  if (!std::filesystem::exists(*path)) return Fail(kExitSetup, "plug-in library missing: " + *path);
  auto server = com::InprocServer::Load(*path);
  Step("loaded %s", server->Path().c_str());

  desktop::SimBackend& sim = desktop::Reset();
  sim.OnMessageBox([](const desktop::MessageBoxRecord& box) {
    Step("message box \"%s\" (%s): %s", box.title.c_str(), std::string(desktop::IconName(box.type)).c_str(),
         box.text.c_str());
  });
  const desktop::HWND frame = CreateHostWindow();

  auto control = server->CreateInstance<tb::IMCInterface>(*clsid);
  Step("control created");
  com::ComPtr<tb::IInPlaceActivation> activation;
  com::ThrowIfFailed(control.As(&activation), "in-place activation");
  com::ThrowIfFailed(activation->InPlaceActivate(frame, {0, 736, 1024, 768}), "in-place activation");
  std::int32_t hwnd = 0;
  com::ThrowIfFailed(control->Window(&hwnd), "Window");
  Step("control activated in the host window: window %d", hwnd);

  Step("Init: %s", com::HResultName(control->Init(host->Root().Get())).c_str());
  Step("running the desktop for %u s of virtual time", options.seconds);
  desktop::RunFor(static_cast<desktop::Millis>(options.seconds) * 1000);
  Step("Terminate: %s", com::HResultName(control->Terminate()).c_str());
  Step("InPlaceDeactivate: %s", com::HResultName(activation->InPlaceDeactivate()).c_str());
  activation.Reset();
  control.Reset();
  Step("control released");
  const com::HRESULT unload = server->CanUnloadNow();
  Step("DllCanUnloadNow: %s", com::HResultName(unload).c_str());
  server.reset();
  desktop::DestroyWindow(frame);
  return unload == com::S_OK ? 0 : kExitFailure;
}

int Main(const std::vector<std::string>& args) {
  const ParsedOptions parsed = ParseHostOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "tunebeacon-host: %s\n%s", parsed.error.c_str(), HostUsage());
    return kExitSetup;
  }
  const HostOptions& options = *parsed.options;
  switch (options.command) {
    case Command::Help:
      std::fputs(HostUsage(), stdout);
      return 0;
    case Command::Register:
      return Register(options.pluginPath);
    case Command::Unregister:
      return Unregister(options.pluginPath);
    case Command::Run:
      return Run(options);
  }
  return kExitFailure;
}

}  // namespace
}  // namespace tbhost

int main(int argc, char** argv) {
  try {
    return tbhost::Main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tunebeacon-host: %s\n", e.what());
    return 1;
  }
}
