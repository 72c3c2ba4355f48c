/*
 * Answers the properties and methods of one playlist track by reading the model's track list at
 * the object's index on each call. Reads go through Data, which rejects an index the list no
 * longer has, while a rating put is reported and then passed to the model. Lookup by field name
 * runs over a static table of names and getters, which also supplies the list of standard field
 * names. An object holds an index and not a track, so after the list changes it answers for
 * whichever track now has that index.
 */
#include "hostsim/SimFile.h"

#include <array>
#include <cstdio>

#include "platform/com/ComError.h"

namespace hostsim {
namespace {

using com::Variant;

// The getter is a plain function pointer; lambdas without captures convert to it, which lets the
// whole table be constexpr.
struct StandardField {
  std::string_view name;
  std::string (*value)(const Track&);
};

std::string Num(std::int32_t n) { return std::to_string(n); }

// Year, Track Number and Rating give an empty text for 0, while Bitrate and Play Count give "0".
// The size must match the list: a larger one would leave entries with an empty name and a null
// getter.
constexpr std::array<StandardField, 20> kStandardFields = {{
    {"Filename", [](const Track& t) { return t.filename; }},
    {"Artist", [](const Track& t) { return t.artist; }},
    {"Album", [](const Track& t) { return t.album; }},
    {"Name", [](const Track& t) { return t.name; }},
    {"Duration",
     [](const Track& t) { return t.durationText.empty() ? FormatDuration(t.duration) : t.durationText; }},
    {"Genre", [](const Track& t) { return t.genre; }},
    {"Year", [](const Track& t) { return t.year != 0 ? Num(t.year) : std::string(); }},
    {"Bitrate", [](const Track& t) { return Num(t.bitrate); }},
    {"Track Number", [](const Track& t) { return t.number != 0 ? Num(t.number) : std::string(); }},
    {"Custom 1", [](const Track& t) { return t.custom1; }},
    {"Custom 2", [](const Track& t) { return t.custom2; }},
    {"Custom 3", [](const Track& t) { return t.custom3; }},
    {"Play Count", [](const Track& t) { return Num(t.playCounter); }},
    {"Rating", [](const Track& t) { return t.rating != 0 ? Num(t.rating) : std::string(); }},
    {"File Type", [](const Track& t) { return t.type; }},
    {"Lyrics", [](const Track& t) { return t.lyrics; }},
    {"Notes", [](const Track& t) { return t.notes; }},
    {"File Size", [](const Track& t) { return t.fileSize; }},
    {"File Date", [](const Track& t) { return t.fileDate; }},
    {"Last Played", [](const Track& t) { return t.lastPlayed; }},
}};

}  // namespace

std::string FormatDuration(std::int32_t seconds) {
  // A negative length is shown as "0:00"; without this the remainders below could be negative too.
  if (seconds < 0) seconds = 0;
  char text[32];
  if (seconds >= 3600) {
    // The second % 60 takes the whole hours out of the minutes: 3725 gives 1, 62 % 60 = 2 and 5,
    // so "1:02:05".
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  } else {
    // Minutes are not padded here: 65 gives "1:05" and 3599 gives "59:59".
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  }
  return text;
}

const std::vector<std::string>& StandardFieldNames() {
  // Built on the first call, in table order; later calls return a reference to the same vector.
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (const auto& field : kStandardFields) names.emplace_back(field.name);
    return names;
  }();
  return kNames;
}

std::string SimFile::FieldValue(const Track& track, std::string_view name) {
  // An entry found here is returned even when its text is empty, so a track can blank out a
  // standard field.
  if (const auto it = track.fields.find(name); it != track.fields.end()) return it->second;
  for (const auto& field : kStandardFields) {
    // Case is ignored but spaces count: "play count" finds "Play Count", while "PlayCounter"
    // matches nothing in the table.
    if (text::EqualsNoCase(field.name, name)) return field.value(track);
  }
  return {};
}

// The names here are not the ones Field takes: the member is "PlayCounter", the field "Play
// Count".
std::span<const com::DispatchMember<SimFile>> SimFile::Table() {
  static constexpr com::DispatchMember<SimFile> kTable[] = {
      {.id = 1, .name = u"Filename", .get = &SimFile::Filename},
      {.id = 2, .name = u"Artist", .get = &SimFile::Artist},
      {.id = 3, .name = u"Album", .get = &SimFile::Album},
      {.id = 4, .name = u"Name", .get = &SimFile::Name},
      {.id = 6, .name = u"Duration", .get = &SimFile::Duration},
      {.id = 7, .name = u"Genre", .get = &SimFile::Genre},
      {.id = 8, .name = u"Year", .get = &SimFile::Year},
      {.id = 10, .name = u"Bitrate", .get = &SimFile::Bitrate},
      {.id = 11, .name = u"TrackNumber", .get = &SimFile::Number},
      {.id = 13, .name = u"Custom1", .get = &SimFile::Custom1},
      {.id = 14, .name = u"Custom2", .get = &SimFile::Custom2},
      {.id = 15, .name = u"Custom3", .get = &SimFile::Custom3},
      {.id = 16, .name = u"PlayCounter", .get = &SimFile::PlayCounter},
      {.id = 18, .name = u"Rating", .get = &SimFile::GetRating, .put = &SimFile::PutRating},
      {.id = 19, .name = u"FileType", .get = &SimFile::Type},
      {.id = 20, .name = u"Lyrics", .get = &SimFile::Lyrics},
      {.id = 21, .name = u"Notes", .get = &SimFile::Notes},
      {.id = 23, .name = u"ImageFile", .method = &SimFile::Image},
      {.id = 25, .name = u"FileSizeText", .method = &SimFile::FileSize},
      {.id = 26, .name = u"FileDateText", .method = &SimFile::FileDate},
      {.id = 27, .name = u"DurationText", .method = &SimFile::DurationText},
      {.id = 28, .name = u"LastPlayedText", .method = &SimFile::LastPlayed},
      {.id = 32, .name = u"Field", .method = &SimFile::Field},
  };
  return kTable;
}

