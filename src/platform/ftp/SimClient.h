#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ftp/Client.h"

// The simulated FTP client: deterministic, no network. It records each put
// (the site, the remote folder and name, the bytes of the file) and answers
// from a script; unscripted puts succeed. With a store folder it also keeps
// every file it was sent, as <store>/<address>/<directory>/<name>, so a run
// of the host can be looked at afterwards.
//
// Thread-safe: puts from many threads are recorded in the order they reach
// the client.
namespace ftp {

struct PutRecord {
  Site site;
  std::string remoteName;
  std::string content;
};

class SimClient final : public Client {
 public:
  // The answer to one put. An outcome that throws stands for a client that
  // fails unexpectedly.
  using Outcome = std::function<PutResult(const PutRequest&)>;

  SimClient() = default;
  explicit SimClient(std::string storeFolder) : store_(std::move(storeFolder)) {}

  PutResult Put(const PutRequest& request) override;

  // The next put gets this outcome (oldest scripted first).
  void Script(Outcome outcome);
  // The next put fails at step with error (and the server's reply).
  void ScriptFailure(Step step, Error error, std::string serverReply = {});

  // While held, each put waits (recorded already) until Release or its
  // cancel flag; a cancelled put returns Error::Cancelled.
  void Hold();
  void Release();
  // Puts waiting in Hold right now.
  int Waiting() const;

  std::vector<PutRecord> Puts() const;

 private:
  void Store(const PutRequest& request, const std::string& content, PutResult& result) const;

  std::string store_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Outcome> script_;
  std::vector<PutRecord> puts_;
  bool held_ = false;
  int waiting_ = 0;
};

}  // namespace ftp
