/*
 * Formats events as JSON or readable lines and writes them to a stream. Write picks the formatter
 * by the log's form, and both formatters share AppendValue, so a value looks the same in either.
 * One mutex covers the failure check, the formatting and the write.
 */
#include "EventLog.h"

#include <cerrno>
#include <cinttypes>

#include "platform/files/AtomicFile.h"
#include "platform/text/Utf.h"

namespace tbhost {
namespace {

// The readable lines keep their fields in one column for the usual kinds.
constexpr size_t kKindWidth = 8;

void AppendValue(std::string& out, const EventField& field) {
  if (const auto* number = std::get_if<std::int64_t>(&field.value)) {
    out += std::to_string(*number);
  } else if (const auto* json = std::get_if<JsonText>(&field.value)) {
    // Goes in unescaped, so the caller must supply complete, valid JSON.
    out += json->json;
  } else {
    out += JsonString(std::get<std::string_view>(field.value));
  }
}

}  // namespace

std::string JsonArray(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (const std::string& text : texts) {
    // More than the bracket means an element came before; even an empty text adds its two quotes.
    if (out.size() > 1) out += ',';
    out += JsonString(text);
  }
  return out + "]";
}

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char32_t cp : text::Utf8ToUtf32(text)) {
    switch (cp) {
      case U'"':
        out += "\\\"";
        break;
      case U'\\':
        out += "\\\\";
        break;
      case U'\n':
        out += "\\n";
        break;
      case U'\r':
        out += "\\r";
        break;
      case U'\t':
        out += "\\t";
        break;
      default:
        if (cp < 0x20 || cp == 0x7F) {
          out += "\\u00";
          out += kHex[cp >> 4];
          out += kHex[cp & 0xF];
        } else {
          text::AppendUtf8(out, cp);
        }
    }
  }
  out += '"';
  return out;
}

std::string EventLog::JsonLine(std::int64_t t, std::string_view kind,
                               std::initializer_list<EventField> fields) {
  std::string line = "{\"t\":" + std::to_string(t) + ",\"event\":" + JsonString(kind);
  for (const EventField& field : fields) {
    line += ',';
    line += JsonString(field.key);
    line += ':';
    AppendValue(line, field);
  }
  line += '}';
  return line;
}

std::string EventLog::ReadableLine(std::int64_t t, std::string_view kind,
                                   std::initializer_list<EventField> fields) {
  char time[32];
  std::snprintf(time, sizeof time, "%9" PRId64 ".%03d s  ", t / 1000, static_cast<int>(t % 1000));
  std::string line = time;
  line += kind;
  // A longer kind is not cut; "messenger", with nine letters, pushes its fields one column right.
  if (kind.size() < kKindWidth) line.append(kKindWidth - kind.size(), ' ');
  for (const EventField& field : fields) {
    line += ' ';
    line += field.key;
    line += '=';
    AppendValue(line, field);
  }
  return line;
}

void EventLog::Write(std::int64_t t, std::string_view kind, std::initializer_list<EventField> fields) {
  const std::lock_guard lock(mutex_);
  if (!failure_.empty()) return;
  const std::string line =
      (form_ == Form::JsonLines ? JsonLine(t, kind, fields) : ReadableLine(t, kind, fields)) + '\n';
  // Cleared so that a value left by an earlier call is not reported as the reason for this
  // failure.
  errno = 0;
  // The flush belongs to the test because fwrite may only fill the buffer, and a full disk then
  // shows up in fflush.
  if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fflush(out_) != 0) {
    failure_ = "events not written: " + files::Describe(name_, files::LastSystemError());
  }
}

}  // namespace tbhost
