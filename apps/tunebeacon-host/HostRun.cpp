#include "HostRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "AppInfo.h"
#include "InputScript.h"
#include "InteractionEvents.h"
#include "Output.h"
#include "MusicSource.h"
#include "Pacing.h"
#include "PopupWatch.h"
#include "PublishingWatch.h"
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
#include "platform/desktop/Messages.h"
#include "platform/desktop/ShellHook.h"
#include "platform/ftp/Client.h"
#include "platform/ftp/SimClient.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/System.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/x11/X11Backend.h"
#include "platform/files/AtomicFile.h"
#include "platform/registry/Registry.h"
#include "settings/CIni.h"
#include "settings/SettingsFile.h"
#include "shell/IInPlaceActivation.h"
#include "shell/IMCInterface.h"

namespace tbhost {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Takes the run's observers and what is left of its input script off the
// desktop when the run ends, also by a failure, before what they write to
// goes away: unloading the plug-in may still destroy windows.
struct ObserverGuard {
  std::function<void()> stopDesktop;
  ~ObserverGuard() {
    stopDesktop();
    ftp::OnTransfer(nullptr);
    ftp::UseClient(nullptr);
  }
};

// The player's main window with the plug-in area the control goes on. It
// answers the media keys' WM_APPCOMMAND by driving the player (and tells the
// publishing watch, when there is one).
desktop::HWND CreateHostWindow(MusicSource& source, PublishingWatch* publishing) {
  desktop::CreateParams frame;
  frame.className = "MJFrame";
  frame.title = "Media Jukebox";
  frame.style = desktop::WS_OVERLAPPED | desktop::WS_VISIBLE;
  frame.rect = {0, 0, 1024, 768};
  frame.proc = [&source, publishing](desktop::HWND, desktop::UINT message, desktop::WPARAM, desktop::LPARAM lParam) {
    if (message != desktop::WM_APPCOMMAND) return desktop::LRESULT{0};
    if (publishing != nullptr) publishing->AppCommandReceived();
    return desktop::LRESULT{source.AppCommand(desktop::GetAppCommandLParam(lParam)) ? 1 : 0};
  };
  return desktop::CreateWindowEx(frame);
}

// What of the plug-in's publishing the settings turn on that the host looks
// at in files: the track log and the media-player values.
struct PublishedFiles {
  std::string logFile;
  bool store = false;
};

PublishedFiles ReadPublishedFiles() {
  const tb::CIni ini(tb::MainSettingsPath());
  if (!ini.GetBool("General", "EnableLogging", false)) return {};
  PublishedFiles files;
  if (!ini.GetString("Logging", "Tokens", "").empty()) files.logFile = ini.GetPath("Logging", "Filename", "", "");
  files.store = ini.GetBool("Logging", "SaveWMPMetadata", false);
  return files;
}

// How long a run without --seconds waits, after the player stopped, for the
// popup to go.
constexpr desktop::Millis kLongestLinger = 60000;

std::int64_t EventTime() { return static_cast<std::int64_t>(desktop::Now()); }

// Writes the message boxes, sounds and popup states of the desktop's
// backend (simulated or on a display: they tell the same) as events;
// returns what takes the observers off again.
template <class DesktopBackend>
std::function<void()> Observe(DesktopBackend& backend, Output& out, PopupWatch& watch) {
  backend.OnMessageBox([&out](const desktop::MessageBoxRecord& box) {
    out.Events().Write(EventTime(), "message",
                       {{"title", box.title}, {"text", box.text}, {"icon", desktop::IconName(box.type)}});
  });
  backend.OnSound([&out](const std::string& file) { out.Events().Write(EventTime(), "sound", {{"file", file}}); });
  backend.OnWindowEvent([&watch](const desktop::WindowEvent& event) { watch.OnWindowEvent(event); });
  return [&backend] {
    backend.OnWindowEvent(nullptr);
    backend.OnSound(nullptr);
    backend.OnMessageBox(nullptr);
  };
}

// Also writes what the simulated desktop's scripted user made happen
// (menus, cursor shapes, shell opens), and drops what is left of the script
// when the observers go.
std::function<void()> ObserveSimulated(desktop::SimBackend& sim, Output& out, PopupWatch& watch) {
  std::function<void()> stop = Observe(sim, out, watch);
  sim.OnMenu([&out](const desktop::MenuRecord& menu) { WriteMenu(out.Events(), menu); });
  sim.OnCursorShape([&out](desktop::HCURSOR cursor) { WriteCursor(out.Events(), cursor); });
  sim.OnShellOpen([&out](const desktop::ShellOpenRecord& open) { WriteShell(out.Events(), open); });
  return [stop, &sim] {
    stop();
    sim.OnMenu(nullptr);
    sim.OnCursorShape(nullptr);
    sim.OnShellOpen(nullptr);
    sim.DropInput();
  };
}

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

// The peak resident memory of this process in kilobytes.
long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// What a run reads, every part checked before any output is made.
struct Inputs {
  hostsim::Library music;
  com::CLSID clsid;
  std::string pluginPath;
  std::vector<InputCommand> input;
};

// Reads the --input commands; the message when the file cannot be read or a
// line is not a command.
std::string ReadInput(const std::string& path, std::vector<InputCommand>& commands) {
  ParsedInput parsed;
  if (path == "-") {
    parsed = ParseInput(std::cin);
  } else {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
      return "input file unreadable: " + files::Describe(path, std::make_error_code(std::errc::is_a_directory));
    }
    std::ifstream in(path);
    if (!in) return "input file unreadable: " + files::Describe(path, files::LastSystemError());
    parsed = ParseInput(in);
  }
  if (!parsed.error.empty()) return "input " + (path == "-" ? std::string("stdin") : path) + " " + parsed.error;
  commands = std::move(parsed.commands);
  return {};
}

