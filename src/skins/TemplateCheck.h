#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/AsciiCase.h"

namespace tb {

// The database field names a host keeps, for checking field tokens.
using FieldNames = std::set<std::string, text::LessNoCase>;

// The tokens of a template that expansion leaves as typed, each with a
// suggestion: after the escapes are decoded, every "<Word>" (a letter, then
// letters, digits and dots) that is no track, colour, playlist, playback or
// application token, and, when fields is not null, every field token
// ("<"Name">", "<"previous.Name">", "<"next.Name">") whose name fields lacks.
// One message per token, in the order of the text, such as
// "unknown token '<Nmae>' (did you mean '<Name>'?)".
std::vector<std::string> CheckTemplateTokens(std::string_view templ, const FieldNames* fields);

}  // namespace tb
