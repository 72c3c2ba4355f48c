/*
 * Runs one command of the tool from argument list to exit status. RunRenderTool parses the
 * options, answers help and version at once, and otherwise resets the simulated desktop and the
 * process-wide skin and token state before passing control on. Check examines a skin without
 * attaching a host. Run builds a simulated host from a library file and attaches it, and from then
 * on the current tracks, playback and mixer are read through the tb functions, either to expand a
 * template or to load and render a skin. The printing, PNG and timing steps all work on that one
 * loaded skin.
 */
#include "RenderTool.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "AppInfo.h"
#include "CommandLine.h"
#include "RenderOptions.h"
#include "host/HostAccess.h"
#include "host/HostState.h"
#include "hostsim/Host.h"
#include "hostsim/Library.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Input.h"
#include "skins/ActionNames.h"
#include "skins/ActionTable.h"
#include "skins/CSkinConfig.h"
#include "skins/CSkinObjectGauge.h"
#include "skins/CSkinObjectHotSpot.h"
#include "skins/CSkinObjectText.h"
#include "skins/PointerAnswers.h"
#include "skins/SkinCheck.h"
#include "skins/SkinGlobals.h"
#include "tokens/ApplicationTokens.h"
#include "skins/SkinKinds.h"
#include "tokens/ExpandTokens.h"
#include "tokens/FieldNameSet.h"

namespace render {
namespace {

// The Config.INI of a skin folder, or the file itself.
std::string SkinIniPath(const std::string& skin) {
  // With the error_code overload a missing or unreadable path does not throw; it is returned
  // unchanged, and loading or checking the skin deals with it.
  std::error_code error;
  if (std::filesystem::is_directory(skin, error)) return (std::filesystem::path(skin) / "Config.INI").string();
  return skin;
}

// Makes the pixels outside the popup's shape transparent, so the PNG shows
// the popup as the desktop would.
void CutToShape(tb::CMyPicture& picture, const gfx::Region& shape) {
  imaging::Image& image = picture.Image();
  // The alpha channel has to exist before SetAlpha is used. Pixels inside the shape are not
  // touched, so they keep the alpha they have.
  if (!image.AlphaIsValid()) image.AlphaCreate();
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (!shape.Contains(x, y)) image.SetAlpha(x, y, 0);
    }
  }
}

// Writes one tab-separated line per object, kinds in draw order. The four box numbers are the
// left, top, right and bottom edges, not a width and height.
void PrintObjects(const tb::CSkinConfig& config, std::ostream& out) {
  for (const tb::SkinKind& kind : tb::SkinKindsInDrawOrder()) {
    for (const auto& object : config.Objects(kind.type)) {
      const gfx::Rect& box = object->Box();
      out << kind.name << '\t' << config.SectionOf(*object) << '\t' << box.left << ',' << box.top << ','
          << box.right << ',' << box.bottom << '\n';
    }
  }
}

// What lies under the point and how it answers the pointer: the object (the
// topmost that takes the point), whether a left press there may drag the
// popup, the cursor, and what a click does besides.
void PrintHit(const tb::CSkinConfig& config, gfx::Point point, std::ostream& out) {
  const auto object = config.ObjectAt(point);
  out << "hit " << point.x << ',' << point.y << ": ";
  if (object) {
    const gfx::Rect& box = object->Box();
    out << tb::KindOf(object->GetType()).name << ' ' << config.SectionOf(*object) << ", box " << box.left << ','
        << box.top << ',' << box.right << ',' << box.bottom << '\n';
  } else {
    out << "no object\n";
  }
  // The press and cursor answers are also given where no object lies, so both functions are called
  // with a null pointer then. Everything after the return below needs an object.
  out << "press " << (tb::PressMayDrag(object.get()) ? "may drag the popup" : "does not drag (the popup is drawn again)")
      << '\n';
  out << "cursor " << (tb::HandCursorOver(object.get()) ? "hand" : "arrow") << '\n';
  if (!object) return;
  if (object->GetType() == tb::SkinObjectType::kHotSpot) {
    // The cast is unchecked and relies on the type tag just compared, so only hot spot objects may
    // report kHotSpot.
    const auto& button = static_cast<const tb::CSkinObjectHotSpot&>(*object);
    const tb::ActionEntry* action = tb::FindAction(button.ActionCode());
    // A code without an entry in the action table counts as one that hides the popup.
    out << "action " << tb::ActionName(button.ActionCode()) << " (code " << button.ActionCode() << ", popup "
        << (action == nullptr || action->hides ? "hides" : "stays") << ")\n";
  } else if (const auto* gauge = dynamic_cast<const tb::CSkinObjectGauge*>(object.get())) {
    out << "value " << gauge->ValueAt(point) << '\n';
  } else if (object->GetType() == tb::SkinObjectType::kText) {
    const auto& text = static_cast<const tb::CSkinObjectText&>(*object);
    if (text.IsLink()) out << "link " << text.LinkTarget() << '\n';
  }
  std::string tooltip;
  object->GetToolTip(tooltip);
  if (!tooltip.empty()) out << "tooltip " << tooltip << '\n';
}

// Needs a count of at least 1, since the median and the minimum are read from the list without a
// check; Run calls it only for a positive count.
void Bench(tb::CSkinConfig& config, int count, gfx::Point cursor, std::ostream& out) {
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(count));
  // Fetched once before the loop, so that the times cover Render alone and each round draws from
  // the same values.
  const tb::CMJTracks tracks = tb::CurrentTracks();
  const tb::HostPlayback playback = tb::Playback();
  const tb::HostMixer mixer = tb::Mixer();
  for (int i = 0; i < count; ++i) {
    const auto start = std::chrono::steady_clock::now();
    config.Render(desktop::kNoWindow, tracks, playback, mixer, cursor);
    const auto stop = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
  }
  std::sort(micros.begin(), micros.end());
  // The middle is the element at size / 2: the third of 5 sorted times, and also the third of 4,
  // where no average is taken. The casts drop the fraction, so 812.9 prints as 812.
  out << "render median " << static_cast<long>(micros[micros.size() / 2]) << " us, minimum "
      << static_cast<long>(micros.front()) << " us over " << count << " renders\n";
}

