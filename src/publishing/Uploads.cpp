#include "publishing/Uploads.h"

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include "plugin/Trace.h"

namespace tb {
namespace {

struct UploadThread {
  std::thread thread;
  std::atomic<bool> done{false};
};

// The state of every upload; the list and the cancel flag are touched on the
// user-interface thread only, the counter and each done flag also by the
// threads.
struct UploadState {
  std::list<UploadThread> threads;
  std::atomic<bool> cancel{false};
  std::atomic<int> running{0};
};

UploadState& State() {
  static UploadState state;
  return state;
}

// Joins the threads that have ended, so the list holds only live ones.
void ReapEnded() {
  auto& threads = State().threads;
  for (auto it = threads.begin(); it != threads.end();) {
    if (it->done) {
      it->thread.join();
      it = threads.erase(it);
    } else {
      ++it;
    }
  }
}

// The upload thread's whole life: wait for the site's turn, send, pass the
// turn on. Whatever happens, the file is removed and the site released
// when the job's members go at the end of the thread.
void RunUpload(const std::shared_ptr<CFtp>& site, const TempFile& file, std::uint64_t ticket) {
  const std::atomic<bool>& cancel = State().cancel;
  const bool turn = site->WaitForTurn(ticket, cancel);
  try {
    // A cancelled upload still goes through the client, which reports it
    // as cancelled without connecting.
    site->Upload(file.Path(), &cancel);
  } catch (const std::exception& e) {
    Trace("ftp: the upload to %s ended by a failure: %s", site->Description.c_str(), e.what());
  } catch (...) {
    Trace("ftp: the upload to %s ended by a failure", site->Description.c_str());
  }
  if (turn) site->EndTurn();
}

}  // namespace

void StartUpload(std::shared_ptr<CFtp> site, TempFile file) {
  UploadState& state = State();
  ReapEnded();
  UploadThread& slot = state.threads.emplace_back();
  CFtp& turns = *site;
  const std::uint64_t ticket = turns.TakeTicket();
  ++state.running;
  try {
    slot.thread = std::thread([&slot, site = std::move(site), file = std::move(file), ticket]() mutable {
      RunUpload(site, file, ticket);
      {
        // The job's file and site reference go before the thread counts
        // as ended.
        const TempFile ended = std::move(file);
        const std::shared_ptr<CFtp> released = std::move(site);
      }
      --State().running;
      slot.done = true;
    });
  } catch (...) {
    turns.ReturnTicket(ticket);
    --state.running;
    state.threads.pop_back();
    throw;
  }
}

void CancelUploads() {
  UploadState& state = State();
  state.cancel = true;
  for (auto& upload : state.threads) upload.thread.join();
  state.threads.clear();
  state.cancel = false;
}

int RunningUploads() { return State().running; }

}  // namespace tb