// Why the settings file cannot serve, or nothing.
std::string CheckSettingsFile(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return "settings file missing: " + path;
  if (fs::is_directory(path, ec)) return "settings file unreadable: " + files::Describe(path, std::make_error_code(std::errc::is_a_directory));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "settings file unreadable: " + files::Describe(path, files::LastSystemError());
  char byte = 0;
  const ssize_t n = ::read(fd, &byte, 1);
  const std::error_code readError = n < 0 ? files::LastSystemError() : std::error_code();
  ::close(fd);
  if (readError) return "settings file unreadable: " + files::Describe(path, readError);
  return {};
}

// Reads the library and the settings file and finds the registered plug-in;
// the message of the first that fails, or nothing.
std::string CheckInputs(const HostOptions& options, std::optional<Inputs>& inputs) {
  hostsim::Library music;
  try {
    if (!options.mpris) music = hostsim::ReadLibrary(options.libraryFile);
  } catch (const hostsim::LibraryError& e) {
    const bool tooLarge = e.GetKind() == hostsim::LibraryError::Kind::kTooLarge;
    return (tooLarge ? "library file refused: " : "library file unreadable: ") + std::string(e.what());
  }
  if (!options.settingsFile.empty()) {
    if (std::string problem = CheckSettingsFile(options.settingsFile); !problem.empty()) return problem;
  }
  std::vector<InputCommand> input;
  if (!options.inputFile.empty()) {
    if (std::string problem = ReadInput(options.inputFile, input); !problem.empty()) return problem;
  }
  const auto clsid = RegisteredClass();
  if (!clsid) {
    return std::string("plug-in not registered: no CLSID under HKEY_LOCAL_MACHINE\\") + kPluginKey +
           " (run tunebeacon-host --register " + apps::InstalledPlugin() + " first)";
  }
  const auto path = com::FindInprocServer(*clsid);
  if (!path) return "plug-in not registered: class " + clsid->ToString() + " has no InprocServer32";
  std::error_code ec;
  if (!fs::exists(*path, ec)) return "plug-in library missing: " + *path;
  inputs.emplace(Inputs{std::move(music), *clsid, *path, std::move(input)});
  return {};
}

// Whether two paths name the same file: the same file system object when
// both exist, else the same path once links are resolved.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path left = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path right = fs::weakly_canonical(b, ec);
  return !ec && left == right;
}

// The files a run reads, with the name a message gives each.
std::vector<std::pair<std::string, std::string>> InputFiles(const HostOptions& options, const Inputs& inputs) {
  std::vector<std::pair<std::string, std::string>> files = {{"the library file", options.libraryFile},
                                                            {"the plug-in library", inputs.pluginPath},
                                                            {"the registry store", registry::StorePath().string()}};
  if (!options.settingsFile.empty()) files.emplace_back("the settings file", options.settingsFile);
  if (!options.inputFile.empty() && options.inputFile != "-") files.emplace_back("the input file", options.inputFile);
  return files;
}

