#include "platform/registry/StoreFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/files/AtomicFile.h"
#include "platform/files/FileLock.h"

namespace registry {
namespace {

namespace fs = std::filesystem;

// A temporary file of an earlier save that was killed before its rename: our
// own name pattern, and a store's content (or none yet). Under the lock no
// save is under way, so every such file is stale.
bool IsStaleTemporary(const fs::directory_entry& entry, const fs::path& store) {
  std::error_code ec;
  if (!files::IsTemporaryFor(entry.path().filename().string(), store.filename().string()) ||
      !entry.is_regular_file(ec)) {
    return false;
  }
  std::ifstream in(entry.path(), std::ios::binary);
  std::string start(kStoreSignature.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  return in.gcount() == 0 || (in.gcount() == static_cast<std::streamsize>(start.size()) && start == kStoreSignature);
}

void RemoveStaleTemporaries(const fs::path& store) {
  std::error_code ec;
  const fs::path folder = store.parent_path().empty() ? fs::path(".") : store.parent_path();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (IsStaleTemporary(entry, store)) fs::remove(entry.path(), ec);
  }
}

}  // namespace

StoreFile::Status StoreFile::Access(const std::function<bool(Hive&)>& change) {
  const auto folder = path_.parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  const files::FileLock lock(path_.string());
  if (!lock.Held()) return Status::kCannotRead;
  RemoveStaleTemporaries(path_);

  Hive hive;
  if (std::filesystem::exists(path_, ec)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return Status::kCannotRead;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return Status::kCannotRead;
    auto parsed = Hive::Parse(content.str());
    if (auto* error = std::get_if<Hive::ParseError>(&parsed)) {
      const auto aside = SetAside();
      if (aside.empty()) return Status::kCannotRead;
      if (reporter_) {
        reporter_("The registry store " + path_.string() + " is damaged (line " + std::to_string(error->line) +
                  ": " + error->reason + "); it was moved to " + aside.string() +
                  " and an empty store takes its place.");
      }
    } else {
      hive = std::move(std::get<Hive>(parsed));
    }
  } else if (ec) {
    return Status::kCannotRead;
  }

  if (!change(hive)) return Status::kOk;
  return Save(hive) ? Status::kOk : Status::kCannotWrite;
}

std::filesystem::path StoreFile::SetAside() const {
  std::error_code ec;
  for (int n = 0; n < 1000; ++n) {
    std::filesystem::path aside = path_.string() + ".corrupt";
    if (n > 0) aside += "." + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path_, aside, ec);
    return ec ? std::filesystem::path() : aside;
  }
  return {};
}

bool StoreFile::Save(const Hive& hive) const {
  // The store may hold what the user keeps private; a new one is the user's
  // alone, an existing one keeps the mode it was given.
  return !files::WriteAtomically(path_.string(), hive.Serialize(), 0600);
}

}  // namespace registry
