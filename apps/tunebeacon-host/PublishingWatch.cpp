#include "PublishingWatch.h"

#include <sys/stat.h>

#include <fstream>

#include "platform/desktop/Clock.h"
#include "platform/desktop/CopyData.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/ShellHook.h"
#include "platform/desktop/Timer.h"
#include "platform/desktop/Window.h"
#include "platform/registry/Key.h"
#include "platform/registry/Registry.h"
#include "platform/text/Utf.h"

namespace tbhost {
namespace {

constexpr std::string_view kMediaPlayerKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\MediaPlayer\\CurrentMetadata";
constexpr std::uintptr_t kCheckTimerId = 1;

std::int64_t Now() { return static_cast<std::int64_t>(desktop::Now()); }

// Reads the values of the watched key that can be read as strings. A key that cannot be opened
// gives an empty map, so CheckStore then reports the values it knew as deleted.
std::map<std::string, std::string> StoredValues() {
  std::map<std::string, std::string> values;
  registry::Key key;
  // The root is passed as a handle, so the path is cut after its first backslash and starts at
  // "Software".
  if (registry::RegOpenKeyEx(registry::HKEY_CURRENT_USER, kMediaPlayerKey.substr(kMediaPlayerKey.find('\\') + 1),
                             registry::KEY_READ, key.Put()) != registry::ERROR_SUCCESS) {
    return values;
  }
  std::string name;
  for (registry::DWORD i = 0; registry::RegEnumValue(key.Get(), i, &name, nullptr) == registry::ERROR_SUCCESS; ++i) {
    std::string text;
    if (registry::RegQueryString(key.Get(), name, &text) == registry::ERROR_SUCCESS) values[name] = text;
  }
  return values;
}

}  // namespace

// Splits at the two characters backslash and zero, not at a NUL. One leading separator is skipped,
// so \0Music\01\0{0} gives "Music", "1" and "{0}". Empty fields are kept, which holds the later
// ones at their positions: a separator at the end adds an empty field, and an empty text gives a
// single empty one.
std::vector<std::string> MessengerFields(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = text.starts_with("\\0") ? 2 : 0;
  while (start <= text.size()) {
    const size_t end = text.find("\\0", start);
    fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return fields;
}

PublishingWatch::PublishingWatch(EventLog& events, desktop::SimBackend& sim, int messengers, std::string logFile,
                                 bool checkStore)
    : events_(events), sim_(sim), logFile_(std::move(logFile)), checkStore_(checkStore) {
  for (int i = 1; i <= messengers; ++i) {
    desktop::CreateParams params;
    params.className = "MsnMsgrUIManager";
    params.title = "Messenger " + std::to_string(i);
    // The number i is captured by value, so each window reports its own. The data of WM_COPYDATA
    // is valid only while the message is handled, so the bytes are copied before they are passed
    // on. The answer 1 tells the sender that the data was taken; other messages get 0.
    params.proc = [this, i](desktop::HWND, desktop::UINT message, desktop::WPARAM, desktop::LPARAM lParam) {
      if (message != desktop::WM_COPYDATA) return desktop::LRESULT{0};
      const auto* data = reinterpret_cast<const desktop::COPYDATASTRUCT*>(lParam);
      const auto* bytes = static_cast<const std::uint8_t*>(data->lpData);
      OnCopyData(i, {desktop::kNoWindow, desktop::kNoWindow, data->dwData,
                     std::vector<std::uint8_t>(bytes, bytes + data->cbData)});
      return desktop::LRESULT{1};
    };
    messengers_.push_back(desktop::CreateWindowEx(params));
  }
  sim_.OnClipboard([this](const desktop::ClipboardContents& contents) {
    // Contents without text still give an event, with an empty text and the list of formats.
    const auto text = contents.find(desktop::kClipboardText);
    std::vector<std::string> formats;
    for (const auto& [format, data] : contents) formats.push_back(format);
    const std::string formatList = JsonArray(formats);
    events_.Write(Now(), "clipboard",
                  {{"formats", JsonText{formatList}},
                   {"text", text == contents.end() ? std::string_view() : std::string_view(text->second)}});
  });
  sim_.OnSyntheticKey([this](const desktop::KeyEvent& key) {
    events_.Write(Now(), "keys",
                  {{"key", std::int64_t{key.virtualKey}},
                   {"scan", std::int64_t{key.scanCode}},
                   {"state", key.up ? "up" : "down"}});
  });
  sim_.OnProgramStarted([this](const desktop::ProgramStart& start) {
    // The command's first element is the program and the rest are its arguments, so the command
    // must not be empty.
    const std::string arguments =
        JsonArray(std::vector<std::string>(start.command.begin() + 1, start.command.end()));
    events_.Write(Now(), "spawn",
                  {{"program", start.command.front()},
                   {"arguments", JsonText{arguments}},
                   {"shown", start.hidden ? "hidden" : "normal"},
                   {"started", start.started ? "yes" : "no"}});
  });
  sim_.OnShellEvent([this](const desktop::ShellEventRecord& record) { OnShellEvent(record); });
  sim_.StartPrograms(true);
  // Without a log file or a store to poll, neither the window nor the timer is made, and
  // timerWindow_ keeps its initial value for the destructor to test.
  if (logFile_.empty() && !checkStore_) return;
  desktop::CreateParams watcher;
  watcher.className = "TunebeaconHostWatch";
  timerWindow_ = desktop::CreateWindowEx(watcher);
  // The first look comes at once instead of a period later. As values_ is still empty, values
  // already in the store are reported as written.
  Check();
  desktop::SetTimer(timerWindow_, kCheckTimerId, kPublishingCheckMs,
                    [this](desktop::HWND, desktop::UINT, std::uintptr_t, std::uint32_t) { Check(); });
}

PublishingWatch::~PublishingWatch() {
  // The callbacks go first, so none can reach this object while its windows are destroyed or after
  // it is gone.
  sim_.OnClipboard(nullptr);
  sim_.OnSyntheticKey(nullptr);
  sim_.OnProgramStarted(nullptr);
  sim_.OnShellEvent(nullptr);
  sim_.StartPrograms(false);
  for (const desktop::HWND window : messengers_) desktop::DestroyWindow(window);
  if (timerWindow_ != desktop::kNoWindow) desktop::DestroyWindow(timerWindow_);
}

void PublishingWatch::OnCopyData(int index, const desktop::CopyDataRecord& record) {
  std::u16string wide(record.bytes.size() / 2, u'\0');
  for (size_t i = 0; i < wide.size(); ++i) {
    // Two bytes make one UTF-16 unit, low byte first: 0x41 0x00 is "A". An odd last byte is left
    // out of the text but still counts in the event's "bytes".
    wide[i] = static_cast<char16_t>(record.bytes[2 * i] | (record.bytes[2 * i + 1] << 8));
  }
  // Removes one terminating NUL, which would otherwise end up in the last field.
  if (!wide.empty() && wide.back() == u'\0') wide.pop_back();
  const std::vector<std::string> fields = MessengerFields(text::Utf16ToUtf8(wide));
  // A message with too few fields gives empty strings instead of reading past the end.
  const auto field = [&fields](size_t i) { return i < fields.size() ? std::string_view(fields[i]) : std::string_view(); };
  // The first three fields have keys of their own, so the values start at index 3: five fields
  // give two values.
  const std::string values =
      JsonArray(fields.size() > 3 ? std::vector<std::string>(fields.begin() + 3, fields.end()) : std::vector<std::string>());
  events_.Write(Now(), "messenger",
                {{"window", std::int64_t{index}},
                 {"identifier", static_cast<std::int64_t>(record.identifier)},
                 {"bytes", static_cast<std::int64_t>(record.bytes.size())},
                 {"kind", field(0)},
                 {"playing", field(1)},
                 {"display", field(2)},
                 {"values", JsonText{values}}});
}

void PublishingWatch::OnShellEvent(const desktop::ShellEventRecord& record) {
  if (record.code != desktop::HSHELL_APPCOMMAND) return;
  // Must be read before the pending messages are delivered. If the count goes from 2 to 3 during
  // delivery, the command was forwarded; read afterwards, it would be 3 both times.
  const int before = appCommands_;
  // The hooks post to the host's window; what they posted is delivered
  // now, so that the event can say whether the command arrived.
  desktop::PumpPending();
  events_.Write(Now(), "appcommand",
                {{"command", std::int64_t{desktop::GetAppCommandLParam(record.lParam)}},
                 {"forwarded", appCommands_ > before ? "yes" : "no"},
                 {"passed_on", record.passedOn ? "yes" : "no"}});
}

void PublishingWatch::Check() {
  if (checkStore_) CheckStore();
  if (!logFile_.empty()) CheckLog();
}

// What tells a changed file from the one seen before without reading it.
PublishingWatch::FileStamp PublishingWatch::StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  // The inode tells a file replaced by renaming from the old one even when size and time agree.
  // The time is in nanoseconds, so 2 s and 5 ns become 2000000005.
  return {st.st_ino, st.st_size, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

void PublishingWatch::CheckStore() {
  const auto stamp = StampOf(registry::StorePath().string());
  if (stamp == storeStamp_) return;
  // Taken before the values are read, so a write that comes during the reading changes the stamp
  // again and leads to another look.
  storeStamp_ = stamp;
  const std::map<std::string, std::string> now = StoredValues();
  // A changed stamp does not say which value changed, or that this key did, so each value is
  // compared with the last one seen; equal ones write nothing.
  for (const auto& [name, text] : now) {
    const auto old = values_.find(name);
    if (old != values_.end() && old->second == text) continue;
    events_.Write(Now(), "registry", {{"key", kMediaPlayerKey}, {"value", name}, {"change", "written"}, {"text", text}});
  }
  // The second pass goes over the old values, because a deleted one no longer appears in the new
  // map.
  for (const auto& [name, text] : values_) {
    if (now.contains(name)) continue;
    events_.Write(Now(), "registry", {{"key", kMediaPlayerKey}, {"value", name}, {"change", "deleted"}, {"text", ""}});
  }
  values_ = now;
}

void PublishingWatch::CheckLog() {
  const auto stamp = StampOf(logFile_);
  if (stamp == logStamp_) return;
  logStamp_ = stamp;
  // A file that is gone writes no event, but its stamp has been stored, so the file is noticed
  // when it comes back.
  if (stamp.size < 0) return;
  std::ifstream in(logFile_, std::ios::binary);
  std::string first;
  std::getline(in, first);
  // Reading the first line fails only when the file is empty or cannot be read, which counts as 0.
  // A first line that is blank still counts as 1. A newline at the end opens no further line, so
  // "a\nb" and "a\nb\n" both count 2.
  std::int64_t lines = in || !first.empty() ? 1 : 0;
  for (std::string line; std::getline(in, line);) ++lines;
  events_.Write(Now(), "log", {{"file", logFile_}, {"lines", lines}, {"first", first}});
}

}  // namespace tbhost
