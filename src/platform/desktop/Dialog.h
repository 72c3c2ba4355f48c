#pragma once

#include <string>
#include <vector>

#include "platform/desktop/Types.h"

// Small modal dialogs made from a template: a title, an icon, lines of text
// and a row of buttons, one of them the default. Running one returns the id
// of the button the user pressed; the thread's messages and timers are
// still delivered while it is open.
namespace desktop {

struct DialogButton {
  int id = 0;
  // As written, "&" marking the mnemonic letter.
  std::string label;
  // Shown but cannot be pressed.
  bool greyed = false;
};

struct DialogTemplate {
  std::string title;
  // An MB_ICON* value (MessageBox.h), 0 for none.
  UINT icon = 0;
  std::vector<std::string> lines;
  std::vector<DialogButton> buttons;
  // The id Enter presses.
  int defaultButton = 0;
};

// Runs the dialog on the desktop in use, owned by owner.
int RunDialog(const DialogTemplate& dialog, HWND owner);

// The id of the button with the label as the user reads it (without the
// mnemonic marks, ignoring ASCII case), when it can be pressed; else the
// default button.
int PressedButton(const DialogTemplate& dialog, const std::string& label);

}  // namespace desktop
