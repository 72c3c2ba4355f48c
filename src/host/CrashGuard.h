#pragma once

#include <string>
#include <utility>

// The crash guard around each host getter: any failure raised inside is
// shown to the user in a modal message box without owner, titled "Tune
// Beacon", with the stop icon, and then passed on unchanged to the caller.
namespace tb {

// Shows a modal box without owner, titled "Tune Beacon", with the stop icon:
// the form of crash guard messages and fatal errors. At most 1023 characters
// of text are shown.
void ShowStopMessage(const std::string& text);

template <class F>
auto CrashGuarded(const std::string& message, F&& body) -> decltype(body()) {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    ShowStopMessage(message);
    throw;
  }
}

}  // namespace tb
