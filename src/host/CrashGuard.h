#pragma once

#include <string>
#include <utility>

#include "report/Report.h"

// The crash guard around each host getter: any failure raised inside is
// shown to the user in a modal message box without owner, titled "Tune
// Beacon", with the stop icon, and then passed on unchanged to the caller.
namespace tb {

template <class F>
auto CrashGuarded(const std::string& message, F&& body) -> decltype(body()) {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    ShowStop(message);
    throw;
  }
}

}  // namespace tb
