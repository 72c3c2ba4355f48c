/*
 * Tells messenger clients what is playing by building a delimited text and sending it to each of
 * their windows. PublishMessenger decides whether anything changed, ClassicText and NewerText
 * build the two layouts through Fields, and SendMessengerText converts and delivers them. The last
 * published state is shared through LastPublished and is updated only after the sends.
 */
#include "publishing/Messenger.h"

#include <vector>

#include "platform/desktop/CopyData.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Window.h"
#include "platform/text/Utf.h"
#include "settings/Settings.h"
#include "tokens/ExpandTokens.h"

namespace tb {
namespace {

// What was published last, for the life of the plug-in.
struct Published {
  bool playing = false;
  std::string filename;
};

Published& LastPublished() {
  static Published published;
  return published;
}

// The field separator: a backslash and the digit zero.
constexpr std::string_view kSep = "\\0";

// Each field gets a separator in front, and trailer is added as it stands. State "0" with no
// fields and the trailer "\0\0" gives "\0Music\00\0\0".
std::string Fields(std::string_view state, std::initializer_list<std::string_view> fields,
                   std::string_view trailer) {
  std::string text;
  text += kSep;
  text += "Music";
  text += kSep;
  text += state;
  for (const std::string_view field : fields) {
    text += kSep;
    text += field;
  }
  text += trailer;
  return text;
}

std::string Expanded(const CMJTracks& tracks, std::string_view templ) {
  std::string out;
  ExpandTokens(tracks, templ, TheApplicationTokens(), out, HostPlayback{});
  return out;
}

// Both forms put six separators after the state: one field plus five in the trailer, or four
// fields plus two.
std::string ClassicText(const CMJTracks& tracks, bool playing) {
  if (!playing) return Fields("0", {"{1} - {2} - {0}"}, "\\0\\0\\0\\0\\0");
  const HostFile& file = tracks.Current();
  return Fields("1", {Expanded(tracks, TheSettings().MSNTokens), file.Artist(), file.Name(), file.Album()}, "\\0\\0");
}

std::string NewerText(const CMJTracks& tracks, bool playing) {
  if (!playing) return Fields("0", {}, "\\0\\0\\0\\0\\0\\0");
  const Settings& s = TheSettings();
  return Fields("1",
                {Expanded(tracks, s.LiveMessengerTrack), Expanded(tracks, s.LiveMessengerArtist),
                 Expanded(tracks, s.LiveMessengerAlbum)},
                "\\0\\0\\0\\0");
}

// A high surrogate is the first half of a two-unit character; U+1D11E, for example, is D834 DD1E.
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

std::u16string MessengerWireText(std::string_view text) {
  std::u16string wide = text::Utf8ToUtf16(text);
  if (wide.size() > kMessengerTextLimit) {
    wide.resize(kMessengerTextLimit);
    // If the cut falls between the two halves of a pair, unit 2047 is a lone first half and is
    // dropped, leaving 2046 units.
    if (IsHighSurrogate(wide.back())) wide.pop_back();
  }
  wide.push_back(u'\0');
  return wide;
}

void SendMessengerText(std::string_view text) {
  const std::u16string wide = MessengerWireText(text);
  // The size is in bytes and includes the final zero: "abc" is four units, so 8. The structure
  // only points into wide, which must live until the last send returns.
  const desktop::COPYDATASTRUCT data{kMessengerCopyDataId, static_cast<std::uint32_t>(wide.size() * 2), wide.data()};
  // The windows are found first, each search going on after the window found
  // before, so that a client that closes while it handles its message does
  // not cut the others off.
  std::vector<desktop::HWND> windows;
  for (desktop::HWND w = desktop::FindWindowEx(desktop::kNoWindow, kMessengerWindowClass, std::nullopt);
       w != desktop::kNoWindow; w = desktop::FindWindowEx(w, kMessengerWindowClass, std::nullopt)) {
    windows.push_back(w);
  }
  for (const desktop::HWND w : windows) {
    desktop::SendMessage(w, desktop::WM_COPYDATA, 0, reinterpret_cast<desktop::LPARAM>(&data));
  }
}

void PublishMessenger(const CMJTracks& tracks, bool playing, bool clear) {
  const Settings& s = TheSettings();
  if (!s.EnableLogging || (!s.MSNSupport && !s.LiveMessengerSupport)) return;
  Published& last = LastPublished();
  if (!clear && playing == last.playing && tracks.Filename() == last.filename) return;
  // Without a client window the templates are not expanded at all.
  if (desktop::FindWindow(kMessengerWindowClass, std::nullopt) != desktop::kNoWindow) {
    const bool playingText = playing && !clear;
    if (s.MSNSupport) SendMessengerText(ClassicText(tracks, playingText));
    if (s.LiveMessengerSupport) SendMessengerText(NewerText(tracks, playingText));
  }
  // A clear sends the not-playing texts but leaves the remembered state as it was.
  if (clear) return;
  // An exception while the texts are built skips these lines, so the next call tries again.
  last.playing = playing;
  last.filename = tracks.Filename();
}

void ResetMessenger() { LastPublished() = Published(); }

}  // namespace tb
