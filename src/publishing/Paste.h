#pragma once

#include <string>

// Pasting: types a text into whatever window has the keyboard focus, by
// putting it on the clipboard as plain text and pressing control and V for
// the user. Runs on the user-interface thread, which it holds for the
// second it waits between the two (virtual time on the simulated desktop).
namespace tb {

inline constexpr unsigned kPasteWaitMs = 1000;

// Replaces the clipboard's contents with text (the text format alone) and,
// after kPasteWaitMs, sends control down, V down, V up, control up (scan
// code 0). Nothing happens when the clipboard cannot be opened.
void PasteText(const std::string& text);

}  // namespace tb
