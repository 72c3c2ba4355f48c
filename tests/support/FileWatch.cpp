/*
 * Sets an inotify watch on the file's folder and counts the moves into it that carry the file's
 * name. The events wait in the kernel's queue until Count drains them into the running total.
 */
#include "support/FileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace testsupport {

RenameCounter::RenameCounter(const std::string& path) : name_(std::filesystem::path(path).filename().string()) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  std::filesystem::create_directories(folder);
  if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO) < 0) {
    throw std::system_error(errno, std::generic_category(), "no watch on " + folder);
  }
}

RenameCounter::~RenameCounter() {
  if (fd_ >= 0) ::close(fd_);
}

int RenameCounter::Count() {
  alignas(inotify_event) char buffer[4096];
  while (true) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    // The descriptor is non-blocking, so an empty queue ends the loop here instead of waiting.
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && name_ == event->name) ++count_;
      // Events vary in length: len covers the name and its padding after the fixed header.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return count_;
}

}  // namespace testsupport
