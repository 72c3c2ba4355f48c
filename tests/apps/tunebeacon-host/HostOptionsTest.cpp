/*
 * Checks how the host program's argument list becomes either a filled set of options or an error
 * text. Accepted lines are compared field by field, refused ones must leave the options empty and
 * give a message, and the usage text must mention the listed options and event kinds. The parser
 * is called directly, so no run is started.
 */
#include <gtest/gtest.h>

#include "HostOptions.h"

#include <filesystem>

namespace {

using tbhost::Command;
using tbhost::ParseHostOptions;
using tbhost::TaskbarEdge;

TEST(HostOptions, CommandsAndTheirArguments) {
  auto parsed = ParseHostOptions({"--register", "/x/libtunebeacon.so"});
  // Stops the test here on a refusal, since the next lines dereference the optional.
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->command, Command::Register);
  EXPECT_EQ(parsed.options->pluginPath, "/x/libtunebeacon.so");

  parsed = ParseHostOptions({"--unregister"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->command, Command::Unregister);
  // The path is optional for --unregister, and leaving it out is no error, unlike for --register.
  EXPECT_EQ(parsed.options->pluginPath, "");

  // Help wins even after another command has been given.
  parsed = ParseHostOptions({"--unregister", "--help"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->command, Command::Help);

  parsed = ParseHostOptions({"--version"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->command, Command::Version);
}

TEST(HostOptions, TheDefaultsOfARun) {
  const auto parsed = ParseHostOptions({});
  ASSERT_TRUE(parsed.options);
  // A reference into parsed, which must therefore stay alive as long as o is used.
  const tbhost::HostOptions& o = *parsed.options;
  EXPECT_EQ(o.command, Command::Run);
  // The example library as installed beside the program (the build tree has
  // the same layout).
  EXPECT_TRUE(o.libraryFile.ends_with("/share/doc/tunebeacon/examples/library.ini")) << o.libraryFile;
  // The default must also exist as a file, so this test needs the example library in place beside
  // the program.
  EXPECT_TRUE(std::filesystem::is_regular_file(o.libraryFile)) << o.libraryFile;
  // An empty optional means no time limit was given, which differs from a limit of 0.
  EXPECT_EQ(o.seconds, std::nullopt);
  EXPECT_EQ(o.speed, tbhost::kDefaultSpeed);
  EXPECT_EQ(o.settingsFile, "");
  EXPECT_EQ(o.screen.width, 1920);
  EXPECT_EQ(o.screen.height, 1080);
  EXPECT_EQ(o.taskbar.edge, TaskbarEdge::Bottom);
  EXPECT_EQ(o.taskbar.size, 40);
  EXPECT_EQ(o.framesDir, "");
  EXPECT_EQ(o.eventsFile, "");
}

TEST(HostOptions, EveryOptionOfARun) {
  const auto parsed =
      ParseHostOptions({"--library", "my.ini", "--seconds", "30", "--speed", "2.5", "--settings", "s.ini",
                        "--screen", "1024x768", "--taskbar", "left:64", "--frames", "out", "--events", "-"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const tbhost::HostOptions& o = *parsed.options;
  EXPECT_EQ(o.libraryFile, "my.ini");
  // Comparing the optional with a plain number also fails when it is empty, so no separate check
  // is needed.
  EXPECT_EQ(o.seconds, 30u);
  EXPECT_EQ(o.speed, 2.5);
  EXPECT_EQ(o.settingsFile, "s.ini");
  EXPECT_EQ(o.screen.width, 1024);
  EXPECT_EQ(o.screen.height, 768);
  EXPECT_EQ(o.taskbar.edge, TaskbarEdge::Left);
  EXPECT_EQ(o.taskbar.size, 64);
  EXPECT_EQ(o.framesDir, "out");
  // The dash is stored as it was typed; the parser does not turn it into a stream.
  EXPECT_EQ(o.eventsFile, "-");
}

TEST(HostOptions, TaskbarEdgesAndSizes) {
  struct Case {
    const char* text;
    TaskbarEdge edge;
    int size;
  };
  // Without a size the taskbar gets 40. That holds for "none" too, although "none:40" is refused
  // further down: an edge that is absent takes no size.
  const Case cases[] = {
      {"bottom", TaskbarEdge::Bottom, 40}, {"top:30", TaskbarEdge::Top, 30}, {"left", TaskbarEdge::Left, 40},
      {"right:1", TaskbarEdge::Right, 1},  {"none", TaskbarEdge::None, 40},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseHostOptions({"--taskbar", c.text});
    ASSERT_TRUE(parsed.options) << c.text << ": " << parsed.error;
    EXPECT_EQ(parsed.options->taskbar.edge, c.edge) << c.text;
    EXPECT_EQ(parsed.options->taskbar.size, c.size) << c.text;
    // The edge's name must be the word the option accepts, so the case text is cut at the colon:
    // "top:30" gives "top". Without a colon, find returns npos and the whole text is kept.
    EXPECT_STREQ(tbhost::TaskbarEdgeName(c.edge),
                 std::string(c.text).substr(0, std::string(c.text).find(':')).c_str());
  }
}

TEST(HostOptions, MaxSpeedIsNoSpeed) {
  const auto parsed = ParseHostOptions({"--speed", "max"});
  ASSERT_TRUE(parsed.options);
  // Here the empty optional stands for "max", not for a missing option: leaving --speed out gives
  // kDefaultSpeed.
  EXPECT_EQ(parsed.options->speed, std::nullopt);
}

TEST(HostOptions, RefusedCommandLines) {
  // Many rows sit next to an accepted form: "5s" starts with a valid number, 99999999999 does not
  // fit in 32 bits, and "inf" and "nan" are texts that common number parsers accept. "Bottom"
  // shows that edge names are case-sensitive, and "top:600" on a screen 600 high is the first size
  // that leaves no room.
  const std::vector<std::vector<std::string>> cases = {
      {"--register"},
      {"--register", "--seconds", "3"},
      {"--library"},
      {"--library", ""},
      {"--seconds", "-1"},
      {"--seconds", "ten"},
      {"--seconds", "5s"},
      {"--seconds", "99999999999"},
      {"--speed", "0"},
      {"--speed", "-3"},
      {"--speed", "fast"},
      {"--speed", "inf"},
      {"--speed", "nan"},
      {"--screen", "1024"},
      {"--screen", "0x768"},
      {"--screen", "1024x"},
      {"--screen", "99999x768"},
      {"--screen", "1024x768x2"},
      // Too many pixels for a frame.
      {"--screen", "8192x8192"},
      {"--taskbar", "middle"},
      {"--taskbar", "Bottom"},
      {"--taskbar", "bottom:"},
      {"--taskbar", "bottom:0"},
      {"--taskbar", "none:40"},
      // A taskbar as thick as the screen leaves no work area.
      {"--screen", "800x600", "--taskbar", "top:600"},
      {"--screen", "800x600", "--taskbar", "right:800"},
      {"--events"},
      {"--frames"},
      {"--settings"},
      {"--frobnicate"},
      {"library.ini"},
      {"--version", "1"},
      // A display has its own user, and its wait does not follow a player.
      {"--display", ":5", "--input", "x.input"},
      {"--display", ":5", "--mpris"},
      {"--display", ":5", "--messenger", "2"},
  };
  for (const auto& args : cases) {
    const auto parsed = ParseHostOptions(args);
    // The message prints the first two arguments at most, and args[0] requires that no row is
    // empty.
    EXPECT_FALSE(parsed.options) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(parsed.error.empty());
  }
}

TEST(HostOptions, ARefusalNamesTheArgument) {
  // These texts are compared whole, so rewording a message means changing it here too. In the
  // second row the valid pair before it is passed over and only the stray word is named.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frobnicate"}, "unexpected argument '--frobnicate'"},
      {{"--seconds", "3", "extra"}, "unexpected argument 'extra'"},
      {{"--library"}, "--library needs a file"},
      {{"--speed", "fast"}, "--speed needs a positive number of virtual ms per real ms, or max"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseHostOptions(c.args).error, c.error);
  }
}

TEST(HostOptions, TheUsageNamesEveryOptionAndEventKind) {
  const std::string usage = tbhost::HostUsage();
  // Options and event kinds are searched as plain substrings, so their order and layout in the
  // usage text are free. A new option has to be added here by hand to be covered.
  for (const char* word :
       {"--register", "--unregister", "--library", "--seconds", "--speed", "--settings", "--screen",
        "--taskbar", "--frames", "--events", "--help", "--version", "track", "popup", "message", "sound", "frame", "Exit status"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
}

}  // namespace
