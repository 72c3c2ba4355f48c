#include "platform/desktop/x11/Connection.h"

#include <algorithm>
#include <mutex>

// Xlib's headers come after every header of ours (see Connection.h).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace desktop::x11 {
namespace {

// The connections that are open, so that the process-wide error handler
// finds the one an error belongs to. A connection adds itself when it opens
// and removes itself when it closes.
std::mutex& RegistryLock() {
  static std::mutex lock;
  return lock;
}

std::map<XDisplay*, Connection*>& Registry() {
  static std::map<XDisplay*, Connection*> registry;
  return registry;
}

// Xlib reports a lost connection on stderr itself unless told otherwise;
// the desktop reports it in its own words.
int QuietIoError(::Display*) { return 0; }

int ErrorHandler(::Display* display, ::XErrorEvent* error) {
  return OnXError(display, error->serial, error->error_code);
}

// How many answered errors a connection remembers; older ones are dropped.
constexpr std::size_t kKeptErrors = 64;

}  // namespace

std::unique_ptr<Connection> Connection::Open(std::string_view name, std::string& error) {
  const std::string wanted(name);
  ::Display* display = XOpenDisplay(wanted.empty() ? nullptr : wanted.c_str());
  const std::string shown = wanted.empty() ? std::string(XDisplayName(nullptr)) : wanted;
  if (display == nullptr) {
    error = "cannot open the X display \"" + shown + "\"";
    return nullptr;
  }
  std::unique_ptr<Connection> connection(new Connection(display, shown));
  {
    const std::lock_guard lock(RegistryLock());
    Registry()[display] = connection.get();
  }
  XSetErrorHandler(&ErrorHandler);
  XSetIOErrorHandler(&QuietIoError);
  XSetIOErrorExitHandler(display, &OnXLost, connection.get());
  return connection;
}

Connection::~Connection() {
  {
    const std::lock_guard lock(RegistryLock());
    Registry().erase(display_);
  }
  XCloseDisplay(display_);
}

int Connection::ScreenNumber() const { return DefaultScreen(display_); }

XWindow Connection::Root() const { return RootWindow(display_, ScreenNumber()); }

XAtom Connection::Intern(std::string_view name) {
  const auto it = atoms_.find(name);
  if (it != atoms_.end()) return it->second;
  const std::string text(name);
  const ::Atom atom = XInternAtom(display_, text.c_str(), False);
  atoms_.emplace(text, atom);
  return atom;
}

int Connection::ErrorSince(unsigned long first) {
  if (lost_) return BadImplementation;
  XSync(display_, False);
  const auto it = std::find_if(errors_.begin(), errors_.end(), [first](const Error& e) { return e.serial >= first; });
  return it == errors_.end() ? 0 : it->code;
}

int OnXError(XDisplay* display, unsigned long serial, int code) {
  const std::lock_guard lock(RegistryLock());
  const auto it = Registry().find(display);
  if (it == Registry().end()) return 0;
  std::vector<Connection::Error>& errors = it->second->errors_;
  if (errors.size() >= kKeptErrors) errors.erase(errors.begin());
  errors.push_back({serial, code});
  return 0;
}

void OnXLost(XDisplay*, void* connection) { static_cast<Connection*>(connection)->lost_ = true; }

ErrorTrap::ErrorTrap(Connection& connection) : connection_(connection), first_(NextRequest(connection.Get())) {}

int ErrorTrap::Code() { return connection_.Lost() ? BadImplementation : connection_.ErrorSince(first_); }

std::vector<long> ReadLongs(Connection& connection, XWindow window, XAtom property, XAtom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(connection.Get(), window, property, 0, 1024, False, type, &actualType,
                                        &format, &count, &after, &data);
  std::vector<long> values;
  if (status == Success && data != nullptr && actualType == type && format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

}  // namespace desktop::x11
