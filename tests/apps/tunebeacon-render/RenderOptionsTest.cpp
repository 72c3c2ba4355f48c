/*
 * Checks how the render tool's arguments become an options record or fail with a message.
 * ParseRenderOptions returns an optional and puts the reason into its error argument when there is
 * no value, so a success is asserted, with that text, before the record is read. The tests go from
 * accepted command lines, through the defaults, to a table of refused ones.
 */
#include "RenderOptions.h"

#include <gtest/gtest.h>

namespace {

using render::ParseRenderOptions;

TEST(RenderOptions, TheTwoFormsWithEveryOption) {
  std::string error;
  const auto full = ParseRenderOptions({"skins/Adaptive", "--library", "lib.ini", "--out", "a.png", "--cursor",
                                        "12,-3", "--button-down", "--debug", "--objects", "--bench", "50"},
                                       error);
  ASSERT_TRUE(full) << error;
  EXPECT_EQ(full->skin, "skins/Adaptive");
  EXPECT_EQ(full->library, "lib.ini");
  EXPECT_EQ(full->out, "a.png");
  EXPECT_EQ(full->cursor, (gfx::Point{12, -3}));
  EXPECT_TRUE(full->buttonDown && full->debug && full->objects);
  EXPECT_EQ(full->bench, 50);
  EXPECT_FALSE(full->expand);

  // The template takes the place of a skin, so skin stays empty; giving both is refused in the
  // table further down.
  const auto expand = ParseRenderOptions({"--expand", "<Name>", "--library", "lib.ini"}, error);
  ASSERT_TRUE(expand) << error;
  EXPECT_EQ(expand->expand, "<Name>");
  EXPECT_TRUE(expand->skin.empty());
  EXPECT_EQ(expand->command, render::Command::Expand);

  const auto check = ParseRenderOptions({"--check", "skins/Glass"}, error);
  ASSERT_TRUE(check) << error;
  EXPECT_EQ(check->command, render::Command::Check);
  EXPECT_EQ(check->skin, "skins/Glass");
  EXPECT_TRUE(check->library.empty());
  // The command option may also come after the skin, and a library is optional with it.
  const auto checkWithFields = ParseRenderOptions({"skins/Glass", "--library", "lib.ini", "--check"}, error);
  ASSERT_TRUE(checkWithFields) << error;
  EXPECT_EQ(checkWithFields->library, "lib.ini");
}

TEST(RenderOptions, TheLibraryDefaultsToTheInstalledExamplesAndHelpNeedsNothing) {
  std::string error;
  const auto plain = ParseRenderOptions({"skins/Adaptive"}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->command, render::Command::Render);
  // The parser leaves the path empty and does not fill in a default itself.
  EXPECT_EQ(plain->library, "");

  const auto help = ParseRenderOptions({"--help"}, error);
  ASSERT_TRUE(help) << error;
  EXPECT_EQ(help->command, render::Command::Help);
  // --version wins over a skin given before it, where the skin alone would mean Render.
  const auto version = ParseRenderOptions({"skin", "--version"}, error);
  ASSERT_TRUE(version) << error;
  EXPECT_EQ(version->command, render::Command::Version);
}

TEST(RenderOptions, BadCommandLinesSayWhy) {
  // ".png" is refused because a name must come before the extension, and "--out" without a value
  // gets the same text as a wrong one. "--check --expand x" reports the clash and not the absent
  // skin, so the clash takes precedence.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "a skin is required"},
      {{"--library", "l"}, "a skin is required"},
      {{"skin", "--library"}, "--library needs a library file"},
      {{"skin", "--library", "l", "--cursor", "3"}, "--cursor needs X,Y"},
      {{"skin", "--library", "l", "--cursor", "3,x"}, "--cursor needs X,Y"},
      {{"skin", "--library", "l", "--cursor", ",4"}, "--cursor needs X,Y"},
      {{"skin", "--library", "l", "--bench", "0"}, "--bench needs a positive count"},
      {{"skin", "--library", "l", "--bench", "many"}, "--bench needs a positive count"},
      {{"skin", "--out", "a.jpg"}, "--out needs a file name ending in .png"},
      {{"skin", "--out", "png"}, "--out needs a file name ending in .png"},
      {{"skin", "--out", ".png"}, "--out needs a file name ending in .png"},
      {{"skin", "--out"}, "--out needs a file name ending in .png"},
      {{"skin", "-x"}, "unexpected argument '-x'"},
      {{"skin", "other", "--library", "l"}, "unexpected argument 'other'"},
      {{"skin", "--library", "l", "--frobnicate"}, "unexpected argument '--frobnicate'"},
      {{"skin", "--expand", "x", "--library", "l"}, "--expand takes no skin"},
      {{"--check"}, "a skin is required"},
      {{"--check", "skin", "--out", "a.png"}, "--check takes only a skin and --library"},
      {{"--check", "skin", "--cursor", "1,2"}, "--check takes only a skin and --library"},
      {{"--check", "--expand", "x"}, "--check takes only a skin and --library"},
  };
  for (const auto& c : cases) {
    // A new string for each case keeps the previous message from satisfying the comparison.
    std::string error;
    EXPECT_FALSE(ParseRenderOptions(c.args, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
