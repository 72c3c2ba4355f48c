#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/registry/Hive.h"

// The file that holds the registry between processes. Every access takes an
// exclusive lock (flock on "<store>.lock" beside the store, which survives the
// store's replacement), reads the whole store, and, after a change, writes it
// to a temporary file in the same folder and renames that over the store, so
// readers only ever see a whole store and concurrent writers never lose each
// other's changes. A new store is made readable by its user only; an existing
// one keeps its mode. Temporary files that a killed save left behind
// ("<store>.XXXXXX" holding a store) are removed under the lock.
//
// A store that cannot be parsed is never overwritten: it is renamed to
// "<store>.corrupt" (or ".corrupt.1", ".corrupt.2" ... when that exists), the
// reporter is told what was wrong and where the file went, and the access
// goes on with an empty store.
namespace registry {

using Reporter = std::function<void(const std::string& message)>;

class StoreFile {
 public:
  enum class Status { kOk, kCannotRead, kCannotWrite };

  StoreFile(std::filesystem::path path, Reporter reporter)
      : path_(std::move(path)), reporter_(std::move(reporter)) {}

  // Runs change on the store under the lock and saves the store when change
  // returns true. A missing store reads as empty; its folder is created on
  // the first save.
  Status Access(const std::function<bool(Hive&)>& change);

 private:
  std::filesystem::path SetAside() const;
  bool Save(const Hive& hive) const;

  std::filesystem::path path_;
  Reporter reporter_;
};

}  // namespace registry
