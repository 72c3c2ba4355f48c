/*
 * Reads the local file whole, records the request and answers it with the oldest scripted outcome,
 * or with success when none is queued. One mutex guards the script, the record and the hold state,
 * so tests on other threads may script, hold and inspect while puts run. The outcome itself and
 * the writing to the store folder run after that lock is released.
 */
#include "platform/ftp/SimClient.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ftp {
namespace {

// The remote folder as a relative path below the site's store folder; false
// for a folder that would leave it ("..").
bool RelativeFolder(const std::string& directory, std::filesystem::path& out) {
  // "/www/" splits into "/", "www" and an empty last part; only "www" is appended, so the path
  // stays below the store.
  for (const auto& part : std::filesystem::path(directory)) {
    const std::string name = part.string();
    if (name.empty() || name == "/" || name == ".") continue;
    if (name == "..") return false;
    out /= part;
  }
  return true;
}

}  // namespace

PutResult SimClient::Put(const PutRequest& request) {
  std::ifstream in(request.localFile, std::ios::binary);
  // An unreadable file ends here, before the put is recorded or takes an outcome.
  if (!in) {
    PutResult result = Failure(Step::Write, Error::ClientError);
    result.clientText = "Failed to open/read local data from file/application";
    return result;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string content = bytes.str();

  Outcome outcome;
  {
    std::unique_lock lock(mutex_);
    puts_.push_back({request.site, request.remoteName, content});
    ++waiting_;
    // Setting the cancel flag notifies nobody, so the wait wakes every 10 ms to look at it.
    while (held_ && !(request.cancel != nullptr && request.cancel->load())) {
      changed_.wait_for(lock, std::chrono::milliseconds(10));
    }
    --waiting_;
    // Checked before the script is touched: a cancelled put leaves the outcome for the next one.
    if (request.cancel != nullptr && request.cancel->load()) return Failure(Step::Write, Error::Cancelled);
    if (!script_.empty()) {
      outcome = std::move(script_.front());
      script_.pop_front();
    }
  }
  PutResult result = outcome ? outcome(request) : PutResult{};
  if (result.Ok()) {
    result.bytes = content.size();
    Store(request, content, result);
  }
  return result;
}

void SimClient::Store(const PutRequest& request, const std::string& content, PutResult& result) const {
  if (store_.empty()) return;
  std::filesystem::path folder = std::filesystem::path(store_) / request.site.address;
  std::filesystem::path file;
  // The address becomes a single folder name, so a slash in it is refused.
  if (request.site.address.find('/') != std::string::npos || request.site.address == ".." ||
      !RelativeFolder(request.site.directory, folder) || !RelativeFolder(request.remoteName, file) || file.empty()) {
    result = Failure(Step::Write, Error::ExtendedError, "553 Could not create file.");
    return;
  }
  std::error_code error;
  std::filesystem::create_directories((folder / file).parent_path(), error);
  std::ofstream out(folder / file, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) result = Failure(Step::Write, Error::ExtendedError, "553 Could not create file.");
}

void SimClient::Script(Outcome outcome) {
  const std::lock_guard lock(mutex_);
  script_.push_back(std::move(outcome));
}

void SimClient::ScriptFailure(Step step, Error error, std::string serverReply) {
  // Captured by value, because the lambda runs in a later Put.
  Script([=](const PutRequest&) { return Failure(step, error, serverReply); });
}

void SimClient::Hold() {
  const std::lock_guard lock(mutex_);
  held_ = true;
}

void SimClient::Release() {
  {
    const std::lock_guard lock(mutex_);
    held_ = false;
  }
  changed_.notify_all();
}

int SimClient::Waiting() const {
  const std::lock_guard lock(mutex_);
  return waiting_;
}

std::vector<PutRecord> SimClient::Puts() const {
  const std::lock_guard lock(mutex_);
  return puts_;
}

}  // namespace ftp
