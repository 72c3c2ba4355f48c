#pragma once

#include <string>
#include <string_view>

// One problem the skin checker finds in a skin file.
namespace tb {

enum class SkinProblemLevel {
  // The skin loads and draws, but perhaps not as its author meant.
  kWarning,
  // Something the skin names is missing or unreadable, or a value means
  // something else than it says.
  kError,
};

struct SkinProblem {
  // The line of the skin file the problem is about, counted from 1; 0 for
  // the file as a whole.
  int line = 0;
  SkinProblemLevel level = SkinProblemLevel::kError;
  std::string message;
};

// "FILE:LINE: error: message" (or "warning:"), without the line for 0.
std::string FormatSkinProblem(std::string_view file, const SkinProblem& problem);

}  // namespace tb
