#include "HostRun.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "AppInfo.h"
#include "Output.h"
#include "Pacing.h"
#include "PlayerTimer.h"
#include "PopupWatch.h"
#include "Registration.h"
#include "hostsim/Host.h"
#include "hostsim/Library.h"
#include "platform/com/ComError.h"
#include "platform/com/ComPtr.h"
#include "platform/com/InprocServer.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "settings/SettingsFile.h"
#include "shell/IInPlaceActivation.h"
#include "shell/IMCInterface.h"

namespace tbhost {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Takes the run's observers off the desktop when the run ends, also by a
// failure, before what they write to goes away: unloading the plug-in may
// still destroy windows.
struct ObserverGuard {
  desktop::SimBackend& sim;
  ~ObserverGuard() {
    sim.OnWindowEvent(nullptr);
    sim.OnSound(nullptr);
    sim.OnMessageBox(nullptr);
  }
};

// The player's main window with the plug-in area the control goes on.
desktop::HWND CreateHostWindow() {
  desktop::CreateParams frame;
  frame.className = "MJFrame";
  frame.title = "Media Jukebox";
  frame.style = desktop::WS_OVERLAPPED | desktop::WS_VISIBLE;
  frame.rect = {0, 0, 1024, 768};
  return desktop::CreateWindowEx(frame);
}

// How long a run without --seconds waits, after the player stopped, for the
// popup to go.
constexpr desktop::Millis kLongestLinger = 60000;

std::int64_t EventTime() { return static_cast<std::int64_t>(desktop::Now()); }

// The simulated screen and its taskbar as the options ask.
void SetUpScreen(desktop::SimBackend& sim, const HostOptions& options) {
  static constexpr struct {
    TaskbarEdge option;
    desktop::ScreenEdge edge;
  } kEdges[] = {
      {TaskbarEdge::Bottom, desktop::ScreenEdge::Bottom},
      {TaskbarEdge::Top, desktop::ScreenEdge::Top},
      {TaskbarEdge::Left, desktop::ScreenEdge::Left},
      {TaskbarEdge::Right, desktop::ScreenEdge::Right},
  };
  sim.SetScreen(options.screen.width, options.screen.height);
  for (const auto& entry : kEdges) {
    if (entry.option == options.taskbar.edge) sim.PlaceTaskbar(entry.edge, options.taskbar.size);
  }
}

void WriteTrack(EventLog& events, const hostsim::Host& host, const hostsim::TrackStart& start) {
  const hostsim::Track& track = host.GetLibrary().tracks.at(static_cast<size_t>(start.index));
  events.Write(start.atMs, "track",
               {{"index", std::int64_t{start.index}},
                {"file", track.filename},
                {"name", track.name},
                {"artist", track.artist}});
}

// The peak resident memory of this process in kilobytes.
long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The run proper, once the outputs are open.
int RunPlugin(const HostOptions& options, Output& out) {
  std::optional<hostsim::Host> host;
  try {
    host.emplace(hostsim::ReadLibrary(options.libraryFile));
  } catch (const hostsim::LibraryError& e) {
    return Fail(kExitSetup, "library file unreadable: " + std::string(e.what()));
  }
  const hostsim::Library& music = host->GetLibrary();
  out.Step("library file %s: host version %s, %zu tracks", options.libraryFile.c_str(),
           music.versionText.c_str(), music.tracks.size());

  const auto clsid = RegisteredClass();
  if (!clsid) {
    return Fail(kExitSetup, std::string("plug-in not registered: no CLSID under HKEY_LOCAL_MACHINE\\") +
                                kPluginKey + " (run tunebeacon-host --register " + apps::InstalledPlugin() + " first)");
  }
  out.Step("plug-in class %s", clsid->ToString().c_str());
  const auto path = com::FindInprocServer(*clsid);
  if (!path) {
    return Fail(kExitSetup, "plug-in not registered: class " + clsid->ToString() + " has no InprocServer32");
  }
  if (!fs::exists(*path)) return Fail(kExitSetup, "plug-in library missing: " + *path);
  auto server = com::InprocServer::Load(*path);
  out.Step("loaded %s", server->Path().c_str());

  desktop::SimBackend& sim = desktop::Reset();
  SetUpScreen(sim, options);
  out.Step("screen %dx%d, taskbar %s:%d", options.screen.width, options.screen.height,
           TaskbarEdgeName(options.taskbar.edge),
           options.taskbar.edge == TaskbarEdge::None ? 0 : options.taskbar.size);
  sim.OnMessageBox([&out](const desktop::MessageBoxRecord& box) {
    out.Events().Write(EventTime(), "message",
                       {{"title", box.title}, {"text", box.text}, {"icon", desktop::IconName(box.type)}});
  });
  sim.OnSound([&out](const std::string& file) {
    out.Events().Write(EventTime(), "sound", {{"file", file}});
  });
  PopupWatch watch(out.Events(), options.framesDir);
  sim.OnWindowEvent([&watch](const desktop::WindowEvent& event) { watch.OnWindowEvent(event); });
  const ObserverGuard observers{sim};
  const desktop::HWND frame = CreateHostWindow();
  // The track playing when the host starts counts as started then.
  if (music.state == 2 && music.playlistPosition >= 0 &&
      static_cast<size_t>(music.playlistPosition) < music.tracks.size()) {
    WriteTrack(out.Events(), *host, {.index = music.playlistPosition, .atMs = EventTime()});
  }
  auto player = std::make_unique<PlayerTimer>(*host, frame, [&out, &host](const hostsim::TrackStart& start) {
    WriteTrack(out.Events(), *host, start);
  });

  auto control = server->CreateInstance<tb::IMCInterface>(*clsid);
  out.Step("control created");
  com::ComPtr<tb::IInPlaceActivation> activation;
  com::ThrowIfFailed(control.As(&activation), "in-place activation");
  com::ThrowIfFailed(activation->InPlaceActivate(frame, {0, 736, 1024, 768}), "in-place activation");
  std::int32_t hwnd = 0;
  com::ThrowIfFailed(control->Window(&hwnd), "Window");
  out.Step("control activated in the host window: window %d", hwnd);

  out.Step("Init: %s", com::HResultName(control->Init(host->Root().Get())).c_str());
  if (options.seconds) {
    out.Step("running the desktop for %u s of virtual time", *options.seconds);
  } else {
    out.Step("running the desktop until the player stops and the popup has gone");
  }
  const auto end = options.seconds ? std::optional<desktop::Millis>(desktop::Millis{*options.seconds} * 1000)
                                   : std::nullopt;
  const desktop::Millis started = desktop::Now();
  std::optional<desktop::Millis> stopped;
  const auto finished = [&] {
    if (options.seconds || player->Playing()) return false;
    if (!stopped) stopped = desktop::Now();
    return watch.Hidden() || desktop::Now() - *stopped >= kLongestLinger;
  };
  RunPaced(end ? std::optional<desktop::Millis>(started + *end) : std::nullopt, options.speed, finished);
  out.Step("ran for %.3f s of virtual time", static_cast<double>(desktop::Now() - started) / 1000);

  out.Step("Terminate: %s", com::HResultName(control->Terminate()).c_str());
  out.Step("InPlaceDeactivate: %s", com::HResultName(activation->InPlaceDeactivate()).c_str());
  activation.Reset();
  control.Reset();
  out.Step("control released");
  const com::HRESULT unload = server->CanUnloadNow();
  out.Step("DllCanUnloadNow: %s", com::HResultName(unload).c_str());
  server.reset();
  player.reset();
  desktop::DestroyWindow(frame);
  if (!options.framesDir.empty())
    out.Step("%d frames in %s", watch.FramesWritten(), options.framesDir.c_str());
  out.Step("peak resident memory: %ld kB", PeakResidentKb());
  return unload == com::S_OK ? 0 : kExitFailure;
}

}  // namespace

