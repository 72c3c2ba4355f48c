#pragma once

#include <utility>

#include "platform/registry/Registry.h"

// An open registry key that closes itself: the handle is closed on every
// path out of the scope that opened it.
//
//   registry::Key key;
//   if (registry::RegCreateKeyEx(registry::HKEY_CURRENT_USER, name, registry::KEY_WRITE, key.Put()) == 0) ...
namespace registry {

class Key {
 public:
  Key() = default;
  // Adopts an open handle.
  explicit Key(HKEY key) : key_(key) {}
  ~Key() { Close(); }
  Key(Key&& other) noexcept : key_(std::exchange(other.key_, kNoKey)) {}
  Key& operator=(Key&& other) noexcept {
    if (this != &other) {
      Close();
      key_ = std::exchange(other.key_, kNoKey);
    }
    return *this;
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  HKEY Get() const { return key_; }
  explicit operator bool() const { return key_ != kNoKey; }

  // Closes what is held and returns the slot for an open call to fill.
  HKEY* Put() {
    Close();
    return &key_;
  }

  void Close() {
    if (key_ != kNoKey) RegCloseKey(std::exchange(key_, kNoKey));
  }

 private:
  HKEY key_ = kNoKey;
};

}  // namespace registry
