/*
 * Hands the popup's picture to a file or to the clipboard. SaveAs shows the dialog that
 * SaveAsRequest describes and leaves the writing to CPopup, while CopyToClipboard encodes the
 * image here, in two formats.
 */
#include "popup/ImageExport.h"

#include <optional>
#include <string>

#include "platform/desktop/Clipboard.h"
#include "platform/imaging/DibCodec.h"
#include "platform/imaging/PngCodec.h"
#include "popup/CPopup.h"
#include "report/Report.h"

namespace tb {

desktop::SaveDialogRequest SaveAsRequest(const CPopup& popup) {
  // This one test picks both the filter and the suggested name, so the two agree.
  const bool png = popup.HasShape();
  desktop::SaveDialogRequest request;
  request.title = "Save As";
  request.filter = png ? "PNG files (*.png)|*.png|All Files (*.*)|*.*||"
                       : "JPEG files (*.jpg;*.jpeg)|*.jpg;*.jpeg|All Files (*.*)|*.*||";
  request.initialName = png ? "Tunebeacon.png" : "Tunebeacon.jpg";
  request.bufferSize = 260;
  request.owner = popup.Hwnd();
  request.flags = desktop::OFN_EXPLORER | desktop::OFN_ENABLESIZING | desktop::OFN_LONGNAMES |
                  desktop::OFN_OVERWRITEPROMPT | desktop::OFN_CREATEPROMPT | desktop::OFN_HIDEREADONLY;
  return request;
}

void SaveAs(const CPopup& popup) {
  const std::optional<std::string> path = desktop::GetSaveFileName(SaveAsRequest(popup));
  // The picture is checked after the dialog closes, so its state at the time of saving counts, not
  // the one when the dialog opened.
  if (!path || !popup.PictureValid()) return;
  if (!popup.SaveImage(*path)) {
    ShowWarning(FormatMessage("Could not save the image to the file '%s'!", path->c_str()));
  }
}

void CopyToClipboard(const CPopup& popup) {
  if (!popup.PictureValid()) return;
  // The plain rectangle: no alpha, no transparent colour.
  imaging::Image image = popup.Picture().Image();
  image.AlphaDelete();
  image.SetTransIndex(-1);
  // Both encodings are finished before the clipboard is opened, so an encoder that throws cannot
  // leave it open.
  const std::vector<std::uint8_t> dib = imaging::EncodeDib(image);
  const std::vector<std::uint8_t> png = imaging::EncodePng(image);
  if (!desktop::OpenClipboard(desktop::kNoWindow)) return;
  // Drops the earlier contents in all formats; otherwise an old text could stay beside the new
  // picture.
  desktop::EmptyClipboard();
  // The string is only a byte container here: built from a pair of iterators, it keeps zero bytes.
  desktop::SetClipboardData(desktop::kClipboardDib, std::string(dib.begin(), dib.end()));
  desktop::SetClipboardData(desktop::kClipboardPng, std::string(png.begin(), png.end()));
  desktop::CloseClipboard();
}

}  // namespace tb