// Why an output of the run would overwrite or remove one of its inputs (or
// the events file would lose itself among the frames), or nothing.
std::string CheckOutputs(const HostOptions& options, const Inputs& inputs) {
  const bool eventsFile = !options.eventsFile.empty() && options.eventsFile != "-";
  auto inputFiles = InputFiles(options, inputs);
  for (const auto& [what, path] : inputFiles) {
    if (eventsFile && SameFile(options.eventsFile, path)) {
      return "--events " + options.eventsFile + " is " + what + "; it would be overwritten";
    }
  }
  if (options.framesDir.empty()) return {};
  if (eventsFile) inputFiles.emplace_back("the events file", options.eventsFile);
  for (const auto& [what, path] : inputFiles) {
    const fs::path file(path);
    if (IsFrameName(file.filename().string()) && SameFile(file.parent_path().empty() ? "." : file.parent_path().string(), options.framesDir)) {
      return "--frames " + options.framesDir + " holds " + what + " " + path + " as a frame; it would be removed";
    }
  }
  return {};
}

// The frames folder, made and emptied of the frames of an earlier run (our
// own "frame-NNNN.png" files, nothing else); the reason when it cannot be.
std::string PrepareFramesFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec) || ::access(folder.c_str(), W_OK) != 0) {
    return "frames folder not writable: " + files::Describe(folder, ec ? ec : files::LastSystemError());
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (!IsFrameName(entry.path().filename().string()) || entry.is_directory(ec)) continue;
    if (!fs::remove(entry.path(), ec) && ec) return "earlier frame not removed: " + files::Describe(entry.path(), ec);
  }
  if (ec) return "frames folder not readable: " + files::Describe(folder, ec);
  return {};
}

// Why the run stops early: an output that could not be written.
std::string OutputFailure(const Output& out, const PopupWatch& watch) {
  return out.Failure().empty() ? watch.Failure() : out.Failure();
}

// The run proper, once the inputs are checked and the outputs open.
// The music of the run: the library, or the player on the bus.
std::unique_ptr<MusicSource> OpenMusic(const HostOptions& options, hostsim::Library music, Output& out) {
  if (options.mpris) return BusSource(*options.mpris, out);
  out.Step("library file %s: host version %s, %zu tracks", options.libraryFile.c_str(), music.versionText.c_str(),
           music.tracks.size());
  if (music.state != 2) {
    Note(std::string("the library is ") + (music.state == 1 ? "paused" : "stopped") +
         " ([Playback] State=" + std::to_string(music.state) + "): no track starts; a library plays with State=2");
  }
  return LibrarySource(std::move(music));
}

// Set by SIGINT and SIGTERM during a run that follows a player of the bus.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// Makes SIGINT and SIGTERM end the run cleanly (Terminate and all) instead
// of the process, for as long as the object lives. Without SA_RESTART, so a
// wait in poll() ends at once.
class InterruptCatcher {
 public:
  InterruptCatcher() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = &OnInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, &before_[signal == SIGINT ? 0 : 1]);
  }
  ~InterruptCatcher() {
    sigaction(SIGINT, &before_[0], nullptr);
    sigaction(SIGTERM, &before_[1], nullptr);
  }
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;

 private:
  struct sigaction before_[2] {};
};

