/*
 * Scans the decoded template for '<' and sorts what follows into field tokens, word tokens and
 * plain text. CheckTemplateTokens finds where a token ends, then hands it to CheckWordToken with
 * its angle brackets or to CheckFieldToken as a bare name. Both return an empty string for a known
 * name, and only other messages are kept. The track, colour, playlist and playback names come from
 * the tables ExpandTokens walks, so a token added there is known here too.
 */
#include "skins/TemplateCheck.h"

#include <algorithm>

#include "skins/NearestName.h"
#include "tokens/ApplicationTokens.h"
#include "tokens/Escapes.h"
#include "tokens/TokenTables.h"

namespace tb {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWordChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_'; }

// Every token name expansion replaces, with its angle brackets.
const std::vector<std::string>& KnownTokens() {
  // Built on the first call and kept for the life of the process, so views into these strings stay
  // valid.
  static const std::vector<std::string> known = [] {
    std::vector<std::string> names;
    for (const TrackToken& token : FixedTrackTokens()) names.emplace_back(token.token);
    for (const TokenText& token : ColourTokens()) names.emplace_back(token.token);
    for (const TrackToken& token : PlaylistTokens()) names.emplace_back(token.token);
    for (const PlaybackToken& token : PlaybackTokens()) names.emplace_back(token.token);
    // Only the names are wanted and they do not depend on the version, so an empty one will do.
    for (const auto& [token, value] : MakeApplicationTokens({})) names.push_back(token);
    return names;
  }();
  return known;
}

std::string CheckWordToken(std::string_view token) {
  const std::vector<std::string>& known = KnownTokens();
  if (std::any_of(known.begin(), known.end(),
                  [token](const std::string& name) { return text::EqualsNoCase(name, token); })) {
    return {};
  }
  const std::vector<std::string_view> candidates(known.begin(), known.end());
  return "unknown token '" + std::string(token) + "' (did you mean '" +
         std::string(NearestName(token, candidates)) + "'?)";
}

std::string CheckFieldToken(std::string_view name, const FieldNames& fields) {
  std::string_view field = name;
  for (const FieldPrefix& prefix : FieldPrefixes()) {
    // The name must be longer than the prefix, so removal never leaves it empty: "next.Album" is
    // looked up as "Album", while "next." is looked up whole. At most one prefix is removed.
    if (field.size() > prefix.prefix.size() && text::EqualsNoCase(field.substr(0, prefix.prefix.size()), prefix.prefix)) {
      field.remove_prefix(prefix.prefix.size());
      break;
    }
  }
  if (fields.contains(field)) return {};
  const std::vector<std::string_view> candidates(fields.begin(), fields.end());
  std::string message = "the library's host has no field '" + std::string(field) + "'";
  if (!candidates.empty()) message += " (did you mean '" + std::string(NearestName(field, candidates)) + "'?)";
  return message;
}

}  // namespace

std::vector<std::string> CheckTemplateTokens(std::string_view templ, const FieldNames* fields) {
  // Decoding comes first so that a '<' written as an escape is seen, as it is when the template is
  // expanded.
  const std::string text = DecodeEscapes(templ);
  std::vector<std::string> problems;
  std::size_t pos = 0;
  while ((pos = text.find('<', pos)) != std::string::npos) {
    std::string message;
    // By default the scan moves on by one character, so a '<' that opens no token cannot stall the
    // loop.
    std::size_t end = pos + 1;
    if (text.compare(pos, 2, "<\"") == 0) {
      const std::size_t close = text.find("\">", pos + 2);
      if (close == std::string::npos) break;
      if (fields != nullptr && close > pos + 2) {
        message = CheckFieldToken(std::string_view(text).substr(pos + 2, close - pos - 2), *fields);
      }
      end = close + 2;
    } else if (end < text.size() && IsLetter(text[end])) {
      while (end < text.size() && IsWordChar(text[end])) ++end;
      // Without the '>' the word is plain text, and the scan resumes at the character that stopped
      // it: in "<b<Name>" the second '<' is still examined.
      if (end < text.size() && text[end] == '>') {
        ++end;
        message = CheckWordToken(std::string_view(text).substr(pos, end - pos));
      }
    }
    if (!message.empty()) problems.push_back(std::move(message));
    pos = end;
  }
  return problems;
}

}  // namespace tb
