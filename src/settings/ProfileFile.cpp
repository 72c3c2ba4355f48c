#include "settings/ProfileFile.h"

#include <sys/stat.h>

#include <cstdint>
#include <ctime>

#include <fstream>
#include <mutex>
#include <sstream>

#include "settings/ProfileText.h"

namespace tb {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// Cuts at kMaxValueLength, moving back over UTF-8 continuation bytes so the
// result never ends in the middle of a character.
std::string_view CutValue(std::string_view v) {
  if (v.size() <= kMaxValueLength) return v;
  size_t end = kMaxValueLength;
  while (end > 0 && (static_cast<unsigned char>(v[end]) & 0xC0u) == 0x80u) --end;
  return v.substr(0, end);
}

struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

bool StampOf(const std::string& path, FileStamp& out) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out = FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  return true;
}

// File systems keep modification times with a coarse clock, so a file
// rewritten in place within one tick of an earlier read can keep its stamp. A
// cached copy read less than this long after the file's modification time is
// therefore confirmed against the file's bytes before it is used again.
constexpr int64_t kRacyWindowNs = 2'000'000'000;

int64_t Nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

struct CacheEntry {
  FileStamp stamp;
  int64_t readAtNs = 0;
  std::string content;
  std::shared_ptr<const ProfileData> data;

  bool Trusted() const { return readAtNs - Nanoseconds(stamp.modified) > kRacyWindowNs; }
};

bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  out = std::move(content).str();
  return true;
}

// The number of INI files a plug-in reads is small (its settings, one file per
// skin, an FTP file); past this bound the cache starts over rather than grow.
constexpr size_t kMaxCachedFiles = 256;

struct Cache {
  std::mutex mutex;
  std::map<std::string, CacheEntry> entries;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

ProfileLine ClassifyProfileLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  line = Trim(line);
  if (line.empty()) return {};
  if (line.front() == ';') return {ProfileLine::Kind::Comment, {}, {}};
  if (line.front() == '[') {
    const size_t close = line.find(']');
    return {ProfileLine::Kind::Section, Trim(line.substr(1, close == line.npos ? line.npos : close - 1)), {}};
  }
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {ProfileLine::Kind::Other, {}, {}};
  return {ProfileLine::Kind::Key, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

std::string_view ProfileValue(std::string_view raw) { return CutValue(Unquote(raw)); }

ProfileData ProfileData::Parse(std::string_view content) {
  ProfileData data;
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);

  Section* current = nullptr;
  bool currentIsDuplicate = false;
  while (!content.empty()) {
    const size_t eol = content.find('\n');
    const ProfileLine line = ClassifyProfileLine(content.substr(0, eol));
    content.remove_prefix(eol == std::string_view::npos ? content.size() : eol + 1);

    if (line.kind == ProfileLine::Kind::Section) {
      const auto [it, inserted] = data.sections_.try_emplace(std::string(line.name));
      current = &it->second;
      currentIsDuplicate = !inserted;
    } else if (line.kind == ProfileLine::Kind::Key && current != nullptr && !currentIsDuplicate) {
      current->try_emplace(std::string(line.name), ProfileValue(line.value));
    }
  }
  return data;
}

const std::string* ProfileData::Find(std::string_view section, std::string_view key) const {
  const auto s = sections_.find(section);
  if (s == sections_.end()) return nullptr;
  const auto k = s->second.find(key);
  return k == s->second.end() ? nullptr : &k->second;
}

bool ProfileData::HasSection(std::string_view section) const { return sections_.contains(section); }

std::shared_ptr<const ProfileData> ProfileCache::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  FileStamp stamp;
  if (!StampOf(path, stamp)) return nullptr;

  Cache& cache = TheCache();
  std::shared_ptr<const ProfileData> candidate;
  std::string candidateContent;
  {
    const std::lock_guard lock(cache.mutex);
    const auto it = cache.entries.find(path);
    if (it != cache.entries.end() && it->second.stamp == stamp) {
      if (it->second.Trusted()) return it->second.data;
      candidate = it->second.data;
      candidateContent = it->second.content;
    }
  }

  const int64_t readAt = NowNs();
  std::string content;
  if (!ReadAll(path, content)) return nullptr;
  auto data = (candidate && content == candidateContent)
                  ? candidate
                  : std::make_shared<const ProfileData>(ProfileData::Parse(DecodeProfileText(content).utf8));

  // The file may have changed while it was read; a stamp taken afterwards
  // that differs means the copy must not be kept for next time.
  FileStamp after;
  const bool stable = StampOf(path, after) && after == stamp;
  const std::lock_guard lock(cache.mutex);
  if (!stable) {
    cache.entries.erase(path);
  } else {
    if (cache.entries.size() >= kMaxCachedFiles) cache.entries.clear();
    cache.entries[path] = CacheEntry{stamp, readAt, std::move(content), data};
  }
  return data;
}

void ProfileCache::Reset() {
  Cache& cache = TheCache();
  const std::lock_guard lock(cache.mutex);
  cache.entries.clear();
}

}  // namespace tb
