#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One connection to an X server, with the error handling the desktop needs:
// an error the server reports for a request (BadAccess for a key another
// client has grabbed, BadWindow for a window that went away) never ends the
// process; it is kept, and the call that made the request learns of it from
// an ErrorTrap. The loss of the connection (the server went away) is kept
// as well: Lost() tells, every request after it does nothing, and nothing
// exits.
struct _XDisplay;

namespace desktop::x11 {

// Xlib's resource ids and atoms, named here so that no header of ours
// needs Xlib's, whose macros (None, Bool, Status...) clash with C++ names.
using XDisplay = ::_XDisplay;
using XWindow = unsigned long;
using XAtom = unsigned long;

class Connection;

// What Xlib's handlers report to the connection the display belongs to: an
// error for the request of a serial number, and the loss of the server.
int OnXError(XDisplay* display, unsigned long serial, int code);
void OnXLost(XDisplay* display, void* connection);

class Connection {
 public:
  // Opens the display (empty name: $DISPLAY); null, with the reason in
  // error, when it cannot be opened.
  static std::unique_ptr<Connection> Open(std::string_view name, std::string& error);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  XDisplay* Get() const { return display_; }
  // The name the display was opened by (":1", "host:0.0").
  const std::string& Name() const { return name_; }
  int ScreenNumber() const;
  XWindow Root() const;

  // The atom of the name, interned once.
  XAtom Intern(std::string_view name);

  // Whether the server went away; from then on the connection is dead.
  bool Lost() const { return lost_; }

  // The code of the first error the server reported for a request from
  // serial first on, after making sure every such request has been
  // answered; 0 when there was none. ErrorTrap is the way to use it.
  int ErrorSince(unsigned long first);

 private:
  Connection(XDisplay* display, std::string name) : display_(display), name_(std::move(name)) {}
  friend int OnXError(XDisplay* display, unsigned long serial, int code);
  friend void OnXLost(XDisplay* display, void* connection);

  struct Error {
    unsigned long serial;
    int code;
  };
  XDisplay* display_;
  std::string name_;
  std::map<std::string, XAtom, std::less<>> atoms_;
  std::vector<Error> errors_;
  bool lost_ = false;
};

// Catches the errors of the requests made while it lives: Failed() (which
// waits for the server's answers) says whether any of them failed, and
// with which code.
class ErrorTrap {
 public:
  explicit ErrorTrap(Connection& connection);
  // The first error code, 0 for none; a lost connection counts as a failure.
  int Code();
  bool Failed() { return Code() != 0; }

 private:
  Connection& connection_;
  unsigned long first_;
};

// Reads a 32-bit property of a window (CARDINAL, ATOM, WINDOW); empty when
// it is not set or has another format.
std::vector<long> ReadLongs(Connection& connection, XWindow window, XAtom property, XAtom type);

}  // namespace desktop::x11
