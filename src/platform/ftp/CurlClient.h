#pragma once

#include "platform/ftp/Client.h"

// The FTP client over libcurl: one easy handle per put, nothing kept between
// puts, so any number of threads may put at once.
//
// The handle is set up as the program's transfers were specified: no proxy
// (direct access), binary mode, passive data connections by EPSV falling
// back to PASV, active ones by PORT on the control connection's address; the
// user name and password through their own options, never in a URL; the
// directory changed into by one CWD with the text as configured. Time-outs
// hold from the start: 5 s to connect and log in, 5 s for each server reply,
// and a data transfer that moves nothing for 5 s ends. Signals are never
// used (the client runs on threads inside a host process).
//
// With TUNEBEACON_DEBUG set, the protocol is traced on stderr, one line per
// command and reply, the password shown as "PASS ****".
namespace ftp {

class CurlClient final : public Client {
 public:
  // Sets up libcurl for the process (GlobalInit) if that has not happened.
  CurlClient();
  PutResult Put(const PutRequest& request) override;
};

}  // namespace ftp
