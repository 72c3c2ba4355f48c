#include "settings/PathLookup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/text/AsciiCase.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec)) && !ec;
}

// The entry of folder whose name equals name without regard to case, picking
// the smallest such name so that the choice does not depend on listing order.
bool FindNoCase(const fs::path& folder, const std::string& name, std::string& found) {
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return false;
  bool any = false;
  for (const auto& entry : it) {
    std::string candidate = entry.path().filename().string();
    if (text::EqualsNoCase(candidate, name) && (!any || candidate < found)) {
      found = std::move(candidate);
      any = true;
    }
  }
  return any;
}

}  // namespace

std::string ToForwardSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string ResolvePathNoCase(const std::string& path) {
  if (path.empty() || Exists(path)) return path;

  const fs::path given(path);
  fs::path resolved = given.root_path();
  const fs::path relative = given.relative_path();
  auto part = relative.begin();
  const auto end = relative.end();
  for (; part != end; ++part) {
    const std::string name = part->string();
    if (name.empty() || name == "." || name == ".." || Exists(resolved / name)) {
      resolved /= name;
      continue;
    }
    std::string found;
    if (!FindNoCase(resolved, name, found)) break;
    resolved /= found;
  }
  // A trailing separator comes through as a last, empty component and is kept.
  return part == end ? resolved.string() : path;
}

}  // namespace tb
