#pragma once

#include <stdexcept>
#include <string>

// The plug-in's messages to the user: modal message boxes without an owner
// window, titled "Tune Beacon", their text formatted printf-style and cut to
// 1023 characters, as the original fixed-size buffer held.
//
// - A warning (exclamation icon) reports one item that is skipped; the work
//   goes on.
// - A crash guard (stop icon) reports a failure that the caller then passes on.
// - A fatal error (stop icon) abandons the operation in progress: FatalError
//   throws FatalAbort, which the entry point that started the work (Init, the
//   timer procedure, a window message) catches and stops.
namespace tb {

inline constexpr const char* kMessageTitle = "Tune Beacon";
inline constexpr size_t kMessageBufferSize = 1024;

// The exception that carries a fatal error to the entry point.
class FatalAbort : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// printf-style formatting into the message buffer's size.
[[gnu::format(printf, 1, 2)]] std::string FormatMessage(const char* format, ...);

void ShowWarning(const std::string& text);
void ShowStop(const std::string& text);
[[noreturn]] void FatalError(const std::string& text);

}  // namespace tb
