#pragma once

#include <string_view>

#include "platform/desktop/Types.h"

// Modal message boxes without an owner window. The type combines one button
// set and one icon; the answer is the id of the button chosen. The values are
// those the plug-in's callers were written against.
namespace desktop {

// Button sets.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;

// Icons.
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0xF0;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows the box on the desktop in use and returns the answer. The simulated
// desktop records the box and answers from its script; without a scripted
// answer it chooses the first button of the set (IDOK, IDABORT, IDYES,
// IDRETRY), which is what a user dismissing the box with Enter gets.
int MessageBox(std::string_view text, std::string_view title, UINT type);

// The button a user pressing Enter chooses for a button set.
int DefaultAnswer(UINT type);

// A short name of the icon in type ("stop", "question", "exclamation",
// "information" or "none"), for records and the host's event stream.
std::string_view IconName(UINT type);

}  // namespace desktop
