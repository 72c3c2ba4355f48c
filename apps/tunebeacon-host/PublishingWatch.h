#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

#include "EventLog.h"
#include "platform/desktop/SimBackend.h"

// What the plug-in publishes to other programs, as the host's events. The
// watch opens the messenger windows (--messenger) and writes what each
// receives; it writes the clipboard's changes, the synthetic keys, the
// programs the plug-in opens (which it has the desktop start for real), and
// the media-key shell events with whether the host's window got their
// command. It also looks at the
// media-player values in the registry store and at the track log every
// kPublishingCheckMs of virtual time (only when the settings turn logging on) and
// writes what changed. Observers and windows go with the watch.
namespace tbhost {

inline constexpr desktop::Millis kPublishingCheckMs = 50;

class PublishingWatch {
 public:
  // logFile: the track log to look at; empty for none. checkStore: whether
  // to look at the media-player values.
  PublishingWatch(EventLog& events, desktop::SimBackend& sim, int messengers, std::string logFile, bool checkStore);
  ~PublishingWatch();
  PublishingWatch(const PublishingWatch&) = delete;
  PublishingWatch& operator=(const PublishingWatch&) = delete;

  // The host's window answered a WM_APPCOMMAND (handled: it drove the
  // player).
  void AppCommandReceived() { ++appCommands_; }

  // Looks at the store and the log now (the timer does so on its own).
  void Check();

 private:
  struct FileStamp {
    ino_t inode = 0;
    off_t size = -1;
    long long modifiedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
  };

  static FileStamp StampOf(const std::string& path);
  void OnCopyData(int index, const desktop::CopyDataRecord& record);
  void OnShellEvent(const desktop::ShellEventRecord& record);
  void CheckStore();
  void CheckLog();

  EventLog& events_;
  desktop::SimBackend& sim_;
  std::vector<desktop::HWND> messengers_;
  desktop::HWND timerWindow_ = desktop::kNoWindow;
  std::string logFile_;
  bool checkStore_;
  int appCommands_ = 0;
  FileStamp storeStamp_;
  FileStamp logStamp_;
  std::map<std::string, std::string> values_;
};

// The fields of a messenger text between its "\0" separators, the empty one
// before the first left out.
std::vector<std::string> MessengerFields(const std::string& text);

}  // namespace tbhost
