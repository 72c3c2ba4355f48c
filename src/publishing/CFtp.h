#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/ftp/FtpTypes.h"
#include "settings/CIni.h"

namespace tb {

// One FTP site of the settings. Shared by the site list and by each upload
// to it in progress; its fields are written only by Load, at start-up, so
// upload threads read them without a lock.
class CFtp {
 public:
  CFtp() = default;
  virtual ~CFtp();
  CFtp(const CFtp&) = delete;
  CFtp& operator=(const CFtp&) = delete;

  // Resets every field to its default and reads the site from section of
  // ini: Address, Username, Password, InitialDirectory, Description,
  // Filename, Skin, Port, PassiveMode, UseTLS, CAFile. An empty description
  // becomes the address; a directory that does not end with '/' gets one.
  void Load(const CIni& ini, const std::string& section);

  // Sends the local file under the site's file name (Put); without a file
  // name, warns "No destination filename supplied for FTP site %s!" and
  // sends nothing. On the calling thread; cancel, when set, ends it early.
  void Upload(const std::string& localFile, const std::atomic<bool>* cancel = nullptr) const;

  // One complete connection that sends the local file as remote. Each
  // failed step is a warning box naming the site's description, the
  // directory or the remote name, and the error's text; a cancelled
  // transfer shows nothing. The password appears in no message.
  void Put(const std::string& localFile, const std::string& remote, const std::atomic<bool>* cancel = nullptr) const;

  // The connection settings as the FTP client takes them.
  ftp::Site ClientSite() const;

  // Uploads to one site run in the order they were published, so the
  // server always ends with the newest picture. Publishing takes a ticket
  // (on the user-interface thread); the upload waits for its turn, and
  // passes the turn on when it ends, however it ends.
  std::uint64_t TakeTicket();
  // Gives back the ticket just taken, for an upload that did not start.
  void ReturnTicket(std::uint64_t ticket);
  // True once the turn has come; false when stop was set before it came
  // (the caller then passes no turn on).
  bool WaitForTurn(std::uint64_t ticket, const std::atomic<bool>& stop) const;
  void EndTurn() const;

  std::string Description;
  std::string Address;
  int Port = 21;
  std::string Username;
  std::string Password;
  std::string InitialDirectory;
  bool PassiveMode = false;
  std::string Filename;
  std::string Skin;
  // Explicit FTPS (AUTH TLS), the certificate checked against the system's
  // store or against CAFile when that is set.
  bool UseTLS = false;
  std::string CAFile;

 private:
  // The text with the password, wherever a server or the client repeated
  // it, replaced by "****".
  std::string WithoutPassword(std::string text) const;

  std::uint64_t nextTicket_ = 0;
  mutable std::mutex turnMutex_;
  mutable std::condition_variable turnChanged_;
  mutable std::uint64_t turn_ = 0;
};

}  // namespace tb
