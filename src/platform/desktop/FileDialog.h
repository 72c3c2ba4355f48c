#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/desktop/Types.h"

// The save dialog: the user picks the name of a file to write. The request
// says everything the dialog shows and how it behaves; the answer is the
// chosen full path, or nothing when the user cancels. While the dialog is
// open the thread's messages and timers are still delivered, as in a modal
// dialog's loop.
namespace desktop {

// Request flags, with the values the plug-in's callers were written against.
constexpr UINT OFN_OVERWRITEPROMPT = 0x00000002;
constexpr UINT OFN_HIDEREADONLY = 0x00000004;
constexpr UINT OFN_CREATEPROMPT = 0x00002000;
constexpr UINT OFN_EXPLORER = 0x00080000;
constexpr UINT OFN_LONGNAMES = 0x00200000;
constexpr UINT OFN_ENABLESIZING = 0x00800000;

struct SaveDialogRequest {
  std::string title;
  // Pairs of a label and its patterns, each part ended by "|", the list by
  // a second "|": "PNG files (*.png)|*.png|All Files (*.*)|*.*||".
  std::string filter;
  std::string initialName;
  // The longest path the caller takes, its terminating zero included.
  std::size_t bufferSize = 260;
  HWND owner = kNoWindow;
  UINT flags = 0;
  // Added to a name typed without one; empty: none is added.
  std::string defaultExtension;
};

// Runs the dialog on the desktop in use. A chosen path that does not fit
// the request's buffer is refused like a cancel.
std::optional<std::string> GetSaveFileName(const SaveDialogRequest& request);

// Whether the path fits a buffer of the size, its terminating zero included.
bool FitsBuffer(const std::string& path, std::size_t bufferSize);

}  // namespace desktop
