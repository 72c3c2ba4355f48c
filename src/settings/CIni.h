#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "settings/Colour.h"

namespace tb {

class ProfileData;

// One INI file with typed reads. Every read consults the file as it is at that
// moment (through ProfileCache, which re-reads a file that changed), so an edit
// between two reads yields the new value. A missing file, section or key gives
// the caller's default; no read reports an error.
//
// A present key with an empty value reads as an empty string; GetInt,
// GetFloat, GetBool and GetColour treat it like a missing key and return the
// default.
class CIni {
 public:
  CIni() = default;
  explicit CIni(std::string path);
  virtual ~CIni();
  CIni(const CIni&) = default;
  CIni& operator=(const CIni&) = default;

  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

  std::string GetString(std::string_view section, std::string_view key, std::string_view def) const;
  void GetString(std::string_view section, std::string_view key, std::string& out, std::string_view def) const;
  int32_t GetInt(std::string_view section, std::string_view key, int32_t def) const;
  float GetFloat(std::string_view section, std::string_view key, float def) const;
  bool GetBool(std::string_view section, std::string_view key, bool def) const;
  Colour GetColour(std::string_view section, std::string_view key, Colour def) const;

  // GetString, then: a value starting with '.' is put directly after base (no
  // separator added; base is a folder ending in '/'), backslashes become '/',
  // and a path that does not exist is matched against the file system without
  // regard to case, so that skins written for case-insensitive systems load.
  std::string GetPath(std::string_view section, std::string_view key, std::string_view def,
                      std::string_view base) const;

  // Whether the file has the section (for readers that test before they read).
  bool HasSection(std::string_view section) const;

  // While a Snapshot is alive, every read of this object sees the file as it
  // was when the snapshot was taken, without asking the file system again.
  // Loading a skin reads hundreds of keys and wants one consistent version.
  class Snapshot {
   public:
    explicit Snapshot(const CIni& ini);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

   private:
    const CIni& ini_;
    std::shared_ptr<const ProfileData> previous_;
  };

 private:
  std::shared_ptr<const ProfileData> Data() const;
  // A present, non-empty value through parse; otherwise def.
  template <typename T>
  T ReadTyped(std::string_view section, std::string_view key, T def, T (*parse)(std::string_view)) const;
  // The value, or nullptr when missing; keeps the file's data alive in holder.
  const std::string* Find(std::string_view section, std::string_view key,
                          std::shared_ptr<const ProfileData>& holder) const;

  std::string path_;
  mutable std::shared_ptr<const ProfileData> pinned_;
};

}  // namespace tb
