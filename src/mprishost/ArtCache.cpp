/*
 * Resolves picture URLs to local files without making the caller wait for the network. Find
 * answers from known_ or the cache folder, or else queues the URL; the worker in Work takes it,
 * runs Fetch, records the outcome and signals the eventfd. mutex_ guards known_ and queue_, which
 * both threads use. A status moves from kFetching to kReady or kNone and then stays.
 */
#include "mprishost/ArtCache.h"

#include <curl/curl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstdio>
#include <system_error>

#include "mprishost/Metadata.h"
#include "platform/files/AtomicFile.h"

namespace mprishost {
namespace {

namespace fs = std::filesystem;

bool IsWebUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// A stable 64-bit FNV-1a hash, so the same URL finds the same file in every run.
std::uint64_t Hash(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    // The cast stops a signed char from being sign-extended, which would change the hash for bytes
    // of 0x80 and above.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

struct Download {
  std::string data;
  bool tooLarge = false;
};

// The libcurl write callback. Returning fewer bytes than were offered makes libcurl end the
// transfer with an error.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto& download = *static_cast<Download*>(user);
  const size_t bytes = size * count;
  // Counts the bytes really received, since a server need not announce a size. Exactly kMaxBytes
  // still passes.
  if (static_cast<std::int64_t>(download.data.size() + bytes) > ArtCache::kMaxBytes) {
    download.tooLarge = true;
    return 0;
  }
  download.data.append(data, bytes);
  return bytes;
}

// Ends a transfer once the cache is being destroyed.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

fs::path DefaultArtFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  fs::path base;
  // A relative XDG_CACHE_HOME is ignored like a missing one.
  if (cache != nullptr && cache[0] == '/') {
    base = cache;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home != nullptr ? home : "/tmp") / ".cache";
  }
  return base / "Tunebeacon" / "art";
}

ArtCache::ArtCache(fs::path folder)
    : folder_(std::move(folder)), eventFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (eventFd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  // Started last, once the descriptor the worker writes to is known to be valid.
  worker_ = std::thread([this] { Work(); });
}

ArtCache::~ArtCache() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that the worker cannot miss the wake-up between testing its condition
    // and going to sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  // Must come before the close, because the worker may still write to the descriptor. A running
  // transfer ends when Progress sees stopping_.
  worker_.join();
  ::close(eventFd_);
}

fs::path ArtCache::CachePath(const std::string& url) const {
  char name[17];
  // Sixteen hex digits padded with zeros, plus the ending NUL, fill the 17 characters.
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(Hash(url)));
  return folder_ / name;
}

ArtCache::Answer ArtCache::Find(const std::string& url) {
  if (const std::string path = FileUrlPath(url); !path.empty()) return {Status::kReady, path};
  if (!IsWebUrl(url)) return {};
  const fs::path cached = CachePath(url);
  // Held from the lookup to the push, so a URL is queued only once.
  std::lock_guard lock(mutex_);
  const auto it = known_.find(url);
  if (it != known_.end()) {
    return it->second == Status::kReady ? Answer{Status::kReady, cached.string()} : Answer{it->second, {}};
  }
  std::error_code ec;
  // Finds a picture that an earlier run fetched; a file system error counts as not found.
  if (fs::is_regular_file(cached, ec)) {
    known_[url] = Status::kReady;
    return {Status::kReady, cached.string()};
  }
  known_[url] = Status::kFetching;
  queue_.push_back(url);
  wake_.notify_one();
  return {Status::kFetching, {}};
}

bool ArtCache::TakeFinished() {
  std::uint64_t count = 0;
  // Reading an eventfd resets its counter, so three ended fetches give one true. With nothing to
  // report the non-blocking read fails at once and the answer is false.
  return ::read(eventFd_, &count, sizeof count) == sizeof count;
}

void ArtCache::Work() {
  for (;;) {
    std::string url;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Tested before the queue is used, so URLs still waiting at shutdown are dropped.
      if (stopping_) return;
      url = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs without the lock, as Find would otherwise block for as long as the download lasts.
    const bool fetched = Fetch(url);
    {
      std::lock_guard lock(mutex_);
      // Recorded before the descriptor is signalled, so a thread woken by it finds the final
      // status.
      known_[url] = fetched ? Status::kReady : Status::kNone;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(eventFd_, &one, sizeof one);
  }
}

bool ArtCache::Fetch(const std::string& url) {
  CURL* curl = curl_easy_init();
  if (curl == nullptr) return false;
  Download download;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBytes));
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Without this the body of a 404 answer would be stored as the picture.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
  // libcurl calls the progress function only when this option is 0.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
  const CURLcode result = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  if (result != CURLE_OK || download.tooLarge || download.data.empty()) return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // Find takes a regular file at this path as a finished picture, so a partly written one must not
  // appear there.
  return !files::WriteAtomically(CachePath(url).string(), download.data, 0644);
}

}  // namespace mprishost
