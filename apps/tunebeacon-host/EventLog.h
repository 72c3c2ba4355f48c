#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The host's record of what happens in a run, one event per line, written
// and flushed as it happens so that a script reading the stream sees each
// event at once. A write that fails (a full disk, a closed stream) is
// remembered and ends the log: nothing more is written, and the run asks
// Failure() to end with it. Every event has a time ("t", virtual milliseconds since the
// start) and a kind ("event"), then fields of its own in a fixed order.
namespace tbhost {

// A value written as JSON already: an array or an object (a menu's items, a
// program's arguments), put into the line as it is in both forms.
struct JsonText {
  std::string_view json;
};

struct EventField {
  std::string_view key;
  std::variant<std::string_view, std::int64_t, JsonText> value;
};

class EventLog {
 public:
  enum class Form {
    // One JSON object per line: {"t":1500,"event":"track","index":0,...}.
    JsonLines,
    // For people: "    1.500 s  track    index=0 file="..." ...", text values
    // quoted as in JSON.
    Readable,
  };

  // Writes to out, which the caller keeps open while the log is in use;
  // name is out's name in messages ("stdout" or the file's path).
  EventLog(std::FILE* out, Form form, std::string name = "stdout")
      : out_(out), form_(form), name_(std::move(name)) {}

  // Writes and flushes one line, unless an earlier write failed. Safe from
  // any thread (uploads report from their own); lines never mix.
  void Write(std::int64_t t, std::string_view kind, std::initializer_list<EventField> fields);

  // The line of one event without its line feed.
  static std::string JsonLine(std::int64_t t, std::string_view kind,
                              std::initializer_list<EventField> fields);
  static std::string ReadableLine(std::int64_t t, std::string_view kind,
                                  std::initializer_list<EventField> fields);

  // "events not written: <name>: <the system's reason>" after the first
  // failed write; empty while every write succeeded.
  const std::string& Failure() const { return failure_; }

 private:
  std::FILE* out_;
  Form form_;
  std::string name_;
  std::mutex mutex_;
  std::string failure_;
};

// text as a JSON string with its quotes. Malformed UTF-8 becomes U+FFFD, so
// the line stays valid JSON whatever a library file holds.
std::string JsonString(std::string_view text);

// The texts as a JSON array of strings, for a JsonText field.
std::string JsonArray(const std::vector<std::string>& texts);

}  // namespace tbhost
