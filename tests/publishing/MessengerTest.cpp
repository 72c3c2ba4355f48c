/*
 * Checks the "now playing" texts sent to messenger windows by WM_COPYDATA. Windows of the
 * messenger's class, opened by the tests, decode each message and note which window got it, so
 * that several clients can be told apart. Publishing depends on remembered state: a text goes out
 * when the track or the playing state changes, except at shutdown, which sends its clearing each
 * time. Two formats, a classic and a newer one, are switched on separately, and the classic one is
 * sent first.
 */
#include "publishing/Messenger.h"

#include <string>
#include <vector>

#include "TrackFixture.h"
#include "platform/desktop/CopyData.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Window.h"
#include "platform/text/Utf.h"
#include "tokens/ExpandTokens.h"

namespace {

// The messenger's texts as the clients receive them, decoded from the wire.
class MessengerTest : public TrackFixture {
 protected:
  // The procedure checks the envelope of each message as it arrives: the fixed dwData, no sender
  // in wParam, and a whole number of UTF-16 units ending in a terminator. cbData counts bytes, so
  // half of it is the length in units. The terminator is cut off before the text is stored.
  desktop::HWND OpenMessenger() {
    desktop::CreateParams params;
    params.className = "MsnMsgrUIManager";
    params.proc = [this](desktop::HWND hwnd, desktop::UINT message, desktop::WPARAM wParam,
                         desktop::LPARAM lParam) -> desktop::LRESULT {
      if (message != desktop::WM_COPYDATA) return 0;
      const auto* data = reinterpret_cast<const desktop::COPYDATASTRUCT*>(lParam);
      const auto* units = static_cast<const char16_t*>(data->lpData);
      const std::u16string wire(units, data->cbData / 2);
      EXPECT_EQ(data->dwData, 0x547U);
      EXPECT_EQ(wParam, 0U);
      EXPECT_EQ(data->cbData % 2, 0U);
      EXPECT_EQ(wire.back(), u'\0');
      received_.push_back({hwnd, wire.substr(0, wire.size() - 1)});
      return 1;
    };
    return desktop::CreateWindowEx(params);
  }

  // Keeps the order of arrival, which the tests rely on to tell the classic text from the newer
  // one.
  std::vector<std::string> Texts(desktop::HWND window) const {
    std::vector<std::string> texts;
    for (const auto& [to, wide] : received_) {
      if (to == window) texts.push_back(text::Utf16ToUtf8(wide));
    }
    return texts;
  }

  static void Enable(bool classic, bool newer) {
    tb::TheSettings().MSNSupport = classic;
    tb::TheSettings().LiveMessengerSupport = newer;
  }

