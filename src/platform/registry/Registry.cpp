/*
 * Carries out the registry calls on a store file that is read anew for each call that reaches it,
 * so no key is kept in memory between calls. The process-wide State holds the handle table, the
 * store path and the reporter, guarded by one mutex. A call looks up its handle, checks rights or
 * joins a path, then passes a lambda to WithStore, directly or through OnKey; the lambda works on
 * the parsed Hive and sets changed when the file is to be rewritten. Handles remember a path
 * rather than a key, so each use finds the key again.
 */
#include "platform/registry/Registry.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>

#include "platform/folders/Folders.h"

namespace registry {
namespace {

// Asking for any of these on a read-only key fails at open. READ_CONTROL is left out, so KEY_READ
// passes the test while KEY_WRITE, which holds KEY_SET_VALUE, does not.
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_DAC | WRITE_OWNER;

// What a handle stands for; root marks a root's own key, which may be used while the store holds
// nothing for it.
struct OpenKey {
  std::string path;
  REGSAM access = 0;
  bool root = false;
};

class State {
 public:
  static State& Instance() {
    static State state;
    return state;
  }

  // Returns a copy, so a caller can go on with the path and rights after the mutex is released,
  // even if another thread closes the handle. HKEY_CLASSES_ROOT gets its path under
  // HKEY_LOCAL_MACHINE here, which makes it a view.
  std::optional<OpenKey> Lookup(HKEY key) {
    if (key == HKEY_LOCAL_MACHINE) return OpenKey{"HKEY_LOCAL_MACHINE", KEY_ALL_ACCESS, true};
    if (key == HKEY_CURRENT_USER) return OpenKey{"HKEY_CURRENT_USER", KEY_ALL_ACCESS, true};
    if (key == HKEY_CLASSES_ROOT) return OpenKey{"HKEY_LOCAL_MACHINE\\Software\\Classes", KEY_ALL_ACCESS, true};
    std::lock_guard guard(mutex_);
    const auto it = handles_.find(static_cast<std::uint32_t>(key));
    if (it == handles_.end()) return std::nullopt;
    return it->second;
  }

  HKEY Add(OpenKey open) {
    std::lock_guard guard(mutex_);
    const std::uint32_t id = next_++;
    handles_[id] = std::move(open);
    return HKEY{id};
  }

  bool Remove(HKEY key) {
    std::lock_guard guard(mutex_);
    return handles_.erase(static_cast<std::uint32_t>(key)) == 1;
  }

  StoreFile Store() {
    std::lock_guard guard(mutex_);
    Reporter reporter = reporter_;
    if (!reporter) reporter = [](const std::string& message) { std::cerr << "tunebeacon: " << message << '\n'; };
    return StoreFile(ResolvePath(), std::move(reporter));
  }

  // Takes no lock itself: Store and Path call it with the mutex held, and std::mutex cannot be
  // locked twice by one thread.
  std::filesystem::path ResolvePath() const {
    if (!path_.empty()) return path_;
    if (const char* env = std::getenv("TUNEBEACON_REGISTRY"); env != nullptr && *env != '\0') return env;
    return std::filesystem::path(folders::ApplicationData()) / "Tunebeacon" / "registry.ini";
  }

  void SetPath(std::filesystem::path path) {
    std::lock_guard guard(mutex_);
    path_ = std::move(path);
  }
  std::filesystem::path Path() {
    std::lock_guard guard(mutex_);
    return ResolvePath();
  }
  void SetReporter(Reporter reporter) {
    std::lock_guard guard(mutex_);
    reporter_ = std::move(reporter);
  }
  // Numbering starts over too, so a handle from before a reset must not be used after it: its
  // number may by then belong to another key.
  void Reset() {
    std::lock_guard guard(mutex_);
    handles_.clear();
    next_ = 1;
    path_.clear();
    reporter_ = nullptr;
  }

