#include "platform/registry/StoreFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace registry {
namespace {

// Holds the store's lock for as long as it lives.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

StoreFile::Status StoreFile::Access(const std::function<bool(Hive&)>& change) {
  const auto folder = path_.parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  FileLock lock(path_.string() + ".lock");
  if (!lock.Held()) return Status::kCannotRead;

  Hive hive;
  if (std::filesystem::exists(path_, ec)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return Status::kCannotRead;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return Status::kCannotRead;
    auto parsed = Hive::Parse(content.str());
    if (auto* error = std::get_if<Hive::ParseError>(&parsed)) {
      const auto aside = SetAside();
      if (aside.empty()) return Status::kCannotRead;
      if (reporter_) {
        reporter_("The registry store " + path_.string() + " is damaged (line " + std::to_string(error->line) +
                  ": " + error->reason + "); it was moved to " + aside.string() +
                  " and an empty store takes its place.");
      }
    } else {
      hive = std::move(std::get<Hive>(parsed));
    }
  } else if (ec) {
    return Status::kCannotRead;
  }

  if (!change(hive)) return Status::kOk;
  return Save(hive) ? Status::kOk : Status::kCannotWrite;
}

std::filesystem::path StoreFile::SetAside() const {
  std::error_code ec;
  for (int n = 0; n < 1000; ++n) {
    std::filesystem::path aside = path_.string() + ".corrupt";
    if (n > 0) aside += "." + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path_, aside, ec);
    return ec ? std::filesystem::path() : aside;
  }
  return {};
}

bool StoreFile::Save(const Hive& hive) const {
  std::string temp = path_.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const bool written = WriteAll(fd, hive.Serialize()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (written && closed && ::rename(temp.c_str(), path_.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

}  // namespace registry
