/*
 * Reads one FTP site from its settings section, sends files to it and keeps its uploads in line.
 * Upload supplies the configured remote name and hands over to Put, which makes one client call
 * and turns a failure into a warning. The ticket methods form a numbered queue: nextTicket_
 * numbers uploads as they are published, turn_ is the number that may run, and EndTurn admits the
 * next.
 */
#include "publishing/CFtp.h"

#include <chrono>
#include <filesystem>

#include "platform/ftp/Client.h"
#include "publishing/FtpErrorText.h"
#include "report/Report.h"

namespace tb {
namespace {

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string() : folder + "/";
}

bool Cancelled(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(); }

}  // namespace

CFtp::~CFtp() = default;

void CFtp::Load(const CIni& ini, const std::string& section) {
  Description.clear();
  Address.clear();
  Port = 21;
  Username.clear();
  Password.clear();
  InitialDirectory.clear();
  PassiveMode = false;
  Filename.clear();
  Skin.clear();
  UseTLS = false;
  CAFile.clear();

  Address = ini.GetString(section, "Address", "");
  Username = ini.GetString(section, "Username", "");
  Password = ini.GetString(section, "Password", "");
  InitialDirectory = ini.GetString(section, "InitialDirectory", "");
  Description = ini.GetString(section, "Description", "");
  Filename = ini.GetString(section, "Filename", "");
  Skin = ini.GetString(section, "Skin", "");
  Port = ini.GetInt(section, "Port", 21);
  PassiveMode = ini.GetBool(section, "PassiveMode", false);
  UseTLS = ini.GetBool(section, "UseTLS", false);
  CAFile = ini.GetPath(section, "CAFile", "", FolderOf(ini.Path()));

  // The warnings name the site by Description, so this fallback has to come after both values were
  // read.
  if (Description.empty()) Description = Address;
  // back() on an empty string is undefined, so emptiness is tested first: "pub" becomes "pub/", an
  // empty directory stays empty.
  if (!InitialDirectory.empty() && InitialDirectory.back() != '/') InitialDirectory += '/';
}

void CFtp::Upload(const std::string& localFile, const std::atomic<bool>* cancel) const {
  if (Filename.empty()) {
    if (Cancelled(cancel)) return;
    ShowWarning(FormatMessage("No destination filename supplied for FTP site %s!", Description.c_str()));
    return;
  }
  Put(localFile, Filename, cancel);
}

ftp::Site CFtp::ClientSite() const {
  return {.address = Address,
          .port = Port,
          .user = Username,
          .password = Password,
          .directory = InitialDirectory,
          .passive = PassiveMode,
          .useTls = UseTLS,
          .caFile = CAFile};
}

void CFtp::Put(const std::string& localFile, const std::string& remote, const std::atomic<bool>* cancel) const {
  const ftp::PutResult result =
      ftp::Put({.site = ClientSite(), .localFile = localFile, .remoteName = remote, .cancel = cancel});
  // The flag is tested besides the error, since a cancelled transfer may end with a different
  // error.
  if (result.Ok() || result.error == ftp::Error::Cancelled || Cancelled(cancel)) return;
  const std::string text = FtpErrorText(result);
  std::string message;
  switch (result.failedStep) {
    case ftp::Step::Session:
      message = FormatMessage("Could not open the connection to the internet\n\n%s\n", text.c_str());
      break;
    case ftp::Step::Connect:
      message = FormatMessage("Could not open the connection to '%s'\n\n%s\n", Description.c_str(), text.c_str());
      break;
    case ftp::Step::Directory:
      message =
          FormatMessage("Could not change directory to '%s'\n\n%s\n", InitialDirectory.c_str(), text.c_str());
      break;
    case ftp::Step::Write:
    case ftp::Step::None:
      message = FormatMessage("Could not write the file '%s'\n\n%s\n", remote.c_str(), text.c_str());
      break;
  }
  ShowWarning(WithoutPassword(std::move(message)));
}

std::string CFtp::WithoutPassword(std::string text) const {
  // An empty search text matches at every position, so the loop below would never end.
  if (Password.empty()) return text;
  // The search resumes behind the four stars just inserted; otherwise the password "*" would match
  // its own mask forever.
  for (size_t at = text.find(Password); at != std::string::npos; at = text.find(Password, at + 4)) {
    text.replace(at, Password.size(), "****");
  }
  return text;
}

std::uint64_t CFtp::TakeTicket() { return nextTicket_++; }

void CFtp::ReturnTicket(std::uint64_t ticket) {
  // Only the newest number can be taken back: with ticket 4 just taken, nextTicket_ is 5 and
  // returns to 4.
  if (ticket + 1 == nextTicket_) --nextTicket_;
}

bool CFtp::WaitForTurn(std::uint64_t ticket, const std::atomic<bool>& stop) const {
  std::unique_lock lock(turnMutex_);
  while (turn_ != ticket) {
    if (stop) return false;
    // The time limit makes the loop look at stop again about every 50 ms, even when nobody signals
    // turnChanged_.
    turnChanged_.wait_for(lock, std::chrono::milliseconds(50));
  }
  return true;
}

void CFtp::EndTurn() const {
  {
    const std::lock_guard lock(turnMutex_);
    ++turn_;
  }
  // Waiters hold different tickets, so all are woken and each compares its own with turn_.
  turnChanged_.notify_all();
}

}  // namespace tb
