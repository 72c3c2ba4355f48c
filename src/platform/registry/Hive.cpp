/*
 * Keeps registry keys in one flat map ordered by full path without regard to case, so the keys
 * below a given one form a contiguous run that Children and Tree find by prefix. Serialize walks
 * the map and writes it as lines of text; Parse rebuilds a hive from such lines through Create and
 * stops at the first line it cannot accept. The quoting helpers form a pair: what AppendQuoted
 * writes, ReadQuoted has to read back unchanged.
 */
#include "platform/registry/Hive.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace registry {
namespace {

// The leading space belongs to the marker; Serialize writes this text after the ']' and Parse
// strips it again.
constexpr std::string_view kReadOnly = " read-only";
constexpr std::array<std::string_view, 2> kRoots = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"};

std::string_view Parent(std::string_view path) {
  const size_t cut = path.rfind('\\');
  return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
}

// The cast keeps bytes of 0x80 and above, negative where char is signed, from counting as control
// characters, so UTF-8 text stays unescaped.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// A line feed becomes \x0A, so a value stays on one line and Parse can split the text at line ends
// before it looks at quotes.
void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (IsControl(c)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += hex;
    } else {
      out += c;
    }
  }
  out += '"';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted string at line[pos], leaving pos after the closing quote.
