#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "about/AboutBox.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Dialog.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const tb::AboutContext kContext{"Media Jukebox 9.0.341", "/home/u/.config/Tunebeacon/Settings.INI",
                                "/opt/tb/lib/tunebeacon/Skins/"};

// The lines come from the version information embedded in this build and
// from the compiler's build stamp.
TEST(AboutBox, TheLinesStateTheVersionTheBuildTheHostAndTheFiles) {
  const std::vector<std::string> lines = tb::AboutLines(kContext);
  ASSERT_EQ(lines.size(), 7U);
  EXPECT_EQ(lines[0], "Tune Beacon");
  EXPECT_EQ(lines[1], "Version " TB_PROJECT_VERSION);
  EXPECT_EQ(lines[2], "Copyright (C) 2026 The Tune Beacon developers");
  // The compiler's forms, "Dec 22 2026" (" 5" for a day below 10) and
  // "16:02:11", by the shape of each character.
  std::string shape = lines[3];
  for (char& c : shape) {
    if (c >= 'A' && c <= 'Z') c = 'A';
    if (c >= 'a' && c <= 'z') c = 'a';
    if (c >= '0' && c <= '9') c = '9';
  }
  EXPECT_TRUE(shape == "Aaaa aaaaaaaa: Aaa 99 9999 aa 99:99:99" || shape == "Aaaa aaaaaaaa: Aaa  9 9999 aa 99:99:99")
      << lines[3];
  EXPECT_EQ(lines[3].rfind("Last compiled: ", 0), 0U) << lines[3];
  EXPECT_EQ(lines[4], "Host: Media Jukebox 9.0.341");
  EXPECT_EQ(lines[5], "Settings file: /home/u/.config/Tunebeacon/Settings.INI");
  EXPECT_EQ(lines[6], "Skins folder: /opt/tb/lib/tunebeacon/Skins/");
  EXPECT_EQ(tb::AboutLines({})[4], "Not connected to a host");
}

// Puts a folder of its own first on PATH for the life of the object.
class ToolFolder {
 public:
  ToolFolder() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", (dir_.Path().string() + ":/nonexistent:relative/bin").c_str(), 1);
  }
  ~ToolFolder() { setenv("PATH", oldPath_.c_str(), 1); }
  ToolFolder(const ToolFolder&) = delete;
  ToolFolder& operator=(const ToolFolder&) = delete;

  std::string Add(const char* name) const {
    const fs::path tool = dir_.Write(name, "#!/bin/sh\n");
    fs::permissions(tool, fs::perms::owner_all);
    return tool.string();
  }

 private:
  testsupport::TempDir dir_;
  std::string oldPath_;
};

TEST(AboutBox, WithoutASystemInformationToolItsButtonIsGreyed) {
  desktop::SimBackend& sim = desktop::Reset();
  const ToolFolder tools;
  // Found only when it is an executable file.
  tools.Add("ignored");
  testsupport::TempDir other;
  other.Write("hardinfo", "not executable");
  EXPECT_EQ(tb::FindSystemInformationTool(), "");
  sim.ScriptDialogAnswer({"System Information...", 0});
  EXPECT_TRUE(tb::ShowAboutBox(kContext, desktop::kNoWindow));
  ASSERT_EQ(sim.Dialogs().size(), 1U);
  const desktop::DialogTemplate& box = sim.Dialogs()[0].dialog;
  EXPECT_EQ(box.title, "About Tune Beacon");
  EXPECT_EQ(box.lines, tb::AboutLines(kContext));
  ASSERT_EQ(box.buttons.size(), 2U);
  EXPECT_EQ(box.buttons[0].label, "System Information...");
  EXPECT_TRUE(box.buttons[0].greyed);
  EXPECT_EQ(box.buttons[1].label, "OK");
  EXPECT_EQ(box.defaultButton, tb::kAboutOk);
  EXPECT_EQ(sim.Dialogs()[0].pressed, tb::kAboutOk);
  EXPECT_TRUE(sim.ShellOpens().empty());
  desktop::Reset();
}

// The first tool of the table found starts as a program with an argument
// vector, and the box stays open until "OK".
TEST(AboutBox, SystemInformationStartsTheFirstToolFoundAndKeepsTheBoxOpen) {
  desktop::SimBackend& sim = desktop::Reset();
  const ToolFolder tools;
  tools.Add("gnome-system-monitor");
  const std::string first = tools.Add("hardinfo");
  EXPECT_EQ(tb::FindSystemInformationTool(), first);
  sim.ScriptDialogAnswer({"system information...", 0});
  sim.ScriptDialogAnswer({"OK", 0});
  EXPECT_TRUE(tb::ShowAboutBox(kContext, desktop::kNoWindow));
  ASSERT_EQ(sim.Dialogs().size(), 2U);
  EXPECT_FALSE(sim.Dialogs()[0].dialog.buttons[0].greyed);
  EXPECT_EQ(sim.Dialogs()[0].pressed, tb::kAboutSystemInformation);
  ASSERT_EQ(sim.ShellOpens().size(), 1U);
  EXPECT_EQ(sim.ShellOpens()[0].target, first);
  EXPECT_TRUE(sim.ShellOpens()[0].arguments.empty());
  desktop::Reset();
}

// A second request while the box is open does nothing.
TEST(AboutBox, OneBoxAtATime) {
  desktop::SimBackend& sim = desktop::Reset();
  sim.ScriptDialogAnswer({"OK", 1000});
  bool second = true;
  sim.ScheduleInput(500, [&second] { second = tb::ShowAboutBox(kContext, desktop::kNoWindow); });
  EXPECT_TRUE(tb::ShowAboutBox(kContext, desktop::kNoWindow));
  EXPECT_FALSE(second);
  EXPECT_EQ(sim.Dialogs().size(), 1U);
  EXPECT_TRUE(tb::ShowAboutBox(kContext, desktop::kNoWindow));
  EXPECT_EQ(sim.Dialogs().size(), 2U);
  desktop::Reset();
}

}  // namespace
