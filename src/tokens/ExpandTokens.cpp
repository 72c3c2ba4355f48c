#include "tokens/ExpandTokens.h"

#include "platform/text/AsciiCase.h"
#include "tokens/CheckFieldName.h"
#include "tokens/Escapes.h"
#include "tokens/FieldTokens.h"
#include "tokens/TokenReplace.h"
#include "tokens/TokenTables.h"

namespace tb {

namespace {

// The value of a field token's name: the field of the track its prefix
// selects, or of the current track.
std::string FieldValue(const CMJTracks& tracks, std::string_view name) {
  for (const FieldPrefix& prefix : FieldPrefixes()) {
    if (!text::StartsWithNoCase(name, prefix.prefix)) continue;
    const HostFile& file = tracks.Track(prefix.selector);
    if (file.IsNull()) return "n/a";
    return file.Field(CheckFieldName(name.substr(prefix.prefix.size())));
  }
  return tracks.Current().Field(CheckFieldName(name));
}

// Replaces token with the value that read gives. The value is read (and
// its host calls made) only when the text holds the token at this step;
// otherwise the replacement would change nothing, so the result is the same.
template <class Read>
void ReplaceNamed(std::string& output, std::string_view token, Read read) {
  if (ContainsNoCase(output, token)) ReplaceNoCase(output, token, read());
}

}  // namespace

void ExpandTokens(const CMJTracks& tracks, std::string_view templ, const ApplicationTokens& applicationTokens,
                  std::string& output, const HostPlayback& playback) {
  if (tracks.Current().IsNull()) return;
  output = DecodeEscapes(templ);
  for (const TrackToken& token : FixedTrackTokens()) {
    ReplaceNamed(output, token.token, [&] { return token.value(tracks); });
  }
  for (const TokenText& token : ColourTokens()) ReplaceNoCase(output, token.token, token.replacement);
  for (const TrackToken& token : PlaylistTokens()) {
    ReplaceNamed(output, token.token, [&] { return token.value(tracks); });
  }
  if (!playback.IsNull()) {
    for (const PlaybackToken& token : PlaybackTokens()) {
      ReplaceNamed(output, token.token, [&] { return token.value(playback, tracks); });
    }
  }
  ReplaceFieldTokens(output, [&tracks](std::string_view name) { return FieldValue(tracks, name); });
  for (const auto& [token, value] : applicationTokens) ReplaceNoCase(output, token, value);
}

}  // namespace tb
