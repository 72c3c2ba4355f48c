/*
 * Checks the registry values that describe the current track for other programs. The fixture
 * supplies a host with three tracks and a registry store of its own; each test publishes through
 * PublishMediaPlayer and reads the key back with Stored. Because the publisher remembers what it
 * last wrote, the tests also count rewrites of the store file to show that unchanged ticks cost
 * nothing.
 */
#include "publishing/MediaPlayer.h"

#include <map>
#include <string>

#include "TrackFixture.h"
#include "platform/registry/Key.h"
#include "platform/registry/Registry.h"
#include "support/FileWatch.h"

namespace {

using Values = std::map<std::string, std::string>;

class MediaPlayerTest : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    tb::TheSettings().SaveWMPMetadata = true;
  }

  // A key that cannot be opened gives an empty map, so a missing key and a key without values
  // compare equal. Enumeration stops at the first index that returns an error.
  static Values Stored() {
    Values values;
    registry::Key key;
    if (registry::RegOpenKeyEx(registry::HKEY_CURRENT_USER, tb::kMediaPlayerKey, registry::KEY_READ, key.Put()) != 0) {
      return values;
    }
    std::string name;
    for (registry::DWORD i = 0; registry::RegEnumValue(key.Get(), i, &name, nullptr) == 0; ++i) {
      std::string text;
      registry::RegQueryString(key.Get(), name, &text);
      values[name] = text;
    }
    return values;
  }

  // Writes a value the publisher itself does not write but does remove at a stop; it is the fifth
  // of the five.
  static void SetName(const std::string& text) {
    registry::Key key;
    registry::RegCreateKeyEx(registry::HKEY_CURRENT_USER, tb::kMediaPlayerKey, registry::KEY_WRITE, key.Put());
    registry::RegSetString(key.Get(), "Name", text);
  }
};

TEST_F(MediaPlayerTest, AStartWritesFourValuesAndAStopRemovesFive) {
  tb::PublishMediaPlayer(Tracks(), true);
  // The track lasts 200 seconds, which is 3 minutes and 20 seconds, hence 3:20.
  EXPECT_EQ(Stored(), (Values{{"Album", "B"}, {"Author", "A"}, {"DurationString", "3:20"}, {"Title", "N"}}));
  SetName("left by a player");
  tb::PublishMediaPlayer(Tracks(), false);
  EXPECT_EQ(Stored(), Values{});
}

TEST_F(MediaPlayerTest, RepeatedTicksAndAPauseTouchNothingAndEachChangeIsOneRewrite) {
  tb::PublishMediaPlayer(Tracks(), true);
  // Created after the first publish, so that write is not counted.
  testsupport::RenameCounter rewrites(registry_.StoreFile().string());
  for (int i = 0; i < 5; ++i) tb::PublishMediaPlayer(Tracks(), true);
  EXPECT_EQ(rewrites.Count(), 0);
  // A pause publishes nothing: the monitor does not call; the values stay.
  Play(1);
  tb::PublishMediaPlayer(Tracks(), true);
  EXPECT_EQ(rewrites.Count(), 1) << "four values in one rewrite of the store";
  EXPECT_EQ(Stored().at("Title"), "Name 2");
  tb::PublishMediaPlayer(Tracks(), false);
  tb::PublishMediaPlayer(Tracks(), false);
  // The first stop is the second rewrite; the repeated stop adds none.
  EXPECT_EQ(rewrites.Count(), 2);
  tb::PublishMediaPlayer(Tracks(), true);
  EXPECT_EQ(Stored().at("Author"), "Artist 2");
}

TEST_F(MediaPlayerTest, ThePublisherIsIdleWhenSwitchedOffAndSkipsAKeyItCannotOpen) {
  tb::TheSettings().SaveWMPMetadata = false;
  tb::PublishMediaPlayer(Tracks(), true);
  EXPECT_FALSE(std::filesystem::exists(registry_.StoreFile()));
  tb::TheSettings().SaveWMPMetadata = true;
  // Locking the parent key keeps the publisher from opening its own key below it.
  ASSERT_EQ(registry::RegSetKeyReadOnly(registry::HKEY_CURRENT_USER, "Software\\Microsoft", true), 0);
  tb::PublishMediaPlayer(Tracks(), true);
  EXPECT_EQ(Stored(), Values{});
  ASSERT_EQ(registry::RegSetKeyReadOnly(registry::HKEY_CURRENT_USER, "Software\\Microsoft", false), 0);
  tb::PublishMediaPlayer(Tracks(), true);
  EXPECT_EQ(Stored(), Values{}) << "counted as written: nothing more until the next change";
}

}  // namespace