 private:
  std::mutex mutex_;
  std::map<std::uint32_t, OpenKey> handles_;
  // Starts at 1 because 0 is kNoKey; the roots' numbers begin at 0x80000000, far above the first
  // ids.
  std::uint32_t next_ = 1;
  std::filesystem::path path_;
  Reporter reporter_;
};

LSTATUS FromStatus(StoreFile::Status status) {
  switch (status) {
    case StoreFile::Status::kOk:
      return ERROR_SUCCESS;
    case StoreFile::Status::kCannotRead:
      return ERROR_CANTREAD;
    case StoreFile::Status::kCannotWrite:
      return ERROR_CANTWRITE;
  }
  return ERROR_CANTREAD;
}

// Runs body on the store; body's own result is the call's unless the store
// could not be read or written.
LSTATUS WithStore(const std::function<LSTATUS(Hive&, bool& changed)>& body) {
  LSTATUS result = ERROR_SUCCESS;
  const auto status = State::Instance().Store().Access([&](Hive& hive) {
    bool changed = false;
    result = body(hive, changed);
    // A body that fails after altering the hive leaves the file as it was, since the altered copy
    // is dropped. Bodies run while Access holds the store's lock, so they work on the hive they
    // are given and must not call the registry functions, which would ask for that lock again.
    return changed && result == ERROR_SUCCESS;
  });
  return status == StoreFile::Status::kOk ? result : FromStatus(status);
}

// Checks and joins a subkey path onto base; an empty subKey is base itself.
LSTATUS JoinPath(const std::string& base, std::string_view subKey, std::string* full) {
  // One trailing separator is dropped: "A\B\" becomes "A\B", while "A\B\\" keeps one and fails
  // below on its empty last part.
  if (!subKey.empty() && subKey.back() == '\\') subKey.remove_suffix(1);
  *full = base;
  if (subKey.empty()) return ERROR_SUCCESS;
  size_t start = 0;
  while (true) {
    const size_t end = subKey.find('\\', start);
    const auto part = subKey.substr(start, end == std::string_view::npos ? end : end - start);
    if (part.empty()) return ERROR_BAD_PATHNAME;
    for (char c : part) {
      // The cast keeps UTF-8 bytes, negative where char is signed, from counting as control
      // characters.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return ERROR_INVALID_PARAMETER;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  *full += '\\';
  *full += subKey;
  // A key the store could not hold again is refused here rather than saved
  // and then set aside as damage at the next read.
  return Hive::WithinBounds(*full) ? ERROR_SUCCESS : ERROR_BAD_PATHNAME;
}

// The key an open handle names: null for a root that holds nothing yet,
// ERROR_KEY_DELETED for a key deleted since it was opened.
LSTATUS KeyOf(Hive& hive, const OpenKey& open, StoredKey** key) {
  *key = Hive::IsRoot(open.path) ? nullptr : hive.Find(open.path);
  if (*key == nullptr && !open.root) return ERROR_KEY_DELETED;
  return ERROR_SUCCESS;
}

// Shared by RegCreateKeyEx and RegOpenKeyEx, which differ in create. The handle is added once the
// store has been read, checked and, for a new key, saved, so a failed call leaves *result as
// kNoKey and the handle table unchanged.
LSTATUS OpenOrCreate(HKEY key, std::string_view subKey, REGSAM access, HKEY* result, DWORD* disposition,
                     bool create) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = kNoKey;
  const auto open = State::Instance().Lookup(key);
  if (!open) return ERROR_INVALID_HANDLE;
  std::string path;
  if (LSTATUS rc = JoinPath(open->path, subKey, &path); rc != ERROR_SUCCESS) return rc;
  bool created = false;
  const LSTATUS rc = WithStore([&](Hive& hive, bool& changed) {
    // The parent's handle may outlive its key; without this check a create would bring the deleted
    // parent back as a missing ancestor.
    if (!open->root && !hive.Exists(open->path)) return ERROR_KEY_DELETED;
    if (!hive.Exists(path)) {
      if (!create && !(open->root && path == open->path)) return ERROR_FILE_NOT_FOUND;
      if (create) {
        if ((open->access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
        if (hive.IsProtected(path)) return ERROR_ACCESS_DENIED;
        path = hive.Create(path).path;
        created = changed = true;
      }
    } else if (const StoredKey* existing = hive.Find(path)) {
      // The handle takes the spelling in the store, so a key saved as "Software" keeps that name
      // when asked for as "SOFTWARE".
      path = existing->path;
    }
    if ((access & kWriteRights) != 0 && hive.IsProtected(path)) return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
  });
  if (rc != ERROR_SUCCESS) return rc;
  // A root's own key (HKEY_CLASSES_ROOT's may not exist yet) reads as empty.
  *result = State::Instance().Add(OpenKey{path, access, open->root && path == open->path});
  if (disposition != nullptr) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

// Runs body on the key behind an open handle after checking the rights.
LSTATUS OnKey(HKEY key, REGSAM needed, bool writes,
              const std::function<LSTATUS(Hive&, const OpenKey&, StoredKey*, bool& changed)>& body) {
  const auto open = State::Instance().Lookup(key);
  if (!open) return ERROR_INVALID_HANDLE;
  if ((open->access & needed) != needed) return ERROR_ACCESS_DENIED;
  return WithStore([&](Hive& hive, bool& changed) {
    StoredKey* stored = nullptr;
    if (LSTATUS rc = KeyOf(hive, *open, &stored); rc != ERROR_SUCCESS) return rc;
    // Asked again here because the key may have been made read-only after the handle was opened
    // with write rights.
    if (writes && hive.IsProtected(open->path)) return ERROR_ACCESS_DENIED;
    return body(hive, *open, stored, changed);
  });
}

std::string LastName(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

}  // namespace

LSTATUS RegCreateKeyEx(HKEY key, std::string_view subKey, REGSAM access, HKEY* result, DWORD* disposition) {
  return OpenOrCreate(key, subKey, access, result, disposition, true);
}

LSTATUS RegOpenKeyEx(HKEY key, std::string_view subKey, REGSAM access, HKEY* result) {
  return OpenOrCreate(key, subKey, access, result, nullptr, false);
}

LSTATUS RegCloseKey(HKEY key) {
  if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER || key == HKEY_CLASSES_ROOT) return ERROR_SUCCESS;
  return State::Instance().Remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegSetValueEx(HKEY key, std::string_view name, DWORD type, const void* data, DWORD size) {
  if (name.size() > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
  StoredValue value{std::string(name), std::string()};
  if (type == REG_SZ) {
    if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
    const std::string_view bytes(static_cast<const char*>(data), data == nullptr ? 0 : size);
    // With "ab\0cd" and size 5 this keeps "ab"; with no zero, find gives npos and all the bytes
    // stay. The length limit then applies to what is kept.
    value.data = std::string(bytes.substr(0, bytes.find('\0')));
    if (std::get<std::string>(value.data).size() > kMaxStringBytes) return ERROR_INVALID_PARAMETER;
  } else if (type == REG_DWORD) {
    if (data == nullptr || size != sizeof(DWORD)) return ERROR_INVALID_PARAMETER;
    DWORD number = 0;
    std::memcpy(&number, data, sizeof number);
    value.data = number;
  } else {
    return ERROR_UNSUPPORTED_TYPE;
  }
  return OnKey(key, KEY_SET_VALUE, true, [&](Hive& hive, const OpenKey& open, StoredKey* stored, bool& changed) {
    if (stored == nullptr) stored = &hive.Create(open.path);
    if (StoredValue* existing = stored->FindValue(name)) {
      // Replacing the data alone keeps the value's place in RegEnumValue's order and its first
      // spelling, even if the type changes.
      existing->data = value.data;
    } else {
      stored->values.push_back(value);
    }
    changed = true;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegQueryValueEx(HKEY key, std::string_view name, DWORD* type, void* data, DWORD* size) {
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  return OnKey(key, KEY_QUERY_VALUE, false, [&](Hive&, const OpenKey&, StoredKey* stored, bool&) {
    const StoredValue* value = stored == nullptr ? nullptr : stored->FindValue(name);
    if (value == nullptr) return ERROR_FILE_NOT_FOUND;
    std::string bytes;
    if (const auto* s = std::get_if<std::string>(&value->data)) {
      // The type is given before the size is checked; RegQueryDword relies on it when a string
      // does not fit in its four bytes.
      if (type != nullptr) *type = REG_SZ;
      bytes = *s;
      bytes += '\0';
    } else {
      if (type != nullptr) *type = REG_DWORD;
      const DWORD number = std::get<DWORD>(value->data);
      bytes.assign(reinterpret_cast<const char*>(&number), sizeof number);
    }
    const auto needed = static_cast<DWORD>(bytes.size());
    if (data != nullptr) {
      if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
      }
      std::memcpy(data, bytes.data(), bytes.size());
    }
    if (size != nullptr) *size = needed;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegDeleteValue(HKEY key, std::string_view name) {
  return OnKey(key, KEY_SET_VALUE, true, [&](Hive&, const OpenKey&, StoredKey* stored, bool& changed) {
    if (stored == nullptr) return ERROR_FILE_NOT_FOUND;
    const StoredValue* value = stored->FindValue(name);
    if (value == nullptr) return ERROR_FILE_NOT_FOUND;
    // Subtracting the start of the array turns the pointer into an index for erase. Later values
    // move down by one.
    stored->values.erase(stored->values.begin() + (value - stored->values.data()));
    changed = true;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegDeleteKey(HKEY key, std::string_view subKey) {
  if (subKey.empty()) return ERROR_BAD_PATHNAME;
  const auto open = State::Instance().Lookup(key);
  if (!open) return ERROR_INVALID_HANDLE;
  std::string path;
  if (LSTATUS rc = JoinPath(open->path, subKey, &path); rc != ERROR_SUCCESS) return rc;
  return WithStore([&](Hive& hive, bool& changed) {
    if (hive.Find(path) == nullptr) return ERROR_FILE_NOT_FOUND;
    if (hive.IsProtected(path) || !hive.Children(path).empty()) return ERROR_ACCESS_DENIED;
    // Handles open on the key stay in the table; using them gives ERROR_KEY_DELETED until a key is
    // created at the same path again, and they still have to be closed.
    hive.EraseTree(path);
    changed = true;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegDeleteTree(HKEY key, std::string_view subKey) {
  const auto open = State::Instance().Lookup(key);
  if (!open) return ERROR_INVALID_HANDLE;
  std::string path;
  if (LSTATUS rc = JoinPath(open->path, subKey, &path); rc != ERROR_SUCCESS) return rc;
  const bool belowOnly = path == open->path;
  return WithStore([&](Hive& hive, bool& changed) {
    if (!hive.Exists(path)) return belowOnly && open->root ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    if (hive.IsProtected(path)) return ERROR_ACCESS_DENIED;
    for (const auto& p : hive.Tree(path)) {
      // The whole tree is looked over before the first erase, so one read-only key deep down stops
      // the call with nothing removed.
      if (hive.Find(p)->readOnly) return ERROR_ACCESS_DENIED;
    }
    if (belowOnly) {
      for (const auto& child : hive.Children(path)) hive.EraseTree(child);
    } else {
      hive.EraseTree(path);
    }
    changed = true;
    return ERROR_SUCCESS;
  });
}

// The children are listed afresh at each call, so deleting one shifts the indexes of those after
// it: to delete while enumerating, ask for index 0 until ERROR_NO_MORE_ITEMS, or collect the names
// first.
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, std::string* name) {
  if (name == nullptr) return ERROR_INVALID_PARAMETER;
  return OnKey(key, KEY_ENUMERATE_SUB_KEYS, false, [&](Hive& hive, const OpenKey& open, StoredKey*, bool&) {
    const auto children = hive.Children(open.path);
    if (index >= children.size()) return ERROR_NO_MORE_ITEMS;
    *name = LastName(children[index]);
    return ERROR_SUCCESS;
  });
}

LSTATUS RegEnumValue(HKEY key, DWORD index, std::string* name, DWORD* type) {
  if (name == nullptr) return ERROR_INVALID_PARAMETER;
  return OnKey(key, KEY_QUERY_VALUE, false, [&](Hive&, const OpenKey&, StoredKey* stored, bool&) {
    if (stored == nullptr || index >= stored->values.size()) return ERROR_NO_MORE_ITEMS;
    const StoredValue& value = stored->values[index];
    *name = value.name;
    if (type != nullptr) *type = std::holds_alternative<std::string>(value.data) ? REG_SZ : REG_DWORD;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegSetStrings(HKEY key, std::span<const StringValue> values) {
  for (const StringValue& value : values) {
    if (value.name.size() > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
    if (value.text.substr(0, value.text.find('\0')).size() > kMaxStringBytes) return ERROR_INVALID_PARAMETER;
  }
  return OnKey(key, KEY_SET_VALUE, true, [&](Hive& hive, const OpenKey& open, StoredKey* stored, bool& changed) {
    if (stored == nullptr) stored = &hive.Create(open.path);
    for (const StringValue& value : values) {
      std::string text(value.text.substr(0, value.text.find('\0')));
      // A name given twice ends up once, with the later text, because the second pass finds the
      // value the first one added.
      if (StoredValue* existing = stored->FindValue(value.name)) {
        existing->data = std::move(text);
      } else {
        stored->values.push_back({std::string(value.name), std::move(text)});
      }
    }
    changed = !values.empty();
    return ERROR_SUCCESS;
  });
}

LSTATUS RegDeleteValues(HKEY key, std::span<const std::string_view> names) {
  return OnKey(key, KEY_SET_VALUE, true, [&](Hive&, const OpenKey&, StoredKey* stored, bool& changed) {
    if (stored == nullptr) return ERROR_FILE_NOT_FOUND;
    for (const std::string_view name : names) {
      if (const StoredValue* value = stored->FindValue(name)) {
        stored->values.erase(stored->values.begin() + (value - stored->values.data()));
        changed = true;
      }
    }
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LSTATUS RegSetString(HKEY key, std::string_view name, std::string_view value) {
  // The text is copied to make room for the zero that size must count; "abc" is passed as 4 bytes.
  // A zero inside value ends the stored text there.
  const std::string withZero = std::string(value) + '\0';
  return RegSetValueEx(key, name, REG_SZ, withZero.data(), static_cast<DWORD>(withZero.size()));
}

LSTATUS RegSetDword(HKEY key, std::string_view name, DWORD value) {
  return RegSetValueEx(key, name, REG_DWORD, &value, sizeof value);
}

// Asks twice, first for type and size, then for the data. Each call reads the store by itself, so
// another process may change the value in between: the type is checked again, and a value that has
// grown comes back as ERROR_MORE_DATA. *value is written on success only.
LSTATUS RegQueryString(HKEY key, std::string_view name, std::string* value) {
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (LSTATUS rc = RegQueryValueEx(key, name, &type, nullptr, &size); rc != ERROR_SUCCESS) return rc;
  if (type != REG_SZ) return ERROR_UNSUPPORTED_TYPE;
  std::string buffer(size, '\0');
  if (LSTATUS rc = RegQueryValueEx(key, name, &type, buffer.data(), &size); rc != ERROR_SUCCESS) return rc;
  if (type != REG_SZ) return ERROR_UNSUPPORTED_TYPE;
  buffer.resize(size == 0 ? 0 : size - 1);
  *value = std::move(buffer);
  return ERROR_SUCCESS;
}

LSTATUS RegQueryDword(HKEY key, std::string_view name, DWORD* value) {
  DWORD type = REG_NONE;
  DWORD size = sizeof(DWORD);
  DWORD number = 0;
  // ERROR_MORE_DATA is let through because it means a longer string: "abcd" needs 5 bytes where 4
  // are offered, so the type test below reports ERROR_UNSUPPORTED_TYPE instead.
  if (LSTATUS rc = RegQueryValueEx(key, name, &type, &number, &size);
      rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA) {
    return rc;
  }
  if (type != REG_DWORD) return ERROR_UNSUPPORTED_TYPE;
  *value = number;
  return ERROR_SUCCESS;
}

LSTATUS RegSetKeyReadOnly(HKEY key, std::string_view subKey, bool readOnly) {
  const auto open = State::Instance().Lookup(key);
  if (!open) return ERROR_INVALID_HANDLE;
  std::string path;
  if (LSTATUS rc = JoinPath(open->path, subKey, &path); rc != ERROR_SUCCESS) return rc;
  if (Hive::IsRoot(path)) return ERROR_ACCESS_DENIED;
  return WithStore([&](Hive& hive, bool& changed) {
    // IsProtected is not asked here: it would refuse the very call that makes a read-only key
    // writable again.
    hive.Create(path).readOnly = readOnly;
    changed = true;
    return ERROR_SUCCESS;
  });
}

void SetStorePath(std::filesystem::path path) { State::Instance().SetPath(std::move(path)); }

std::filesystem::path StorePath() { return State::Instance().Path(); }

void SetReporter(Reporter reporter) { State::Instance().SetReporter(std::move(reporter)); }

void Reset() { State::Instance().Reset(); }

}  // namespace registry