int RunPlugin(const HostOptions& options, Inputs inputs, Output& out) {
  if (!options.settingsFile.empty()) out.Step("settings file %s", options.settingsFile.c_str());
  std::unique_ptr<MusicSource> source;
  try {
    source = OpenMusic(options, std::move(inputs.music), out);
  } catch (const std::runtime_error& e) {
    return Fail(kExitSetup, std::string("session bus unreachable: ") + e.what());
  }
  std::optional<InterruptCatcher> catcher;
  if (options.mpris) catcher.emplace();

  const com::CLSID& clsid = inputs.clsid;
  out.Step("plug-in class %s", clsid.ToString().c_str());
  auto server = com::InprocServer::Load(inputs.pluginPath);
  out.Step("loaded %s", server->Path().c_str());

  desktop::SimBackend* sim = nullptr;
  desktop::x11::X11Backend* display = nullptr;
  if (options.display) {
    std::string error;
    display = desktop::x11::X11Backend::Install(*options.display, error);
    if (display == nullptr) return Fail(kExitSetup, error);
    const desktop::Rect work = desktop::GetWorkArea();
    out.Step("X display %s: screen %dx%d, work area %d,%d %dx%d, %s, in real time", display->DisplayName().c_str(),
             desktop::GetSystemMetrics(desktop::SM_CXSCREEN), desktop::GetSystemMetrics(desktop::SM_CYSCREEN),
             work.left, work.top, work.Width(), work.Height(),
             display->Composited() ? "composited" : "no compositing manager (no opacity)");
  } else {
    sim = &desktop::Reset();
    SetUpScreen(*sim, options);
    out.Step("screen %dx%d, taskbar %s:%d", options.screen.width, options.screen.height,
             TaskbarEdgeName(options.taskbar.edge),
             options.taskbar.edge == TaskbarEdge::None ? 0 : options.taskbar.size);
  }
  PopupWatch watch(out.Events(), options.framesDir,
                   display != nullptr ? std::function<gfx::Bitmap()>([display] { return display->Screenshot(); })
                                      : nullptr);
  const ObserverGuard observers{display != nullptr ? Observe(*display, out, watch)
                                                   : ObserveSimulated(*sim, out, watch)};
  source->OnCommand([&out](const hostsim::HostCommand& command) { WriteHostCommand(out.Events(), command); });
  if (!options.ftpSimDir.empty()) ftp::UseClient(std::make_shared<ftp::SimClient>(options.ftpSimDir));
  ftp::OnTransfer([&out](const ftp::Transfer& transfer) {
    out.Events().Write(EventTime(), "ftp",
                       {{"site", transfer.address},
                        {"name", transfer.remoteName},
                        {"bytes", static_cast<std::int64_t>(transfer.bytes)},
                        {"result", transfer.result}});
  });
  const PublishedFiles published = ReadPublishedFiles();
  // What the plug-in publishes is recorded by the simulated desktop only.
  std::optional<PublishingWatch> publishing;
  if (sim != nullptr) publishing.emplace(out.Events(), *sim, options.messengers, published.logFile, published.store);
  const desktop::HWND frame = CreateHostWindow(*source, publishing ? &*publishing : nullptr);
  source->Start(frame, out.Events());

  auto control = server->CreateInstance<tb::IMCInterface>(clsid);
  out.Step("control created");
  com::ComPtr<tb::IInPlaceActivation> activation;
  com::ThrowIfFailed(control.As(&activation), "in-place activation");
  com::ThrowIfFailed(activation->InPlaceActivate(frame, {0, 736, 1024, 768}), "in-place activation");
  std::int32_t hwnd = 0;
  com::ThrowIfFailed(control->Window(&hwnd), "Window");
  out.Step("control activated in the host window: window %d", hwnd);

  out.Step("Init: %s", com::HResultName(control->Init(source->Root().Get())).c_str());
  if (!options.inputFile.empty()) {
    out.Step("input %s: %zu commands", options.inputFile.c_str(), inputs.input.size());
    ScheduleInput(*sim, inputs.input, 0, [&watch] { watch.OnInput(); });
  }
  if (options.mpris) {
    if (options.seconds) {
      out.Step("running in real time for %u s", *options.seconds);
    } else {
      out.Step("running in real time until SIGINT or SIGTERM");
    }
  } else if (options.seconds) {
    out.Step("running the desktop for %u s of virtual time", *options.seconds);
  } else {
    out.Step("running the desktop until the player stops%s and the popup has gone",
             options.inputFile.empty() ? "" : ", the input has run");
  }
  const auto end = options.seconds ? std::optional<desktop::Millis>(desktop::Millis{*options.seconds} * 1000)
                                   : std::nullopt;
  const desktop::Millis started = desktop::Now();
  std::optional<desktop::Millis> stopped;
  const auto finished = [&] {
    if (!OutputFailure(out, watch).empty() || interrupted != 0 || (display != nullptr && display->Lost())) return true;
    if (options.seconds || source->Playing()) return false;
    // The linger after the player stopped counts from the last command.
    if (sim != nullptr && sim->InputPending()) {
      stopped.reset();
      return false;
    }
    if (!stopped) stopped = desktop::Now();
    return (watch.Hidden() && watch.PopupsSeen() > 0) || desktop::Now() - *stopped >= kLongestLinger;
  };
  const auto until = end ? std::optional<desktop::Millis>(started + *end) : std::nullopt;
  if (sim != nullptr) {
    OutsideWait outside = source->Outside();
    outside.interrupted = [] { return interrupted != 0; };
    RunPaced(*sim, until, options.mpris ? std::optional<double>(1.0) : options.speed, finished, outside);
  } else {
    RunInRealTime(until, finished);
  }
  if (interrupted != 0) out.Step("interrupted");
  out.Step("ran for %.3f s of %s time", static_cast<double>(desktop::Now() - started) / 1000,
           sim != nullptr && !options.mpris ? "virtual" : "real");
  const bool lost = display != nullptr && display->Lost();
  if (lost) Note("the X display " + display->DisplayName() + " went away; the run ends");

  out.Step("Terminate: %s", com::HResultName(control->Terminate()).c_str());
  out.Step("InPlaceDeactivate: %s", com::HResultName(activation->InPlaceDeactivate()).c_str());
  activation.Reset();
  control.Reset();
  out.Step("control released");
  const com::HRESULT unload = server->CanUnloadNow();
  out.Step("DllCanUnloadNow: %s", com::HResultName(unload).c_str());
  server.reset();
  source->Finish();
  desktop::DestroyWindow(frame);
  if (!options.framesDir.empty())
    out.Step("%d frames in %s", watch.FramesWritten(), options.framesDir.c_str());
  out.Step("peak resident memory: %ld kB", PeakResidentKb());
  if (const std::string failure = OutputFailure(out, watch); !failure.empty()) return Fail(kExitSetup, failure);
  return unload == com::S_OK && !lost ? 0 : kExitFailure;
}

}  // namespace

