#include <gtest/gtest.h>

#include "HostOptions.h"

namespace {

using tbhost::Command;
using tbhost::ParseHostOptions;

TEST(HostOptions, CommandsAndTheirArguments) {
  auto parsed = ParseHostOptions({"--register", "/x/libtunebeacon.so"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->command, Command::Register);
  EXPECT_EQ(parsed.options->pluginPath, "/x/libtunebeacon.so");

  parsed = ParseHostOptions({"--unregister"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->command, Command::Unregister);
  EXPECT_EQ(parsed.options->pluginPath, "");

  parsed = ParseHostOptions({"--library", "my.ini", "--seconds", "30"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->command, Command::Run);
  EXPECT_EQ(parsed.options->libraryFile, "my.ini");
  EXPECT_EQ(parsed.options->seconds, 30u);

  parsed = ParseHostOptions({});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->libraryFile, "examples/library.ini");
  EXPECT_EQ(parsed.options->seconds, 10u);
}

TEST(HostOptions, RefusedCommandLines) {
  const std::vector<std::vector<std::string>> cases = {
      {"--register"},
      {"--register", "--seconds", "3"},
      {"--library"},
      {"--seconds", "-1"},
      {"--seconds", "ten"},
      {"--seconds", "5s"},
      {"--seconds", "99999999999"},
      {"--frobnicate"},
  };
  for (const auto& args : cases) {
    const auto parsed = ParseHostOptions(args);
    EXPECT_FALSE(parsed.options) << args[0];
    EXPECT_FALSE(parsed.error.empty());
  }
}

}  // namespace
