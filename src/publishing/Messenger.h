#pragma once

#include <string>
#include <string_view>

#include "host/CMJTracks.h"

// The messenger publisher: tells running messenger clients (top-level
// windows of the class "MsnMsgrUIManager") what plays, with the copy-data
// message they accept for their "now playing" line. It remembers what it
// published last and sends nothing while that stays the same. Runs on the
// user-interface thread (the track monitor and the shutdown).
//
// The message is a text whose fields are separated by the two characters
// backslash and zero: "\0Music\0<1 or 0>\0<display text>\0<values>...".
// Our texts are UTF-8; they travel as UTF-16 (U+00E9 for "é", not two
// widened bytes).
namespace tb {

inline constexpr std::string_view kMessengerWindowClass = "MsnMsgrUIManager";
// The copy-data identifier of the "now playing" message.
inline constexpr std::uintptr_t kMessengerCopyDataId = 0x547;
// The longest text sent, in UTF-16 units.
inline constexpr std::size_t kMessengerTextLimit = 2047;

// With [General] EnableLogging and MSNSupport or LiveMessengerSupport on:
// unless clear is set, does nothing when playing and the track's file name
// are those published last. Otherwise, when a messenger window exists,
// sends the classic client's text (MSNSupport) and the newer client's text
// (LiveMessengerSupport): the playing texts from the expanded templates and
// the track's artist, name and album when playing and not clearing, else the
// not-playing texts. Then, unless clear is set, remembers playing and the
// file name, also when no window was there. Host failures pass to the
// caller.
void PublishMessenger(const CMJTracks& tracks, bool playing, bool clear);

// Sends text to every messenger window, one after another, each send
// handled before the next: as UTF-16 cut to kMessengerTextLimit units (never
// inside a character) with a zero unit after it, in a WM_COPYDATA with
// identifier kMessengerCopyDataId, byte count 2 x length + 2 and no sender
// window.
void SendMessengerText(std::string_view text);

// The UTF-16 form SendMessengerText sends, its final zero included.
std::u16string MessengerWireText(std::string_view text);

// Forgets what was published (tests).
void ResetMessenger();

}  // namespace tb
