#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

// Points the registry at a fresh store in a folder of its own for as long as
// it lives, both in-process and through $TUNEBEACON_REGISTRY (so a library
// loaded with dlopen uses the same store), and collects what the registry
// reports. Everything is put back when it goes away.
namespace testsupport {

class ScopedRegistry {
 public:
  ScopedRegistry();
  ~ScopedRegistry();
  ScopedRegistry(const ScopedRegistry&) = delete;
  ScopedRegistry& operator=(const ScopedRegistry&) = delete;

  const std::filesystem::path& StoreFile() const { return store_; }
  const TempDir& Folder() const { return dir_; }
  const std::vector<std::string>& Reports() const { return *reports_; }

 private:
  TempDir dir_;
  std::filesystem::path store_;
  std::optional<std::string> previousEnv_;
  std::shared_ptr<std::vector<std::string>> reports_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace testsupport
