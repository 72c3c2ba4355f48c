/*
 * Gets a save path from the backend and filters the answer.
 */
#include "platform/desktop/FileDialog.h"

#include "platform/desktop/Backend.h"
#include "platform/desktop/Desktop.h"

namespace desktop {

// Strictly less leaves room for the zero: size 260 takes at most 259 bytes.
bool FitsBuffer(const std::string& path, std::size_t bufferSize) { return path.size() < bufferSize; }

std::optional<std::string> GetSaveFileName(const SaveDialogRequest& request) {
  std::optional<std::string> path = Desktop::Instance().CurrentBackend().ShowSaveDialog(request);
  if (path && (path->empty() || !FitsBuffer(*path, request.bufferSize))) return std::nullopt;
  return path;
}

}  // namespace desktop
