#pragma once

#include <string>
#include <vector>

#include "platform/desktop/Dialog.h"
#include "platform/desktop/Types.h"

// The About box: what is installed and where, in a modal box titled "About
// Tune Beacon" with the buttons "System Information..." and "OK". The same
// lines are what both apps print for --version.
namespace tb {

// What the running program knows that the box states.
struct AboutContext {
  // The host's version text as read at attach; empty when not connected.
  std::string hostVersion;
  std::string settingsFile;
  std::string skinsFolder;
};

// The lines, in order: "Tune Beacon"; "Version " and the embedded
// ProductVersion; the embedded LegalCopyright; "Last compiled: DATE at TIME"
// in the compiler's forms ("Dec 22 2026", "16:02:11"; the compiler follows
// SOURCE_DATE_EPOCH when it is set, so builds stay reproducible); the host
// ("Host: " and its version text, or "Not connected to a host");
// "Settings file: " and "Skins folder: " with the files in use.
std::vector<std::string> AboutLines(const AboutContext& context);

// The programs "System Information..." opens, the first one found on PATH:
// the desktops' system information and profiler tools.
inline constexpr const char* kSystemInformationTools[] = {"kinfocenter", "hardinfo2", "hardinfo",
                                                          "gnome-system-monitor"};

// The full path of the first of kSystemInformationTools that PATH holds as
// an executable file; empty when there is none.
std::string FindSystemInformationTool();

// Button ids.
inline constexpr int kAboutSystemInformation = 1;
inline constexpr int kAboutOk = 2;

// The box's template: the title, the lines, "System Information..." (greyed
// when tool is empty) and "OK", the default.
desktop::DialogTemplate AboutDialog(const AboutContext& context, const std::string& tool);

// Runs the box modally for owner until "OK" (or Enter); "System
// Information..." starts the tool with the shell and leaves the box open.
// One box at a time: a request while one is open does nothing and returns
// false.
bool ShowAboutBox(const AboutContext& context, desktop::HWND owner);

}  // namespace tb