  std::vector<std::pair<desktop::HWND, std::u16string>> received_;
};

// The doubled backslash makes each separator two visible characters, a backslash and a zero, not a
// NUL. After Music comes the state, 1 for playing and 0 for stopped. The classic text keeps its
// format pattern when stopped, while the newer one leaves its remaining fields empty.
const std::string kClassicStopped = "\\0Music\\00\\0{1} - {2} - {0}\\0\\0\\0\\0\\0";
const std::string kNewerStopped = "\\0Music\\00\\0\\0\\0\\0\\0\\0";

TEST_F(MessengerTest, ThePlayingTextsCarryTheTemplatesAndTheTrackOnTheWire) {
  tb::TheSettings().LiveMessengerTrack = "<Name>!";
  // In these cases <default> marks the place of the expanded standard template, which is filled in
  // below because it is computed at run time.
  const struct {
    bool classic;
    bool newer;
    std::vector<std::string> texts;
  } cases[] = {
      {true, false, {"\\0Music\\01\\0<default>\\0A\\0N\\0B\\0\\0"}},
      {false, true, {"\\0Music\\01\\0N!\\0A\\0B\\0\\0\\0\\0"}},
      {true, true, {"\\0Music\\01\\0<default>\\0A\\0N\\0B\\0\\0", "\\0Music\\01\\0N!\\0A\\0B\\0\\0\\0\\0"}},
      {false, false, {}},
  };
  std::string expandedDefault;
  tb::ExpandTokens(Tracks(), tb::TheSettings().MSNTokens, tb::TheApplicationTokens(), expandedDefault,
                   tb::HostPlayback{});
  // Guards the comparison: had the expansion come out empty, the expected texts would prove little
  // about the template.
  ASSERT_NE(expandedDefault.find("N - B  [Time: "), std::string::npos);
  for (const auto& c : cases) {
    // Forgets the last publication, so the same track counts as a change again in each case.
    tb::ResetMessenger();
    received_.clear();
    const desktop::HWND window = OpenMessenger();
    Enable(c.classic, c.newer);
    // The desktop's log of sent data runs on through all cases, so this case's entries start at
    // this offset.
    const size_t before = sim_->CopyData().size();
    tb::PublishMessenger(Tracks(), true, false);
    std::vector<std::string> expected;
    for (std::string text : c.texts) {
      // Nine is the length of the <default> marker.
      if (const auto at = text.find("<default>"); at != std::string::npos) text.replace(at, 9, expandedDefault);
      expected.push_back(text);
    }
    EXPECT_EQ(Texts(window), expected) << c.classic << c.newer;
    ASSERT_EQ(sim_->CopyData().size() - before, received_.size());
    for (size_t i = 0; i < received_.size(); ++i) {
      // Two bytes for each UTF-16 unit plus two for the terminator, which received_ no longer
      // holds.
      EXPECT_EQ(sim_->CopyData()[before + i].bytes.size(), 2 * received_[i].second.size() + 2);
      EXPECT_EQ(sim_->CopyData()[before + i].from, desktop::kNoWindow);
    }
    // A window left open would also receive the texts of the next case.
    desktop::DestroyWindow(window);
  }
}

TEST_F(MessengerTest, OneTextPerChangeAndOneNotPlayingTextAtAStop) {
  Enable(true, true);
  const desktop::HWND first = OpenMessenger();
  const desktop::HWND second = OpenMessenger();
  tb::PublishMessenger(Tracks(), true, false);
  tb::PublishMessenger(Tracks(), true, false);
  tb::PublishMessenger(Tracks(), true, false);
  tb::PublishMessenger(Tracks(), false, false);
  tb::PublishMessenger(Tracks(), false, false);
  // Three identical playing calls give one text per format and two stops give one more per format,
  // so each window has 2 + 2 = 4, in that order.
  for (const desktop::HWND window : {first, second}) {
    const auto texts = Texts(window);
    ASSERT_EQ(texts.size(), 4U);
    EXPECT_TRUE(texts[0].starts_with("\\0Music\\01\\0"));
    EXPECT_EQ(texts[2], kClassicStopped);
    EXPECT_EQ(texts[3], kNewerStopped);
  }
}

TEST_F(MessengerTest, AMessengerStartedDuringATrackHearsOfTheNextChangeOnly) {
  Enable(true, false);
  // Publishing with no messenger open still counts as published, so the window opened next hears
  // nothing until the track changes.
  tb::PublishMessenger(Tracks(), true, false);
  const desktop::HWND late = OpenMessenger();
  tb::PublishMessenger(Tracks(), true, false);
  EXPECT_TRUE(Texts(late).empty());
  Play(1);
  tb::PublishMessenger(Tracks(), true, false);
  ASSERT_EQ(Texts(late).size(), 1U);
  EXPECT_NE(Texts(late)[0].find("\\0Artist 2\\0Name 2\\0Album 2\\0"), std::string::npos);
}

TEST_F(MessengerTest, TheShutdownTellsEveryMessengerThatNothingPlaysAndForgetsNothing) {
  Enable(true, true);
  const desktop::HWND window = OpenMessenger();
  tb::PublishMessenger(Tracks(), true, false);
  // The last argument marks the shutdown. Such a call sends both stopped texts even when repeated,
  // so the total is 2 for playing plus 2 for each of the two clearings, 6 in all. It needs no
  // track, as the empty CMJTracks shows.
  tb::PublishMessenger(tb::CMJTracks(), false, true);
  tb::PublishMessenger(tb::CMJTracks(), false, true);
  const auto texts = Texts(window);
  ASSERT_EQ(texts.size(), 6U);
  EXPECT_EQ(texts[2], kClassicStopped);
  EXPECT_EQ(texts[3], kNewerStopped);
  EXPECT_EQ(texts[4], kClassicStopped);
  // Had the clearing been remembered as a stop, this call would count as a change and bring the
  // total to 8.
  tb::PublishMessenger(Tracks(), true, false);
  EXPECT_EQ(Texts(window).size(), 6U) << "the clearing did not change what was published last";
}

TEST_F(MessengerTest, NothingIsSentWithLoggingOff) {
  Enable(true, true);
  // The logging switch outranks both messenger switches and silences the shutdown clearing as
  // well.
  tb::TheSettings().EnableLogging = false;
  OpenMessenger();
  tb::PublishMessenger(Tracks(), true, false);
  tb::PublishMessenger(tb::CMJTracks(), false, true);
  EXPECT_TRUE(received_.empty());
}

TEST(MessengerWire, Utf8BecomesUtf16AndTheCutNeverSplitsACharacter) {
  // The limit is 2047 UTF-16 units before the terminator. After 2046 letters one unit is left: the
  // emoji needs a surrogate pair and is dropped whole, while the accented e needs one unit and
  // fits, leaving no room for the zz behind it.
  const std::string a2046(2046, 'a');
  const struct {
    std::string text;
    std::u16string wire;
  } cases[] = {
      {"Beyonc\xC3\xA9", u"Beyonc\u00E9"},
      {std::string(3000, 'x'), std::u16string(2047, u'x')},
      {a2046 + "\xF0\x9F\x98\x80", std::u16string(2046, u'a')},  // the pair would end past the limit
      {a2046 + "\xC3\xA9" + "zz", std::u16string(2046, u'a') + u"\u00E9"},
      {"", u""},
  };
  for (const auto& c : cases) {
    std::u16string expected = c.wire;
    expected.push_back(u'\0');
    EXPECT_EQ(tb::MessengerWireText(c.text), expected) << c.text.size();
  }
}

TEST_F(MessengerTest, AnArtistWithAnAccentArrivesAsOneCharacter) {
  Enable(true, false);
  // The accented letter is two bytes in UTF-8 and has to become the single unit U+00E9; widening
  // byte by byte would give two characters.
  host_.GetLibrary().tracks[0].artist = "Beyonc\xC3\xA9";
  const desktop::HWND window = OpenMessenger();
  tb::PublishMessenger(Tracks(), true, false);
  ASSERT_EQ(received_.size(), 1U);
  EXPECT_NE(received_[0].second.find(u"\\0Beyonc\u00E9\\0N\\0"), std::u16string::npos);
  EXPECT_EQ(Texts(window).size(), 1U);
}

}  // namespace