int Run(const HostOptions& options) {
  std::unique_ptr<std::FILE, FileCloser> eventsFile;
  std::FILE* events = stdout;
  if (!options.eventsFile.empty() && options.eventsFile != "-") {
    eventsFile.reset(std::fopen(options.eventsFile.c_str(), "w"));
    if (!eventsFile) return Fail(kExitSetup, "events file not writable: " + options.eventsFile);
    events = eventsFile.get();
  }
  Output out(options.eventsFile == "-" ? stderr : stdout, events,
             options.eventsFile.empty() ? EventLog::Form::Readable : EventLog::Form::JsonLines);

  if (!options.framesDir.empty()) {
    std::error_code ec;
    fs::create_directories(options.framesDir, ec);
    if (!fs::is_directory(options.framesDir, ec) || access(options.framesDir.c_str(), W_OK) != 0) {
      return Fail(kExitSetup, "frames folder not writable: " + options.framesDir);
    }
  }
  // The plug-in locates its settings file itself; the override reaches the
  // copy of the settings code inside the plug-in library through the
  // environment.
  if (!options.settingsFile.empty()) {
    std::error_code ec;
    if (!fs::is_regular_file(options.settingsFile, ec)) {
      return Fail(kExitSetup, "settings file missing: " + options.settingsFile);
    }
    setenv(tb::kSettingsOverrideVariable, fs::absolute(options.settingsFile).lexically_normal().c_str(), 1);
    out.Step("settings file %s", options.settingsFile.c_str());
  }
  return RunPlugin(options, out);
}

}  // namespace tbhost
