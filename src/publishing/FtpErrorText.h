#pragma once

#include <string>

#include "platform/ftp/FtpTypes.h"

namespace tb {

// The text for a failed transfer's error: the program's own texts for the
// time-out, the unresolved name, the incorrect user name and password and
// the refused connection; the server's last reply (at most 256 characters)
// for a refusal by the server; the client's own text for any other failure;
// "Could not find error text for error %d" only when there is none.
std::string FtpErrorText(const ftp::PutResult& result);

}  // namespace tb
