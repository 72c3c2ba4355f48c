#pragma once

#include "platform/desktop/FileDialog.h"

// The popup picture leaving the program by the user's choice: saved to a
// file picked in a save dialog, or copied to the clipboard. (The auto-save
// and the skin's own save write through CPopup::SaveImage and CMyPicture.)
namespace tb {

class CPopup;

// The dialog the Save As shows for the popup: "Save As", a PNG filter and
// "Tunebeacon.png" while a shape is in force (the picture is saved as PNG
// then), JPEG and "Tunebeacon.jpg" otherwise; a 260-character name, owned by
// the popup window, prompting before an overwrite and before creating a
// file, the read-only box hidden, no default extension.
desktop::SaveDialogRequest SaveAsRequest(const CPopup& popup);

// Asks for a file and saves the popup picture there with SaveImage (the
// format follows the shape, not the name). A cancel, or a popup without a
// valid picture, does nothing; a save that fails shows the warning
// "Could not save the image to the file '%s'!".
void SaveAs(const CPopup& popup);

// Puts the popup picture on the clipboard as a 24-bit device-independent
// bitmap and as PNG, the same pixels: the whole rectangle, the cut-out
// colour of a shaped popup included. Nothing without a valid picture; a
// clipboard that cannot be opened is left alone.
void CopyToClipboard(const CPopup& popup);

}  // namespace tb
