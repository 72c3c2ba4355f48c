#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// The pictures players name by URL, as local files the plug-in can load.
// A file:// URL is its own path. An http:// or https:// URL is fetched once,
// on the cache's worker thread, into the cache folder under a name made from
// a hash of the URL, so a later run finds it there at once. A fetch has 5 s
// in all, takes at most 10 MB and follows redirects to http and https only;
// one that fails is not tried again while the cache lives.
//
// Find is called on the host's UI thread; the worker tells that thread that
// a fetch ended through Descriptor(), which becomes readable, and
// TakeFinished() clears it. The destructor stops the worker, abandoning a
// fetch in progress.
namespace mprishost {

// $XDG_CACHE_HOME/Tunebeacon/art, with ~/.cache when the variable is not set.
std::filesystem::path DefaultArtFolder();

class ArtCache {
 public:
  static constexpr long kTimeoutMs = 5000;
  static constexpr std::int64_t kMaxBytes = 10 * 1024 * 1024;

  explicit ArtCache(std::filesystem::path folder);
  ~ArtCache();
  ArtCache(const ArtCache&) = delete;
  ArtCache& operator=(const ArtCache&) = delete;

  enum class Status { kReady, kFetching, kNone };
  struct Answer {
    Status status = Status::kNone;
    // The local file when ready.
    std::string path;
  };

  // The picture for url: ready (a file URL, or a fetched one), being
  // fetched (the fetch starts with the first ask), or none (another scheme,
  // a failed fetch).
  Answer Find(const std::string& url);

  // The file an http(s) URL is kept in.
  std::filesystem::path CachePath(const std::string& url) const;

  // Readable once a fetch has ended since the last TakeFinished.
  int Descriptor() const { return eventFd_; }
  // Whether a fetch ended since the last call.
  bool TakeFinished();

 private:
  void Work();
  // Fetches url into its cache file; false when it fails.
  bool Fetch(const std::string& url);

  std::filesystem::path folder_;
  int eventFd_ = -1;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> queue_;
  // Each URL asked for and how its fetch stands.
  std::map<std::string, Status> known_;
  std::atomic<bool> stopping_ = false;
  std::thread worker_;
};

}  // namespace mprishost
