/*
 * Checks the event log's two line formats, its JSON string escaping and its flushing. The
 * formatting tests call static functions and need no stream; the last one writes through a real
 * pipe to see what has left the buffer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "EventLog.h"

namespace {

using tbhost::EventLog;

TEST(EventLog, AJsonLineIsOneObjectWithTheTimeAndKindFirst) {
  const std::string line =
      EventLog::JsonLine(1500, "track", {{"index", std::int64_t{3}}, {"name", "Étude"}, {"artist", ""}});
  // Compared as text because a parsed object sorts its keys and would hide their order.
  EXPECT_EQ(line, "{\"t\":1500,\"event\":\"track\",\"index\":3,\"name\":\"Étude\",\"artist\":\"\"}");
  const auto parsed = nlohmann::json::parse(line);
  EXPECT_EQ(parsed["t"], 1500);
  EXPECT_EQ(parsed["name"], "Étude");
}

TEST(EventLog, TextsThatNeedEscapesStayValidJson) {
  struct Case {
    std::string text;
    std::string decoded;
  };
  const Case cases[] = {
      {"say \"hi\"", "say \"hi\""},
      {"C:\\music\\a.mp3", "C:\\music\\a.mp3"},
      {"two\nlines\tand\rmore", "two\nlines\tand\rmore"},
      {std::string("nul\0bell\a", 9), std::string("nul\0bell\a", 9)},
      {"\x7F", "\x7F"},
      {"\xF0\x9F\x8E\xB5 note", "\xF0\x9F\x8E\xB5 note"},
      // Malformed UTF-8 from a library file becomes U+FFFD.
      {"bad \xC3 byte \xFF", "bad \xEF\xBF\xBD byte \xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    const std::string json = tbhost::JsonString(c.text);
    nlohmann::json parsed;
    ASSERT_NO_THROW(parsed = nlohmann::json::parse(json)) << json;
    EXPECT_EQ(parsed.get<std::string>(), c.decoded) << json;
    // A raw control character, above all a newline, would break the one event per line format. The
    // cast keeps UTF-8 bytes from 0x80 up from comparing as negative.
    for (const char ch : json) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << json;
  }
}

TEST(EventLog, AReadableLineShowsSecondsTheKindAndTheFields) {
  // Milliseconds become seconds with three decimals, right-aligned in 13 columns: 61234 gives
  // 61.234. Integers stay unquoted.
  EXPECT_EQ(EventLog::ReadableLine(61234, "popup", {{"state", "Shown"}, {"x", std::int64_t{-5}}}),
            "       61.234 s  popup    state=\"Shown\" x=-5");
  // A long kind is not cut, and without fields no padding follows it.
  EXPECT_EQ(EventLog::ReadableLine(7, "a-long-kind", {}), "        0.007 s  a-long-kind");
}

TEST(EventLog, EachEventIsOnItsLineAtOnce) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::FILE* out = fdopen(fds[1], "w");
  ASSERT_NE(out, nullptr);
  EventLog log(out, EventLog::Form::JsonLines);
  log.Write(0, "sound", {{"file", "ding.wav"}});
  // Nothing closes or flushes the stream here: the line must be in the pipe
  // already.
  char buffer[128] = {};
  // The write end is still open, so a line left in the stream's buffer would make this read block.
  const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0),
            "{\"t\":0,\"event\":\"sound\",\"file\":\"ding.wav\"}\n");
  // Also closes fds[1], which the stream took over.
  std::fclose(out);
  close(fds[0]);
}

}  // namespace
