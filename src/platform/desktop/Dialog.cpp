/*
 * Forwards a dialog to the backend and, separately, finds the button id for a label.
 */
#include "platform/desktop/Dialog.h"

#include "platform/desktop/Backend.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Menu.h"
#include "platform/text/AsciiCase.h"

namespace desktop {

int RunDialog(const DialogTemplate& dialog, HWND owner) {
  return Desktop::Instance().CurrentBackend().RunDialog(dialog, owner);
}

int PressedButton(const DialogTemplate& dialog, const std::string& label) {
  for (const DialogButton& button : dialog.buttons) {
    // The first match wins; a greyed button is passed over, so its label gives the default.
    if (!button.greyed && text::EqualsNoCase(PlainMenuLabel(button.label), label)) return button.id;
  }
  return dialog.defaultButton;
}

}  // namespace desktop
