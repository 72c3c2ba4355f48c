#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ftp/FtpTypes.h"

// The FTP client of the process, as the system's internet library is one
// for every program part: a program (the host) chooses the backend and
// watches the transfers; the plug-in loaded into it puts files through the
// same client. This layer is therefore a shared library.
//
// Put may be called from any thread, by many at once. The backend in use at
// the start of a put serves it to the end, even if another is chosen
// meanwhile.
namespace ftp {

class Client {
 public:
  virtual ~Client() = default;
  // One complete connection: connect and log in, change into the site's
  // directory, send the file, close. Never throws for a failure of the
  // network or the server; those are the result.
  virtual PutResult Put(const PutRequest& request) = 0;
};

// What became of one put, for the observer.
struct Transfer {
  std::string address;
  std::string remoteName;
  std::uint64_t bytes = 0;
  // "sent", "failed" or "cancelled".
  std::string result;
};

// Puts through the backend in use (libcurl unless UseClient chose another)
// and tells the observer; a put cancelled before it starts is reported as
// cancelled without reaching the backend. An exception from the backend passes on, after
// the observer has heard of a failed transfer.
PutResult Put(const PutRequest& request);

// Chooses the backend for the puts that start from now on; null: libcurl.
void UseClient(std::shared_ptr<Client> client);

// Called after every put, on the thread that put, with no lock held; null
// for none.
void OnTransfer(std::function<void(const Transfer&)> observer);

// libcurl's process-wide set-up. Cheap after the first call; the plug-in
// calls it on its user-interface thread before the first upload starts,
// since the set-up is not safe while other threads use the library.
void GlobalInit();

}  // namespace ftp