// The reference points into the model's own track list, so don't keep it across a call that may
// change that list.
const Track& SimFile::Data() const {
  const auto& tracks = Music().tracks;
  if (index_ < 0 || static_cast<size_t>(index_) >= tracks.size()) {
    throw com::ComError(com::E_UNEXPECTED, "the track is no longer in the library");
  }
  return tracks[static_cast<size_t>(index_)];
}

Variant SimFile::Filename() { return Variant::String(Data().filename); }
Variant SimFile::Artist() { return Variant::String(Data().artist); }
Variant SimFile::Album() { return Variant::String(Data().album); }
Variant SimFile::Name() { return Variant::String(Data().name); }
// The number stays in seconds; DurationText gives the formatted text.
Variant SimFile::Duration() { return Variant::I4(Data().duration); }
Variant SimFile::Genre() { return Variant::String(Data().genre); }
Variant SimFile::Year() { return Variant::I4(Data().year); }
Variant SimFile::Bitrate() { return Variant::I4(Data().bitrate); }
Variant SimFile::Number() { return Variant::I4(Data().number); }
Variant SimFile::Custom1() { return Variant::String(Data().custom1); }
Variant SimFile::Custom2() { return Variant::String(Data().custom2); }
Variant SimFile::Custom3() { return Variant::String(Data().custom3); }
Variant SimFile::PlayCounter() { return Variant::I4(Data().playCounter); }
// An unrated track gives the number 0 here, but an empty text when "Rating" is asked for through
// Field.
Variant SimFile::GetRating() { return Variant::I4(Data().rating); }
// The value is converted before anything is reported, so a conversion that throws reaches neither
// the observer nor the model. The observer sees the rating as sent, even one the model then
// refuses: with SimState, 7 is reported first and then throws E_INVALIDARG.
void SimFile::PutRating(const Variant& value) {
  const std::int32_t rating = value.AsI4();
  State().Report({.kind = "rating", .value = rating, .index = index_});
  State().SetRating(index_, rating);
}
Variant SimFile::Type() { return Variant::String(Data().type); }
Variant SimFile::Lyrics() { return Variant::String(Data().lyrics); }
Variant SimFile::Notes() { return Variant::String(Data().notes); }

Variant SimFile::Image(std::span<const Variant> args) {
  com::RequireArgCount(args, 1);
  const Track& track = Data();
  const auto it = track.images.find(args[0].AsI4());
  // A size code without a picture of its own falls back to the track's general image, so an
  // unknown code is not an error.
  return Variant::String(it != track.images.end() ? it->second : track.image);
}

Variant SimFile::FileSize(std::span<const Variant> args) {
  com::RequireArgCount(args, 0);
  return Variant::String(Data().fileSize);
}

Variant SimFile::FileDate(std::span<const Variant> args) {
  com::RequireArgCount(args, 0);
  return Variant::String(Data().fileDate);
}

Variant SimFile::DurationText(std::span<const Variant> args) {
  com::RequireArgCount(args, 0);
  const Track& track = Data();
  // A text given with the track wins over the computed one. The "Duration" entry of
  // kStandardFields follows the same rule, so change both together.
  return Variant::String(track.durationText.empty() ? FormatDuration(track.duration) : track.durationText);
}

Variant SimFile::LastPlayed(std::span<const Variant> args) {
  com::RequireArgCount(args, 0);
  return Variant::String(Data().lastPlayed);
}

Variant SimFile::Field(std::span<const Variant> args) {
  com::RequireArgCount(args, 2);
  // The second argument asks for the formatted value; this host has only that form.
  if (args[1].Type() != com::VT_BOOL) throw com::ComError(com::DISP_E_TYPEMISMATCH, "expected a BOOL");
  // The name is converted to UTF-8 to be compared with the field names. An unknown name gives an
  // empty string, not an error.
  return Variant::String(FieldValue(Data(), args[0].AsBstr().ToUtf8()));
}

}  // namespace hostsim
