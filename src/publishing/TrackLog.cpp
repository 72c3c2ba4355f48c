#include "publishing/TrackLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/desktop/Clock.h"
#include "platform/desktop/Shell.h"
#include "platform/desktop/Styles.h"
#include "platform/files/AtomicFile.h"
#include "platform/folders/Folders.h"
#include "settings/Settings.h"
#include "skins/CSkinObjectThumbnail.h"
#include "tokens/ExpandTokens.h"

namespace tb {
namespace {

std::shared_ptr<CSkinObjectThumbnail>& Thumbnail() {
  static std::shared_ptr<CSkinObjectThumbnail> thumbnail;
  return thumbnail;
}

// The picture parts of the timestamp, from the local time read once.
std::string Timestamp() {
  const std::time_t now = desktop::Time();
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> date{};
  std::array<char, 32> time{};
  std::strftime(date.data(), date.size(), "%Y%m%d", &local);
  std::strftime(time.data(), time.size(), "%H%M%S", &local);
  return std::string(date.data()) + "\t" + time.data() + "\t";
}

// An old log read in blocks and copied line by line to the new one, turning
// CR LF into LF and ending an unterminated last line, until the number of
// lines wanted is reached. A line's length costs nothing: only a block and
// a carriage return waiting for its line feed are held.
class OldLines {
 public:
  // limit: lines to copy; negative copies all.
  OldLines(int out, long limit) : out_(out), limit_(limit) {}

  bool Full() const { return limit_ >= 0 && lines_ >= limit_; }

  std::error_code Copy(int in) {
    std::vector<char> block(64 * 1024);
    while (!Full()) {
      const ssize_t n = ::read(in, block.data(), block.size());
      if (n < 0 && errno == EINTR) continue;
      // A log that stops reading ends where it stopped; what was read stays.
      if (n <= 0) break;
      for (ssize_t i = 0; i < n && !Full(); ++i) Take(block[static_cast<size_t>(i)]);
      if (auto error = Flush(); error) return error;
    }
    if (!Full()) {
      if (carriageReturn_) Emit('\r');
      if (inLine_) EndLine();
    }
    return Flush();
  }

 private:
  void Take(char c) {
    if (carriageReturn_) {
      carriageReturn_ = false;
      if (c == '\n') {
        EndLine();
        return;
      }
      Emit('\r');
    }
    if (c == '\r') {
      carriageReturn_ = true;
      inLine_ = true;
    } else if (c == '\n') {
      EndLine();
    } else {
      Emit(c);
    }
  }

  void Emit(char c) {
    pending_ += c;
    inLine_ = true;
  }

  void EndLine() {
    pending_ += '\n';
    inLine_ = false;
    ++lines_;
  }

  std::error_code Flush() {
    const std::error_code error = files::WriteAll(out_, pending_);
    pending_.clear();
    return error;
  }

  int out_;
  long limit_;
  long lines_ = 0;
  bool carriageReturn_ = false;
  bool inLine_ = false;
  std::string pending_;
};

// Step 4 and 5: the new log beside the old, renamed over it.
void WriteLog(const std::string& path, const std::string& line, int maxEntries) {
  const long limit = maxEntries <= 0 ? -1 : maxEntries - 1;
  files::WriteAtomicallyWith(path, [&](int out) {
    if (auto error = files::WriteAll(out, line); error) return error;
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return std::error_code();
    OldLines old(out, limit);
    const std::error_code error = old.Copy(in);
    ::close(in);
    return error;
  });
}

// A new file of the user's temporary folder whose name ends in ".jpg", made
// in one exclusive step; empty when none can be made.
std::string NewTemporaryThumbnail() {
  std::string pattern = folders::Temporary() + "tunebeacon-XXXXXX.jpg";
  const int fd = ::mkstemps(pattern.data(), 4);
  if (fd < 0) return {};
  ::close(fd);
  return pattern;
}

// Step 6: the cover of the track where the script will find it. A fixed
// name loses its old picture first; a temporary file that gets no picture
// is removed again.
std::string WriteThumbnail(const CMJTracks& tracks) {
  const Settings& s = TheSettings();
  const std::string name = s.UseTempThumbnailFilename ? NewTemporaryThumbnail() : s.ThumbnailFilename;
  if (name.empty()) return name;
  if (!s.UseTempThumbnailFilename) ::unlink(name.c_str());
  const auto& thumbnail = Thumbnail();
  bool saved = false;
  if (thumbnail) {
    thumbnail->LoadForTracks(tracks);
    saved = thumbnail->SaveAsJpeg(name);
  }
  if (!saved && s.UseTempThumbnailFilename) ::unlink(name.c_str());
  return name;
}

}  // namespace

void LoadTrackLogThumbnail(const CIni& ini, const std::string& section) {
  Thumbnail().reset();
  if (section.empty()) return;
  const std::string folder = std::filesystem::path(ini.Path()).parent_path().string();
  Thumbnail() = CSkinObjectThumbnail::FromIni(ini, section, folder.empty() ? std::string() : folder + "/");
}

void LogTrack(const CMJTracks& tracks, bool onDemand) {
  const Settings& s = TheSettings();
  if (!s.EnableLogging || s.Filename.empty() || s.Tokens.empty()) return;
  if (!s.OnDemandHotKey.empty() && !onDemand) return;

  std::string text;
  ExpandTokens(tracks, s.Tokens, TheApplicationTokens(), text, HostPlayback{});
  const std::string line = (s.PrefixTimestamp ? Timestamp() : std::string()) + text + "\n";
  WriteLog(s.Filename, line, s.MaxEntries);

  std::vector<std::string> arguments{s.Filename};
  if (!s.Thumbnail.empty()) {
    std::string thumbnail = WriteThumbnail(tracks);
    if (!thumbnail.empty()) arguments.push_back(std::move(thumbnail));
  }
  if (!s.Script.empty()) {
    desktop::ShellOpen("", s.Script, arguments, s.HideScriptWindow ? desktop::SW_HIDE : desktop::SW_SHOWNORMAL);
  }
}

void ResetTrackLog() { Thumbnail().reset(); }

}  // namespace tb
