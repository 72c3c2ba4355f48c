#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/text/AsciiCase.h"

// The registry's contents in memory, and their text form in the store file.
// Keys are named by their full path from the root
// ("HKEY_LOCAL_MACHINE\Software\Classes"); names of keys and values are kept with the case they
// were created with and compared ignoring ASCII case. Every key's ancestors
// exist as keys of their own (the roots are implicit). Values keep the order
// in which they were first set.
//
// The text form:
//
//   TUNEBEACON-REGISTRY 1
//   [HKEY_LOCAL_MACHINE\Software\Example]
//   "Name"="text with \" and \\ escaped"
//   "Count"=dword:0000002a
//   @="the key's default value"
//   [HKEY_LOCAL_MACHINE\Software\Locked] read-only
//
// Blank lines, lines starting with ';' and a leading UTF-8 byte-order mark
// are ignored; CRLF line ends read as LF. Inside quotes, '\\',
// '\"' and "\xHH" (for control characters) are the only escapes. A key
// header without its ancestors is accepted (they are added). Anything else
// makes the text corrupt, and so do a line longer than kMaxLineLength and a
// key deeper than kMaxKeyDepth or with a path longer than kMaxKeyPathLength:
// a store that size is damage, not data, and reading it on would take the
// memory and time of a store many times its size (every key holds its full
// path).
namespace registry {

// The first line of every store.
inline constexpr std::string_view kStoreSignature = "TUNEBEACON-REGISTRY 1";

// Levels of keys below a root, as the system's registry allows.
inline constexpr size_t kMaxKeyDepth = 512;
// Bytes of a key's full path.
inline constexpr size_t kMaxKeyPathLength = 16384;
// Bytes of a value's name and of a REG_SZ value's text; with escaping and
// quotes a value line stays within kMaxLineLength.
inline constexpr size_t kMaxValueNameLength = 16383;
inline constexpr size_t kMaxStringBytes = 196608;
// Bytes of one line of the text form.
inline constexpr size_t kMaxLineLength = 1024 * 1024;

using DWORD = std::uint32_t;

struct StoredValue {
  std::string name;
  // REG_SZ text (without a terminating zero) or a REG_DWORD number.
  std::variant<std::string, DWORD> data;

  friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

struct StoredKey {
  std::string path;
  // A read-only key can be neither changed nor deleted, and no key can be
  // created, changed or deleted below it: the store's stand-in for a key the
  // user has no write permission on.
  bool readOnly = false;
  std::vector<StoredValue> values;

  StoredValue* FindValue(std::string_view name);
  const StoredValue* FindValue(std::string_view name) const;

  friend bool operator==(const StoredKey&, const StoredKey&) = default;
};

class Hive {
 public:
  // The two roots that hold keys; HKEY_CLASSES_ROOT is a view of
  // HKEY_LOCAL_MACHINE\Software\Classes.
  static bool IsRoot(std::string_view path);

  StoredKey* Find(std::string_view path);
  const StoredKey* Find(std::string_view path) const;
  bool Exists(std::string_view path) const { return IsRoot(path) || Find(path) != nullptr; }

  // Adds the key and its missing ancestors (path must be below a root), in
  // one pass from the root down.
  StoredKey& Create(std::string_view path);

  // Whether a key path is within kMaxKeyDepth and kMaxKeyPathLength.
  static bool WithinBounds(std::string_view path);

  // Removes the key and every key below it.
  void EraseTree(std::string_view path);

  // Whether path or one of its ancestors is read-only.
  bool IsProtected(std::string_view path) const;

  // Full paths of the keys directly below path, in name order.
  std::vector<std::string> Children(std::string_view path) const;
  // Full paths of path and every key below it.
  std::vector<std::string> Tree(std::string_view path) const;

  std::string Serialize() const;

  struct ParseError {
    int line = 0;
    std::string reason;
  };
  // Reads the text form; an empty text is an empty hive.
  static std::variant<Hive, ParseError> Parse(std::string_view text);

  friend bool operator==(const Hive&, const Hive&) = default;

 private:
  std::map<std::string, StoredKey, text::LessNoCase> keys_;
};

}  // namespace registry