int Run(const HostOptions& options) {
  std::optional<Inputs> inputs;
  if (std::string problem = CheckInputs(options, inputs); !problem.empty()) return Fail(kExitSetup, problem);
  if (std::string problem = CheckOutputs(options, *inputs); !problem.empty()) return Fail(kExitSetup, problem);

  // The events file is opened without emptying it, so that a frames folder
  // that cannot be made leaves an earlier run's events as they were.
  std::unique_ptr<std::FILE, FileCloser> eventsFile;
  std::FILE* events = stdout;
  const bool toFile = !options.eventsFile.empty() && options.eventsFile != "-";
  if (toFile) {
    const int fd = ::open(options.eventsFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      return Fail(kExitSetup, "events file not writable: " + files::Describe(options.eventsFile, files::LastSystemError()));
    }
    eventsFile.reset(::fdopen(fd, "w"));
    if (!eventsFile) {
      ::close(fd);
      return Fail(kExitSetup, "events file not writable: " + files::Describe(options.eventsFile, files::LastSystemError()));
    }
    events = eventsFile.get();
  }
  if (!options.framesDir.empty()) {
    if (std::string problem = PrepareFramesFolder(options.framesDir); !problem.empty()) return Fail(kExitSetup, problem);
  }
  struct stat st {};
  if (toFile && ::fstat(::fileno(events), &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(::fileno(events), 0) != 0) {
    return Fail(kExitSetup, "events file not writable: " + files::Describe(options.eventsFile, files::LastSystemError()));
  }
  Output out(options.eventsFile == "-" ? stderr : stdout, events,
             options.eventsFile.empty() ? EventLog::Form::Readable : EventLog::Form::JsonLines,
             toFile ? options.eventsFile : "stdout");

  // The plug-in locates its settings file itself; the override reaches the
  // copy of the settings code inside the plug-in library through the
  // environment.
  if (!options.settingsFile.empty()) {
    setenv(tb::kSettingsOverrideVariable, fs::absolute(options.settingsFile).lexically_normal().c_str(), 1);
  }
  const int status = RunPlugin(options, std::move(*inputs), out);
  // A display is let go of now: the server forgets our windows, grabs and
  // selections with the connection.
  if (options.display) desktop::Reset();
  if (eventsFile && std::fclose(eventsFile.release()) != 0 && status == 0) {
    return Fail(kExitSetup, "events not written: " + files::Describe(options.eventsFile, files::LastSystemError()));
  }
  return status;
}

}  // namespace tbhost