std::optional<std::string> ReadQuoted(std::string_view line, size_t& pos) {
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  std::string out;
  for (++pos; pos < line.size(); ++pos) {
    const char c = line[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash needs a character after it, and \x needs two hex digits: \x41 gives 4 * 16 + 1 =
    // 65. The loop's own ++pos then passes the last digit.
    if (++pos >= line.size()) return std::nullopt;
    const char e = line[pos];
    if (e == '\\' || e == '"') {
      out += e;
    } else if (e == 'x' && pos + 2 < line.size() && HexDigit(line[pos + 1]) >= 0 && HexDigit(line[pos + 2]) >= 0) {
      out += static_cast<char>(HexDigit(line[pos + 1]) * 16 + HexDigit(line[pos + 2]));
      pos += 2;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Exactly eight digits fill 32 bits, so the shift loses nothing; 0000002a gives 2 * 16 + 10 = 42.
std::optional<DWORD> ReadDword(std::string_view digits) {
  if (digits.size() != 8) return std::nullopt;
  DWORD value = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = (value << 4) | static_cast<DWORD>(d);
  }
  return value;
}

// Wants a root and at least one non-empty part below it: HKEY_CURRENT_USER\A passes, while the
// root alone or a doubled or trailing backslash fails. Control characters are refused because
// Serialize writes paths unescaped, where a line feed would split the header.
bool ValidKeyPath(std::string_view path) {
  const size_t first = path.find('\\');
  if (first == std::string_view::npos || !Hive::IsRoot(path.substr(0, first))) return false;
  size_t start = first + 1;
  while (true) {
    const size_t end = path.find('\\', start);
    const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (part.empty()) return false;
    for (char c : part) {
      if (IsControl(c)) return false;
    }
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace

// The pointer leads into values, so adding a value may invalidate it.
StoredValue* StoredKey::FindValue(std::string_view name) {
  for (auto& v : values) {
    if (text::EqualsNoCase(v.name, name)) return &v;
  }
  return nullptr;
}

const StoredValue* StoredKey::FindValue(std::string_view name) const {
  return const_cast<StoredKey*>(this)->FindValue(name);
}

bool Hive::IsRoot(std::string_view path) {
  for (auto root : kRoots) {
    if (text::EqualsNoCase(root, path)) return true;
  }
  return false;
}

StoredKey* Hive::Find(std::string_view path) {
  const auto it = keys_.find(path);
  return it == keys_.end() ? nullptr : &it->second;
}

const StoredKey* Hive::Find(std::string_view path) const { return const_cast<Hive*>(this)->Find(path); }

// Keys live in map nodes, so the returned reference stays valid while other keys are added; Parse
// relies on this for current. A path without a backslash never enters the loop and leaves no key
// to return.
StoredKey& Hive::Create(std::string_view path) {
  if (StoredKey* existing = Find(path)) return *existing;
  // The new keys' paths keep the case their existing ancestors were created
  // with, the roots' own case included.
  size_t cut = path.find('\\');
  std::string full;
  for (auto root : kRoots) {
    if (text::EqualsNoCase(root, path.substr(0, cut))) full = std::string(root);
  }
  auto key = keys_.end();
  // Each round handles the path up to next. If HKEY_LOCAL_MACHINE\Software exists, creating
  // hkey_local_machine\SOFTWARE\New takes over the existing spelling in the first round and
  // appends \New in the second.
  while (cut != std::string_view::npos) {
    const size_t next = path.find('\\', cut + 1);
    key = keys_.find(path.substr(0, next));
    if (key != keys_.end()) {
      full = key->second.path;
    } else {
      full += path.substr(cut, next == std::string_view::npos ? std::string_view::npos : next - cut);
      key = keys_.try_emplace(full).first;
      key->second.path = full;
    }
    cut = next;
  }
  return key->second;
}

bool Hive::WithinBounds(std::string_view path) {
  return path.size() <= kMaxKeyPathLength &&
         static_cast<size_t>(std::count(path.begin(), path.end(), '\\')) <= kMaxKeyDepth;
}

void Hive::EraseTree(std::string_view path) {
  // Tree returns copies and runs once, before the first erase, so removing keys does not disturb
  // the loop.
  for (const auto& p : Tree(path)) keys_.erase(p);
}

// Keys that do not exist are passed over, so a path still to be created is protected when an
// ancestor is read-only.
bool Hive::IsProtected(std::string_view path) const {
  for (std::string_view p = path; !p.empty(); p = Parent(p)) {
    const StoredKey* key = Find(p);
    if (key != nullptr && key->readOnly) return true;
  }
  return false;
}

std::vector<std::string> Hive::Children(std::string_view path) const {
  std::vector<std::string> out;
  const std::string prefix = std::string(path) + '\\';
  for (auto it = keys_.lower_bound(prefix); it != keys_.end() && text::StartsWithNoCase(it->first, prefix); ++it) {
    if (it->first.find('\\', prefix.size()) == std::string::npos) out.push_back(it->second.path);
  }
  return out;
}

std::vector<std::string> Hive::Tree(std::string_view path) const {
  std::vector<std::string> out;
  // Looked up separately because the run below need not follow it directly: Software Old sorts
  // between Software and Software\A, as a space is less than a backslash.
  if (const StoredKey* key = Find(path)) out.push_back(key->path);
  const std::string prefix = std::string(path) + '\\';
  for (auto it = keys_.lower_bound(prefix); it != keys_.end() && text::StartsWithNoCase(it->first, prefix); ++it) {
    out.push_back(it->second.path);
  }
  return out;
}

std::string Hive::Serialize() const {
  std::string out(kStoreSignature);
  out += '\n';
  for (const auto& [path, key] : keys_) {
    out += '[';
    out += key.path;
    out += ']';
    if (key.readOnly) out += kReadOnly;
    out += '\n';
    for (const auto& value : key.values) {
      if (value.name.empty()) {
        out += '@';
      } else {
        AppendQuoted(out, value.name);
      }
      out += '=';
      if (const auto* s = std::get_if<std::string>(&value.data)) {
        AppendQuoted(out, *s);
      } else {
        char number[24];
        std::snprintf(number, sizeof number, "dword:%08x", std::get<DWORD>(value.data));
        out += number;
      }
      out += '\n';
    }
  }
  return out;
}

std::variant<Hive, Hive::ParseError> Hive::Parse(std::string_view text) {
  Hive hive;
  // A byte-order mark is what an editor may leave; it is no damage.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (text.empty()) return hive;
  StoredKey* current = nullptr;
  int lineNo = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (line.size() > kMaxLineLength) {
      return ParseError{lineNo, "a line is longer than " + std::to_string(kMaxLineLength) + " bytes"};
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lineNo == 1) {
      if (line != kStoreSignature) return ParseError{lineNo, "the first line is not the store's signature"};
      continue;
    }
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      bool readOnly = false;
      // The marker stands outside the brackets, so a key whose name ends in the same words still
      // ends with ']' and is not mistaken for a marked one. The '[' remains after stripping, so
      // back() has a character to look at.
      if (line.ends_with(kReadOnly)) {
        readOnly = true;
        line.remove_suffix(kReadOnly.size());
      }
      if (line.back() != ']') return ParseError{lineNo, "a key header does not end with ']'"};
      const std::string_view path = line.substr(1, line.size() - 2);
      if (!ValidKeyPath(path)) return ParseError{lineNo, "a key header names no valid key"};
      if (!WithinBounds(path)) {
        return ParseError{lineNo, "a key is nested deeper than " + std::to_string(kMaxKeyDepth) +
                                      " levels or its path is longer than " + std::to_string(kMaxKeyPathLength) +
                                      " bytes"};
      }
      // A key added as the ancestor of an earlier header has neither values nor the mark, so its
      // own header may still follow, as when A\B comes before A.
      if (const StoredKey* seen = hive.Find(path); seen != nullptr && (seen->readOnly || !seen->values.empty())) {
        return ParseError{lineNo, "a key appears twice"};
      }
      current = &hive.Create(path);
      current->readOnly = readOnly;
      continue;
    }
    if (current == nullptr) return ParseError{lineNo, "a value comes before any key"};
    size_t pos = 0;
    std::string name;
    if (line.front() == '@') {
      pos = 1;
    } else if (auto quoted = ReadQuoted(line, pos)) {
      if (quoted->empty()) return ParseError{lineNo, "an empty value name is written as @"};
      name = std::move(*quoted);
    } else {
      return ParseError{lineNo, "a value name is not a quoted string"};
    }
    if (pos >= line.size() || line[pos] != '=') return ParseError{lineNo, "a value has no '='"};
    ++pos;
    // Quoted data has to end with the line, so text after the closing quote is refused.
    StoredValue value{name, std::string()};
    if (line.substr(pos).starts_with("dword:")) {
      const auto number = ReadDword(line.substr(pos + 6));
      if (!number) return ParseError{lineNo, "a dword value is not eight hex digits"};
      value.data = *number;
    } else if (auto data = ReadQuoted(line, pos); data && pos == line.size()) {
      value.data = std::move(*data);
    } else {
      return ParseError{lineNo, "a value's data is neither a quoted string nor a dword"};
    }
    // Names are compared ignoring case, so "Name" and "NAME" in one key clash.
    if (current->FindValue(name) != nullptr) return ParseError{lineNo, "a value appears twice in its key"};
    current->values.push_back(std::move(value));
  }
  return hive;
}

}  // namespace registry