// Prints each problem of the skin as FILE:LINE: level: message; 1 when one
// of them is an error.
int Check(const RenderOptions& options, std::ostream& out, std::ostream& err) {
  // Declared outside the try block because check.fields points at it and CheckSkin reads the
  // options later.
  tb::FieldNames fields;
  tb::SkinCheckOptions check;
  if (!options.library.empty()) {
    try {
      const hostsim::Library library = hostsim::ReadLibrary(options.library);
      // A library that lists no field names of its own is checked against the standard set.
      const auto& names = library.fieldNames.empty() ? hostsim::StandardFieldNames() : library.fieldNames;
      fields.insert(names.begin(), names.end());
      check.fields = &fields;
    } catch (const hostsim::LibraryError& e) {
      err << "tunebeacon-render: " << e.what() << '\n';
      return kExitBadCommandLine;
    }
  }
  const std::string iniPath = SkinIniPath(options.skin);
  const std::vector<tb::SkinProblem> problems = tb::CheckSkin(iniPath, check);
  for (const tb::SkinProblem& problem : problems) out << tb::FormatSkinProblem(iniPath, problem) << '\n';
  // Warnings are printed like errors but leave the status at 0.
  return tb::HasErrors(problems) ? kExitSkinNotLoaded : 0;
}

int Run(const RenderOptions& options, std::ostream& out, std::ostream& err) {
  // An optional lets the host be built inside the try block and still live until Run returns,
  // through the expanding and rendering below.
  std::optional<hostsim::Host> host;
  try {
    host.emplace(hostsim::ReadLibrary(options.library.empty() ? apps::ExampleLibrary() : options.library));
  } catch (const hostsim::LibraryError& e) {
    err << "tunebeacon-render: " << e.what() << '\n';
    return kExitBadCommandLine;
  }
  tb::AttachHost(tb::HostAutomation::Query(host->Root().Get()));
  // The version belongs to the attached host, so the tokens can be made only after AttachHost, and
  // they must be in place before a template is expanded or a skin rendered.
  const tb::HostVersionInfo& version = tb::AttachedHostVersion();
  tb::TheApplicationTokens() = tb::MakeApplicationTokens({version.major, version.minor, version.build, version.text});

  if (options.command == Command::Expand) {
    std::string expanded;
    tb::ExpandTokens(tb::CurrentTracks(), *options.expand, tb::TheApplicationTokens(), expanded, tb::Playback());
    out << expanded << '\n';
    return 0;
  }

  tb::CSkinConfig config;
  if (!config.Load(SkinIniPath(options.skin), true)) return kExitSkinNotLoaded;
  // The option can only turn debugging on; without it the value config has after loading stands.
  if (options.debug) config.Debug = true;
  config.Render(desktop::kNoWindow, tb::CurrentTracks(), tb::Playback(), tb::Mixer(), options.cursor);
  out << "size " << config.RenderedPicture.Width() << 'x' << config.RenderedPicture.Height() << '\n';
  if (options.objects) PrintObjects(config, out);
  if (options.hit) PrintHit(config, *options.hit, out);
  if (!options.out.empty()) {
    tb::CMyPicture picture = config.RenderedPicture;
    // Without a transparency region the picture is saved as rendered.
    if (const auto shape = config.CopyTransparencyRegion()) CutToShape(picture, *shape);
    if (!picture.Save(options.out, tb::CMyPicture::kFormatPng)) {
      err << "tunebeacon-render: could not write " << options.out << '\n';
      return kExitNotWritten;
    }
  }
  // The render above is not among the timed ones, so --bench 5 draws the skin six times in all.
  if (options.bench > 0) Bench(config, options.bench, options.cursor, out);
  return 0;
}

}  // namespace

int RunRenderTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<RenderOptions> options = ParseRenderOptions(args, error);
  if (!options) {
    err << "tunebeacon-render: " << error << '\n'
        << apps::UsageLines(RenderUsage()) << "Try 'tunebeacon-render --help' for more.\n";
    return kExitBadCommandLine;
  }
  if (options->command == Command::Help) {
    out << RenderUsage();
    return 0;
  }
  if (options->command == Command::Version) {
    out << apps::VersionText();
    return 0;
  }
  // Tests call this function repeatedly in one process, so each run starts from a fresh desktop
  // and cleared globals. The button is pressed after the desktop's reset, so that the press is
  // made on the new desktop.
  desktop::SimBackend& desktop = desktop::Reset();
  if (options->buttonDown) desktop.PressButton(desktop::MouseButton::Left);
  // Message boxes opened during the run have their text written to err.
  desktop.OnMessageBox([&err](const desktop::MessageBoxRecord& box) { err << box.text << '\n'; });
  tb::HostState::Reset();
  tb::FieldNameSet::Reset();
  tb::ResetSkinGlobals();
  tb::ResetApplicationTokens();
  const int status = options->command == Command::Check ? Check(*options, out, err) : Run(*options, out, err);
  tb::DetachHost();
  // The handler holds a reference to the caller's err stream, so it is removed before returning;
  // the status is kept in a variable to let this cleanup run first.
  desktop.OnMessageBox(nullptr);
  return status;
}

}  // namespace render
