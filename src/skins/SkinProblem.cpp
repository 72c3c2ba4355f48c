#include "skins/SkinProblem.h"

namespace tb {

std::string FormatSkinProblem(std::string_view file, const SkinProblem& problem) {
  std::string out(file);
  if (problem.line > 0) out += ":" + std::to_string(problem.line);
  out += problem.level == SkinProblemLevel::kError ? ": error: " : ": warning: ";
  out += problem.message;
  return out;
}

}  // namespace tb
