/*
 * Chooses the text for a failed transfer in a fixed order: the program's own wording, then the
 * server's or the client's text, and last a numbered fallback.
 */
#include "publishing/FtpErrorText.h"

#include <array>
#include <utility>

#include "report/Report.h"

namespace tb {
namespace {

constexpr size_t kReplyLength = 256;

constexpr std::array<std::pair<ftp::Error, const char*>, 5> kTexts = {{
    {ftp::Error::Timeout, "Timeout."},
    {ftp::Error::NameNotResolved, "Internet name not resolved."},
    {ftp::Error::IncorrectUserName, "Incorrect username."},
    {ftp::Error::IncorrectPassword, "Incorrect password."},
    {ftp::Error::CannotConnect, "Cannot connect to the specified address/port."},
}};

}  // namespace

std::string FtpErrorText(const ftp::PutResult& result) {
  for (const auto& [error, text] : kTexts) {
    if (result.error == error) return text;
  }
  const bool byServer = result.error == ftp::Error::ExtendedError;
  const std::string& text = byServer ? result.serverReply : result.clientText;
  // The limit counts bytes and applies to the server's reply alone.
  if (!text.empty()) return byServer ? text.substr(0, kReplyLength) : text;
  // The client's own code is shown for a ClientError; any other error shows its enum number.
  const int code = result.error == ftp::Error::ClientError ? result.clientCode : static_cast<int>(result.error);
  return FormatMessage("Could not find error text for error %d", code);
}

}  // namespace tb
