#pragma once

#include <optional>
#include <string>
#include <string_view>

// An automation string: UTF-16 text that may also be null. A null string and
// an empty one are different values (a host may hand out either), but every
// reader treats null as empty, so callers never need to check.
namespace com {

class Bstr {
 public:
  // The null string.
  Bstr() = default;
  explicit Bstr(std::u16string_view text) : text_(std::u16string(text)) {}

  // Converts UTF-8 (malformed input becomes U+FFFD, see text::Utf8ToUtf16).
  static Bstr FromUtf8(std::string_view utf8);

  bool IsNull() const { return !text_.has_value(); }
  // The text; empty for the null string.
  std::u16string_view View() const { return text_ ? std::u16string_view(*text_) : std::u16string_view(); }
  std::size_t Length() const { return View().size(); }
  // The text as UTF-8; empty for the null string.
  std::string ToUtf8() const;

  friend bool operator==(const Bstr&, const Bstr&) = default;

 private:
  std::optional<std::u16string> text_;
};

}  // namespace com
