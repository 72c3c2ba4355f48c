/*
 * Builds the About lines, searches PATH for a system information tool and runs the modal box made
 * from the two. ShowAboutBox claims the process-wide open flag, searches once, builds one template
 * and runs it again after each press of the tool button, until the dialog returns another result.
 * The lines and the search touch no shared state, so they can be used without a box.
 */
#include "about/AboutBox.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "about/VersionInfo.h"
#include "platform/desktop/Shell.h"

namespace tb {
namespace {

// Set while the box is open; cleared however the box ends.
bool& BoxOpen() {
  static bool open = false;
  return open;
}

// Holds the flag for one scope. Copying is deleted because a copy's destructor would clear the
// flag while the box is still open.
class OpenBox {
 public:
  OpenBox() { BoxOpen() = true; }
  ~OpenBox() { BoxOpen() = false; }
  OpenBox(const OpenBox&) = delete;
  OpenBox& operator=(const OpenBox&) = delete;
};

}  // namespace

std::vector<std::string> AboutLines(const AboutContext& context) {
  return {
      "Tune Beacon",
      "Version " + VersionString("ProductVersion"),
      VersionString("LegalCopyright"),
      std::string("Last compiled: ") + __DATE__ + " at " + __TIME__,
      context.hostVersion.empty() ? std::string("Not connected to a host") : "Host: " + context.hostVersion,
      "Settings file: " + context.settingsFile,
      "Skins folder: " + context.skinsFolder,
  };
}

std::string FindSystemInformationTool() {
  const char* path = std::getenv("PATH");
  const std::string_view folders = path != nullptr ? path : "";
  // Tools form the outer loop, so their order beats the order of PATH: with PATH=/a:/b, hardinfo2
  // in /b is chosen over hardinfo in /a.
  for (const char* tool : kSystemInformationTools) {
    std::string_view rest = folders;
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      const std::string_view folder = rest.substr(0, colon);
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
      // Relative folders of PATH would depend on the current folder.
      if (folder.empty() || folder.front() != '/') continue;
      const std::string candidate = std::string(folder) + "/" + tool;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return {};
}

desktop::DialogTemplate AboutDialog(const AboutContext& context, const std::string& tool) {
  desktop::DialogTemplate dialog;
  dialog.title = "About Tune Beacon";
  dialog.lines = AboutLines(context);
  dialog.buttons = {{kAboutSystemInformation, "System Information...", tool.empty()}, {kAboutOk, "OK", false}};
  dialog.defaultButton = kAboutOk;
  return dialog;
}

bool ShowAboutBox(const AboutContext& context, desktop::HWND owner) {
  // This check has to come before OpenBox is built: its destructor would otherwise clear the flag
  // of the box already open.
  if (BoxOpen()) return false;
  const OpenBox open;
  const std::string tool = FindSystemInformationTool();
  const desktop::DialogTemplate dialog = AboutDialog(context, tool);
  while (desktop::RunDialog(dialog, owner) == kAboutSystemInformation) desktop::ShellOpen("open", tool);
  return true;
}

}  // namespace tb
