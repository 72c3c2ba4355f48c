/*
 * Converts automation strings to and from UTF-8; null comes out as empty.
 */
#include "platform/com/Bstr.h"

#include "platform/text/Utf.h"

namespace com {

Bstr Bstr::FromUtf8(std::string_view utf8) { return Bstr(text::Utf8ToUtf16(utf8)); }

std::string Bstr::ToUtf8() const { return text::Utf16ToUtf8(View()); }

}  // namespace com
