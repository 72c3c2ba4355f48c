/*
 * Shows the desktop's top-level windows as real X windows and feeds X input back into the desktop
 * core. Install opens the connection, hands the backend to the Desktop and then calls Start, which
 * reads the first layout. From there control runs two ways: HandlePending drains X events into
 * Handle, which passes on pointer moves, buttons and hotkeys, while WindowChanged turns changes in
 * the core into X requests. Both sides meet in windows_, which maps a window handle to its X
 * window, its mapped flag and its shared image. Pictures are composed whole and sent by PutPixels,
 * through shared memory where possible. Message boxes and dialogs are answered with their default,
 * without showing anything.
 */
#include "platform/desktop/x11/X11Backend.h"

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/Appearance.h"
#include "platform/desktop/Compose.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/HotKeyTable.h"
#include "platform/desktop/InputEvents.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Shell.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/System.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowPos.h"
#include "platform/desktop/x11/Keys.h"

// Xlib's headers come after every header of ours (see Connection.h).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

namespace desktop::x11 {
namespace {

// The events the backend takes from its own windows.
constexpr long kWindowEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                               EnterWindowMask | LeaveWindowMask;
// The events of the root that tell of the screen, the work area and docks.
constexpr long kRootEvents = PropertyChangeMask | SubstructureNotifyMask | StructureNotifyMask;

// The sound players tried, in order.
constexpr const char* kSoundPlayers[] = {"pw-play", "paplay", "aplay"};

// The wheel's distance for one notch.
constexpr int kWheelNotch = 120;

// Child windows have no X window of their own, so whatever concerns X must first climb to the
// outermost parent.
HWND TopLevelOf(HWND hwnd) {
  while (GetParent(hwnd) != kNoWindow) hwnd = GetParent(hwnd);
  return hwnd;
}

// Walks PATH one folder at a time, as a shell would, but skips empty entries:
// "/usr/local/bin::/bin" tests two folders. An unset PATH falls back to the two usual folders,
// while one that is set but empty finds nothing.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string folder(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// The place of a mask's lowest bit and its width, for converting pixels.
struct Channel {
  int shift = 0;
  int bits = 0;
};

// Counts the zeros below the mask and then the ones: 0xF800 gives shift 11 and 5 bits. A zero mask
// has to leave early, since the first loop would find no set bit to stop at.
Channel ChannelOf(unsigned long mask) {
  Channel channel;
  if (mask == 0) return channel;
  while ((mask & 1) == 0) {
    mask >>= 1;
    ++channel.shift;
  }
  while ((mask & 1) != 0) {
    mask >>= 1;
    ++channel.bits;
  }
  return channel;
}

// Keeps the high bits of an 8-bit value and moves them into place. For 200 in a 5-bit channel at
// shift 11 that is 200 >> 3 = 25, then 25 << 11 = 51200.
unsigned long Scale(int value, const Channel& channel) {
  return (static_cast<unsigned long>(value) >> (8 - std::min(channel.bits, 8))) << channel.shift;
}

// Stretches a channel back to 0..255, so that its largest value becomes 255: 25 out of 31 gives 25
// * 255 / 31 = 205. A channel without bits returns 0 before the division, whose divisor would be
// zero.
int Unscale(unsigned long pixel, const Channel& channel) {
  if (channel.bits == 0) return 0;
  const unsigned long value = (pixel >> channel.shift) & ((1UL << channel.bits) - 1);
  return static_cast<int>(value * 255 / ((1UL << channel.bits) - 1));
}

::Visual* VisualOf(Connection& connection) { return DefaultVisual(connection.Get(), connection.ScreenNumber()); }

// Wraps the picture's pixels as an image of the server's format: in place
// when the format is ours (XPutImage only reads them), else converted into
// converted.
XImage* WrapPixels(Connection& connection, int depth, bool direct, const gfx::Bitmap& picture,
                   std::vector<std::uint32_t>& converted) {
  const auto width = static_cast<unsigned>(picture.Width());
  const auto height = static_cast<unsigned>(picture.Height());
  ::Visual* visual = VisualOf(connection);
  // The image borrows the bitmap's memory, so the caller must clear image->data before
  // XDestroyImage, which would otherwise free it. The row length comes from the bitmap's stride,
  // not from its width.
  if (direct) {
    char* data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(picture.Pixels().data()));
    return XCreateImage(connection.Get(), visual, static_cast<unsigned>(depth), ZPixmap, 0, data, width, height, 32,
                        picture.Stride() * 4);
  }
  // A row length of 0 lets Xlib compute it from the width and the 32-bit padding; the buffer can
  // be sized only once that is known.
  XImage* image =
      XCreateImage(connection.Get(), visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr, width, height, 32, 0);
  if (image == nullptr) return nullptr;
  // One word more than the division gives covers a remainder. The image points into this vector,
  // so converted must outlive the image and keep its size.
  converted.assign(static_cast<std::size_t>(image->bytes_per_line) * height / 4 + 1, 0);
  image->data = reinterpret_cast<char*>(converted.data());
  const Channel red = ChannelOf(visual->red_mask);
  const Channel green = ChannelOf(visual->green_mask);
  const Channel blue = ChannelOf(visual->blue_mask);
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint32_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const std::uint32_t px = row[x];
      // XPutPixel stores the value in the image's own pixel size and byte order, so this loop
      // needs no case for each format.
      XPutPixel(image, x, y,
                Scale(gfx::PixelRed(px), red) | Scale(gfx::PixelGreen(px), green) | Scale(gfx::PixelBlue(px), blue));
    }
  }
  return image;
}

}  // namespace

// The image's data points into the segment, and Xlib keeps a pointer to the segment record inside
// the image. Both therefore live together in one heap object whose address stays fixed.
struct X11Backend::SharedImage {
  XShmSegmentInfo segment{};
  XImage* image = nullptr;
};

// Returns null with error filled in when the display cannot be opened or lacks SHAPE, which
// UpdateShape relies on. On success the Desktop owns the backend and the caller gets a borrowed
// pointer.
X11Backend* X11Backend::Install(std::string_view displayName, std::string& error) {
  std::unique_ptr<Connection> connection = Connection::Open(displayName, error);
  if (!connection) return nullptr;
  int eventBase = 0;
  int errorBase = 0;
  if (!XShapeQueryExtension(connection->Get(), &eventBase, &errorBase)) {
    error = "the X display \"" + connection->Name() + "\" lacks the SHAPE extension";
    return nullptr;
  }
  std::unique_ptr<X11Backend> backend(new X11Backend(std::move(connection)));
  X11Backend* installed = backend.get();
  Desktop::Instance().Use(std::move(backend));
  // Start may create the taskbar window through the desktop, so the backend has to be in place
  // before it runs.
  installed->Start();
  return installed;
}

// Settles how pixels will travel for the life of the connection. The backend is not yet installed
// here, so work that creates windows is left to Start.
X11Backend::X11Backend(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {
  ::Display* display = connection_->Get();
  const int screen = connection_->ScreenNumber();
  ::Visual* visual = VisualOf(*connection_);
  depth_ = DefaultDepth(display, screen);
  int formats = 0;
  XPixmapFormatValues* values = XListPixmapFormats(display, &formats);
  int bitsPerPixel = 0;
  for (int i = 0; i < formats; ++i) {
    // Depth counts the meaningful bits and bits_per_pixel the storage: a depth of 24 can be stored
    // in 24 or 32 bits, so both are needed below.
    if (values[i].depth == depth_) bitsPerPixel = values[i].bits_per_pixel;
  }
  if (values != nullptr) XFree(values);
  // True when the server's pixels have the layout of the bitmap's 32-bit words, red in bits 16 to
  // 23, green in 8 to 15 and blue in 0 to 7. Then rows can be sent or copied without conversion.
  directPixels_ = depth_ == 24 && bitsPerPixel == 32 && visual->red_mask == 0xFF0000 &&
                  visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF &&
                  ImageByteOrder(display) == LSBFirst;
  // Tells just that the server has the extension. Whether it can reach our memory shows at the
  // first attach, and PutShared clears the flag if that fails.
  shm_ = XShmQueryExtension(display) != 0;
}

void X11Backend::Start() {
  ::Display* display = connection_->Get();
  XSelectInput(display, connection_->Root(), kRootEvents);
  ::Window root = None;
  ::Window child = None;
  int x = 0;
  int y = 0;
  int wx = 0;
  int wy = 0;
  unsigned mask = 0;
  // Gives cursor_ its starting place, against which MovePointer compares; if the pointer is on
  // another X screen the query fails and cursor_ is left as it was.
  if (XQueryPointer(display, connection_->Root(), &root, &child, &x, &y, &wx, &wy, &mask)) cursor_ = {x, y};
  // The modifier that Num Lock sets, which hotkeys must not depend on.
  if (XModifierKeymap* map = XGetModifierMapping(display)) {
    // The map has eight rows of max_keypermod keycodes, one row for each modifier bit. Num Lock
    // found in row 4 gives 1 << 4 = 16, which is Mod2Mask. Keycode 0 fills unused slots, so a
    // keyboard without Num Lock must not be matched against them.
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    for (int modifier = 0; modifier < 8; ++modifier) {
      for (int k = 0; k < map->max_keypermod; ++k) {
        if (numLock != 0 && map->modifiermap[modifier * map->max_keypermod + k] == numLock) {
          numLockMask_ = 1U << modifier;
        }
      }
    }
    XFreeModifiermap(map);
  }
  // Comes last because it can create and place the taskbar window.
  FollowLayout();
}

X11Backend::~X11Backend() {
  ::Display* display = connection_->Get();
  // The shared images are ours to free even when the server has gone.
  for (auto& [hwnd, p] : windows_) ReleaseShared(p);
  // Requests make sense only while the server is there; XSync then makes sure they have been
  // processed before the connection goes.
  if (!connection_->Lost()) {
    for (const Grab& grab : grabs_) XUngrabKey(display, static_cast<int>(grab.keycode), grab.mask, connection_->Root());
    for (const auto& [hwnd, p] : windows_) XDestroyWindow(display, p.xid);
    for (const auto& [shape, cursor] : cursors_) XFreeCursor(display, cursor);
    XSync(display, False);
  }
}

// Counts from start_ on the steady clock, so deadlines are not disturbed when the system time is
// set.
Millis X11Backend::Now() const {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<Millis>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// Handles events until the queue is empty and tells whether there was one. Connection loss is
// checked on each turn, since handling an event can itself talk to the server.
bool X11Backend::HandlePending() {
  bool any = false;
  ::Display* display = connection_->Get();
  // QueuedAfterFlush sends our buffered requests when the queue is empty, so a caller that goes on
  // to poll is not waiting for the effect of something still unsent.
  while (!connection_->Lost() && XEventsQueued(display, QueuedAfterFlush) > 0) {
    XEvent event{};
    XNextEvent(display, &event);
    Handle(event);
    any = true;
  }
  return any;
}

// Returns after the first batch of events or at the deadline, whichever comes first.
void X11Backend::WaitUntil(Millis deadline) {
  // Xlib may already have read events into its own queue, where a poll on the socket would not
  // notice them; so the queue is emptied before sleeping.
  if (HandlePending()) return;
  for (;;) {
    const Millis now = Now();
    if (now >= deadline) return;
    // The cap keeps the timeout within an int. A deadline five minutes away is simply reached in
    // several sleeps of at most 60000 ms.
    const int timeout = static_cast<int>(std::min<Millis>(deadline - now, 60000));
    // A dead socket would make poll return at once and turn this loop into a busy one, so without
    // a server it just sleeps until the deadline.
    if (connection_->Lost()) {
      ::poll(nullptr, 0, timeout);
      continue;
    }
    pollfd descriptor{ConnectionNumber(connection_->Get()), POLLIN, 0};
    // A readable socket need not mean an event, so the wait goes on unless one was really handled.
    if (::poll(&descriptor, 1, timeout) > 0 && HandlePending()) return;
  }
}

// Blocks without a time limit; false means that the connection is lost and no further event will
// come.
bool X11Backend::WaitForEvent() {
  while (!connection_->Lost()) {
    if (HandlePending()) return true;
    pollfd descriptor{ConnectionNumber(connection_->Get()), POLLIN, 0};
    ::poll(&descriptor, 1, -1);
  }
  return false;
}

void X11Backend::Handle(XEvent& event) {
  switch (event.type) {
    case MotionNotify:
    case ButtonPress:
    case ButtonRelease:
    case EnterNotify:
    case LeaveNotify:
      HandlePointer(event);
      return;
    case KeyPress:
      HandleKey(event.xkey.keycode, event.xkey.state);
      return;
    case Expose:
      // Exposures arrive in a series whose count runs down to 0. Put sends the whole window, so
      // one answer to the last of them is enough.
      if (event.xexpose.count == 0) {
        if (const HWND hwnd = WindowOf(event.xexpose.window); hwnd != kNoWindow) Put(hwnd);
      }
      return;
    case MappingNotify:
      // Refreshes Xlib's cached keyboard tables, which later keysym lookups use.
      XRefreshKeyboardMapping(&event.xmapping);
      return;
    case PropertyNotify:
    case ConfigureNotify:
    case MapNotify:
    case UnmapNotify:
    case DestroyNotify:
      // Whatever is reported on the root or on a foreign window may have changed the work area or
      // a panel, so the whole layout is read again.
      if (WindowOf(event.xany.window) == kNoWindow) FollowLayout();
      return;
    default:
      return;
  }
}

// Works in root coordinates throughout, the same space as cursor_.
void X11Backend::HandlePointer(XEvent& event) {
  switch (event.type) {
    case MotionNotify:
      MovePointer({event.xmotion.x_root, event.xmotion.y_root});
      return;
    case EnterNotify:
    case LeaveNotify:
      // Crossings caused by a grab starting or ending, or by moving between a window and its
      // child, are not movements of the pointer into or out of our window.
      if (event.xcrossing.mode == NotifyNormal && event.xcrossing.detail != NotifyInferior) {
        MovePointer({event.xcrossing.x_root, event.xcrossing.y_root});
      }
      return;
    default:
      break;
  }
  const XButtonEvent& button = event.xbutton;
  // The core takes a button at the place it last heard of, so the position goes first.
  MovePointer({button.x_root, button.y_root});
  const bool down = event.type == ButtonPress;
  switch (button.button) {
    case Button1:
      input::ButtonChanged(MouseButton::Left, down);
      return;
    case Button2:
      input::ButtonChanged(MouseButton::Middle, down);
      return;
    case Button3:
      input::ButtonChanged(MouseButton::Right, down);
      return;
    case Button4:
    case Button5:
      // X reports a notch as a press and a release of button 4 (up) or 5 (down); counting the
      // press alone gives 120 or -120 once for each notch.
      if (down) input::WheelTurned(button.button == Button4 ? kWheelNotch : -kWheelNotch);
      return;
    default:
      return;
  }
}

void X11Backend::MovePointer(Point screen) {
  // One move of the pointer reaches us as a leave, an enter and a motion
  // at the same place; the core hears of it once.
  if (screen == cursor_) return;
  cursor_ = screen;
  input::MouseMoved(screen);
}

// Removes Caps Lock and Num Lock before comparing, as grabs_ stores masks without them. With Num
// Lock on bit 16, Control arrives as state 20 and is compared as 4.
void X11Backend::HandleKey(unsigned keycode, unsigned state) {
  const unsigned mask = state & ~(LockMask | numLockMask_);
  for (const Grab& grab : grabs_) {
    if (grab.keycode == keycode && grab.mask == mask) {
      PostHotKey(grab.modifiers, grab.virtualKey);
      return;
    }
  }
}

// Reads the layout and keeps a hidden counterpart of the real panel: a taskbar window in the core
// with the panel's place, which Presents keeps from getting an X window.
void X11Backend::FollowLayout() {
  std::vector<XWindow> ours;
  // Our own windows are passed as the ones to ignore, so that they are not taken for docks and
  // keep the event mask that Present gave them.
  for (const auto& [hwnd, p] : windows_) ours.push_back(p.xid);
  layout_ = ReadScreenLayout(*connection_, ours);
  if (!layout_.dock) {
    if (IsWindow(taskbar_)) DestroyWindow(taskbar_);
    taskbar_ = kNoWindow;
    return;
  }
  const Rect bar = TaskbarLayout(layout_.screen, layout_.dock->edge, layout_.dock->thickness).first;
  // Created once and afterwards only moved, so the handle stays the same while the panel changes
  // its edge or thickness.
  if (!IsWindow(taskbar_)) {
    CreateParams params;
    params.className = "Shell_TrayWnd";
    params.style = WS_POPUP;
    params.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    params.rect = bar;
    taskbar_ = CreateWindowEx(params);
  }
  SetWindowPos(taskbar_, HWND_TOPMOST, bar.left, bar.top, bar.Width(), bar.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

// Nobody is asked: the text goes to stderr and the default answer is returned at once. The
// observer runs while the lock is held.
int X11Backend::ShowMessageBox(std::string_view text, std::string_view title, UINT type) {
  const std::lock_guard lock(messageBoxMutex_);
  const int answer = DefaultAnswer(type);
  // A string_view need not end in a null character, hence the explicit lengths.
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(), static_cast<int>(text.size()),
               text.data());
  if (messageBoxObserver_) messageBoxObserver_({std::string(text), std::string(title), type, answer});
  return answer;
}

void X11Backend::OnMessageBox(std::function<void(const MessageBoxRecord&)> observer) {
  // The same lock as in ShowMessageBox, so the observer is not replaced while it is being called.
  const std::lock_guard lock(messageBoxMutex_);
  messageBoxObserver_ = std::move(observer);
}

// Returns false when the key has no keycode, the connection is lost or the server refuses one of
// the grabs. Nothing is recorded in those cases.
bool X11Backend::GrabHotKey(UINT modifiers, UINT virtualKey) {
  ::Display* display = connection_->Get();
  const KeySym keysym = KeySymOfVirtualKey(virtualKey);
  const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
  if (keycode == 0 || connection_->Lost()) return false;
  const unsigned mask = ModifierMask(modifiers);
  // X matches a grab against the exact modifier state, so the hotkey is grabbed once for each
  // combination of the two locks. For Control with Num Lock on bit 16 the masks are 4, 6, 20 and
  // 22.
  const unsigned locks[] = {0, LockMask, numLockMask_, LockMask | numLockMask_};
  // XGrabKey returns no useful result; a combination held by another client comes back later as an
  // X error, which the trap collects.
  ErrorTrap trap(*connection_);
  for (const unsigned lock : locks) {
    XGrabKey(display, keycode, mask | lock, connection_->Root(), False, GrabModeAsync, GrabModeAsync);
  }
  if (trap.Failed()) {
    // One refusal undoes all four, so a hotkey does not work in some lock states and fail in
    // others.
    for (const unsigned lock : locks) XUngrabKey(display, keycode, mask | lock, connection_->Root());
    XSync(display, False);
    return false;
  }
  // The mask is stored without the lock bits, the form in which HandleKey compares it.
  grabs_.push_back({keycode, mask, modifiers, virtualKey});
  return true;
}

// Does nothing for a pair that was not grabbed. The recorded keycode is used instead of a new
// lookup, so the right key is released even if the keyboard mapping has changed since.
void X11Backend::UngrabHotKey(UINT modifiers, UINT virtualKey) {
  const auto it = std::find_if(grabs_.begin(), grabs_.end(), [&](const Grab& g) {
    return g.modifiers == modifiers && g.virtualKey == virtualKey;
  });
  if (it == grabs_.end()) return;
  const unsigned locks[] = {0, LockMask, numLockMask_, LockMask | numLockMask_};
  for (const unsigned lock : locks) {
    XUngrabKey(connection_->Get(), static_cast<int>(it->keycode), it->mask | lock, connection_->Root());
  }
  XFlush(connection_->Get());
  grabs_.erase(it);
}

// The shape belongs to the whole desktop, so each X window gets it; Present applies it to windows
// created later.
void X11Backend::CursorShapeChanged(HCURSOR cursor) {
  cursorShape_ = cursor;
  for (const auto& [hwnd, p] : windows_) UpdateCursor(p.xid);
  XFlush(connection_->Get());
}

void X11Backend::UpdateCursor(XWindow xid) {
  ::Display* display = connection_->Get();
  if (cursorShape_ == kNoCursor) {
    // Without a cursor of its own an X window shows its parent's.
    XUndefineCursor(display, xid);
    return;
  }
  auto it = cursors_.find(cursorShape_);
  // Cursors are made at first use and shared by all windows; the destructor frees them. Any shape
  // but the hand becomes the ordinary arrow.
  if (it == cursors_.end()) {
    const unsigned shape = cursorShape_ == LoadCursor(IDC_HAND) ? XC_hand2 : XC_left_ptr;
    it = cursors_.emplace(cursorShape_, XCreateFontCursor(display, shape)).first;
  }
  XDefineCursor(display, xid, it->second);
}

// The core's capture may sit on a child, but the pointer grab goes to the top-level's X window.
// That window must be mapped, since X refuses to grab for one that is not viewable. In every other
// case an existing grab is let go.
void X11Backend::CaptureChanged(HWND hwnd) {
  ::Display* display = connection_->Get();
  const Presented* p = hwnd == kNoWindow ? nullptr : Find(TopLevelOf(hwnd));
  if (p != nullptr && p->mapped) {
    XGrabPointer(display, p->xid, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                 GrabModeAsync, None, None, CurrentTime);
  } else {
    XUngrabPointer(display, CurrentTime);
  }
  XFlush(display);
}

// Shows no menu and returns 0 at once.
UINT X11Backend::TrackMenu(const Menu&, Point, HWND) { return 0; }

// Always reports that no file was chosen; stderr tells the user why.
std::optional<std::string> X11Backend::ShowSaveDialog(const SaveDialogRequest& request) {
  std::fprintf(stderr, "%s: no save dialog on this display; \"%s\" is not saved\n", request.title.c_str(),
               request.initialName.c_str());
  return std::nullopt;
}

// Answers with the default button without waiting. It shares the message box lock, so the lines of
// two boxes do not mix.
int X11Backend::RunDialog(const DialogTemplate& dialog, HWND) {
  const std::lock_guard lock(messageBoxMutex_);
  for (const std::string& line : dialog.lines) std::fprintf(stderr, "%s: %s\n", dialog.title.c_str(), line.c_str());
  return dialog.defaultButton;
}

// The observer hears of the sound even if no player is installed. The first player found on PATH
// decides the result; a failed start does not lead to the next one.
bool X11Backend::PlaySound(std::string_view file) {
  const std::string path(file);
  if (soundObserver_) soundObserver_(path);
  for (const char* player : kSoundPlayers) {
    if (OnPath(player)) return SpawnDetached({player, path});
  }
  return false;
}

// A compositing manager announces itself by owning a selection named after its screen, such as
// _NET_WM_CM_S0 for screen 0. Nothing is cached, so the answer follows a compositor that starts or
// stops.
bool X11Backend::Composited() {
  if (connection_->Lost()) return false;
  const std::string name = "_NET_WM_CM_S" + std::to_string(connection_->ScreenNumber());
  return XGetSelectionOwner(connection_->Get(), connection_->Intern(name)) != None;
}

// Gives None for a window that has no X window, as before it is first shown.
XWindow X11Backend::XWindowOf(HWND hwnd) const {
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? None : it->second.xid;
}

X11Backend::Presented* X11Backend::Find(HWND hwnd) {
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

// A search through all windows; kNoWindow marks the root and foreign windows, which Handle uses to
// tell layout events from our own.
HWND X11Backend::WindowOf(XWindow xid) const {
  for (const auto& [hwnd, p] : windows_) {
    if (p.xid == xid) return hwnd;
  }
  return kNoWindow;
}

// Accepts top-level windows other than the taskbar. The class name is tested as well because
// events can arrive while the taskbar is being created, before taskbar_ holds its handle.
bool X11Backend::Presents(HWND hwnd) const {
  return hwnd != taskbar_ && IsWindow(hwnd) && GetParent(hwnd) == kNoWindow &&
         GetClassName(hwnd) != "Shell_TrayWnd";
}

// Brings X in line with one change in the core, flushes, and then tells the observer, which is
// called even when the connection is lost.
void X11Backend::WindowChanged(const WindowEvent& event) {
  if (!connection_->Lost()) {
    // A handle that is no longer valid yields kNoWindow, for which the calls below find nothing to
    // do. own separates a top-level's event from one of its children.
    const HWND top = IsWindow(event.hwnd) ? TopLevelOf(event.hwnd) : kNoWindow;
    const bool own = top == event.hwnd;
    switch (event.kind) {
      case WindowEventKind::Created:
      case WindowEventKind::Shown:
      case WindowEventKind::Hidden:
      case WindowEventKind::Moved:
        if (own) {
          UpdateGeometry(top);
        } else {
          // A child's change alters no X window, just the picture of the top-level that contains
          // it.
          Put(top);
        }
        break;
      case WindowEventKind::Destroyed:
        if (own) Forget(top);
        break;
      case WindowEventKind::ZOrder:
        Restack();
        break;
      case WindowEventKind::Shape:
        if (own) UpdateShape(top);
        break;
      case WindowEventKind::Opacity:
        if (own) UpdateOpacity(top);
        break;
      case WindowEventKind::Painted:
        // Painting may be the first sign of a window that has no X window yet; UpdateGeometry
        // creates it if it is visible, and puts the picture too.
        if (Find(top) == nullptr) {
          UpdateGeometry(top);
        } else {
          Put(top);
        }
        break;
      default:
        break;
    }
    XFlush(connection_->Get());
  }
  if (windowObserver_) windowObserver_(event);
}

// Creates the X window, still unmapped, with its properties; UpdateGeometry maps it. The handle
// must be in the window table, as its data is used without a check.
X11Backend::Presented& X11Backend::Present(HWND hwnd) {
  ::Display* display = connection_->Get();
  const WindowData* w = Desktop::Instance().Windows().Find(hwnd);
  const bool popup = (w->style & WS_POPUP) != 0;
  XSetWindowAttributes attributes{};
  // Popups bypass the window manager, which would otherwise place and decorate them; other windows
  // are left to it.
  attributes.override_redirect = popup ? True : False;
  attributes.event_mask = kWindowEvents;
  // With no background the server does not clear exposed areas first, which would show as flicker
  // before our picture arrives.
  attributes.background_pixmap = None;
  attributes.border_pixel = 0;
  const Rect r = w->rect;
  // X rejects a width or height of 0, hence at least 1.
  const ::Window xid = XCreateWindow(display, connection_->Root(), r.left, r.top,
                                     static_cast<unsigned>(std::max(r.Width(), 1)),
                                     static_cast<unsigned>(std::max(r.Height(), 1)), 0, depth_, InputOutput,
                                     VisualOf(*connection_),
                                     CWOverrideRedirect | CWEventMask | CWBackPixmap | CWBorderPixel, &attributes);
  // Entered before the calls at the end, since UpdateShape and UpdateOpacity look the window up
  // here and would do nothing without the entry.
  Presented& presented = windows_[hwnd];
  presented.xid = xid;
  XStoreName(display, xid, w->title.c_str());
  const std::string utf8 = w->title;
  // WM_NAME has no reliable encoding for UTF-8 text, so window managers prefer this property for
  // the title.
  XChangeProperty(display, xid, connection_->Intern("_NET_WM_NAME"), connection_->Intern("UTF8_STRING"), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  XClassHint classHint{const_cast<char*>("tunebeacon"), const_cast<char*>(w->className.c_str())};
  XSetClassHint(display, xid, &classHint);
  // Properties of format 32 are passed to Xlib as an array of long, also where long has 64 bits.
  const long pid = static_cast<long>(::getpid());
  XChangeProperty(display, xid, connection_->Intern("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  if (popup) {
    const long type = static_cast<long>(connection_->Intern("_NET_WM_WINDOW_TYPE_NOTIFICATION"));
    XChangeProperty(display, xid, connection_->Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    XWMHints hints{};
    hints.flags = InputHint;
    // Tells the window manager that a popup does not want the keyboard focus.
    hints.input = False;
    XSetWMHints(display, xid, &hints);
  }
  UpdateShape(hwnd);
  UpdateOpacity(hwnd);
  UpdateCursor(xid);
  return presented;
}

// Releases the shared image while the entry still exists; after erase the pointer p is invalid. A
// window without an X window is skipped.
void X11Backend::Forget(HWND hwnd) {
  Presented* p = Find(hwnd);
  if (p == nullptr) return;
  ReleaseShared(*p);
  XDestroyWindow(connection_->Get(), p->xid);
  windows_.erase(hwnd);
}

// Matches the place, size and visibility of the X window to the core's. The X window is created
// when the window first becomes visible; hiding later unmaps it but keeps it for the next time.
void X11Backend::UpdateGeometry(HWND hwnd) {
  if (!Presents(hwnd)) return;
  const Rect r = GetWindowRect(hwnd);
  const bool visible = IsWindowVisible(hwnd) && !IsIconic(hwnd) && !r.IsEmpty();
  Presented* p = Find(hwnd);
  if (p == nullptr) {
    if (!visible) return;
    p = &Present(hwnd);
  }
  ::Display* display = connection_->Get();
  // An empty rectangle cannot be sent to X, so the old size stays; such a window counts as
  // invisible and is unmapped below.
  if (!r.IsEmpty()) {
    XMoveResizeWindow(display, p->xid, r.left, r.top, static_cast<unsigned>(r.Width()),
                      static_cast<unsigned>(r.Height()));
  }
  if (visible && !p->mapped) {
    // Set before Restack and Put, which both pass over windows that are not mapped.
    p->mapped = true;
    XMapWindow(display, p->xid);
    Restack();
    Put(hwnd);
  } else if (!visible && p->mapped) {
    p->mapped = false;
    XUnmapWindow(display, p->xid);
  }
}

// Applies the region to what is seen and to what takes input, so clicks outside the shape reach
// the window beneath.
void X11Backend::UpdateShape(HWND hwnd) {
  Presented* p = Find(hwnd);
  if (p == nullptr) return;
  ::Display* display = connection_->Get();
  const std::optional<gfx::Region> shape = GetWindowRgn(hwnd);
  for (const int kind : {ShapeBounding, ShapeInput}) {
    if (!shape) {
      // Setting the shape to None removes it and restores the full rectangle. An empty region is
      // different: it sets a shape without any rectangles, which hides the window.
      XShapeCombineMask(display, p->xid, kind, 0, 0, None, ShapeSet);
      continue;
    }
    std::vector<XRectangle> rectangles;
    for (const Rect& r : shape->Rects()) {
      rectangles.push_back({static_cast<short>(r.left), static_cast<short>(r.top),
                            static_cast<unsigned short>(r.Width()), static_cast<unsigned short>(r.Height())});
    }
    // YXBanded promises rectangles sorted by y, then x, in bands of equal height. The region's
    // Rects must keep that order, as the server may reject or misread a false promise.
    XShapeCombineRectangles(display, p->xid, kind, 0, 0, rectangles.data(), static_cast<int>(rectangles.size()),
                            ShapeSet, YXBanded);
  }
}

void X11Backend::UpdateOpacity(HWND hwnd) {
  Presented* p = Find(hwnd);
  if (p == nullptr) return;
  const WindowData* w = Desktop::Instance().Windows().Find(hwnd);
  // Multiplies the two alphas on a scale of 255: 128 and 128 give 16384 / 255 = 64, and times
  // 0x01010101 that becomes 0x40404040, the 32-bit range the property uses.
  const unsigned alpha = w->layeredAlpha.value_or(255) * w->animationAlpha / 255;
  const ::Atom opacity = connection_->Intern("_NET_WM_WINDOW_OPACITY");
  if (alpha >= 255) {
    // A missing property means opaque to compositors, so full alpha deletes it instead of writing
    // the largest value.
    XDeleteProperty(connection_->Get(), p->xid, opacity);
    return;
  }
  const long value = static_cast<long>(alpha * 0x01010101UL);
  XChangeProperty(connection_->Get(), p->xid, opacity, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
}

// Repeats the core's stacking in X. ZOrder is walked backwards because XRestackWindows wants the
// topmost window first.
void X11Backend::Restack() {
  std::vector<::Window> order;
  bool topmost = false;
  const std::vector<HWND>& zOrder = Desktop::Instance().Windows().ZOrder();
  for (auto it = zOrder.rbegin(); it != zOrder.rend(); ++it) {
    const Presented* p = Find(*it);
    if (p == nullptr || !p->mapped) continue;
    if (order.empty()) topmost = (GetExStyle(*it) & WS_EX_TOPMOST) != 0;
    order.push_back(p->xid);
  }
  if (order.empty()) return;
  // XRestackWindows leaves the first window where it is and puts the others below it. Raising that
  // one first, when it is topmost, lifts the whole group above other programs' windows.
  if (topmost) XRaiseWindow(connection_->Get(), order.front());
  XRestackWindows(connection_->Get(), order.data(), static_cast<int>(order.size()));
}

// Composes the complete window each time, children included; unmapped windows and empty pictures
// send nothing.
void X11Backend::Put(HWND hwnd) {
  Presented* p = Find(hwnd);
  if (p == nullptr || !p->mapped) return;
  const gfx::Bitmap picture = ComposeWindow(hwnd);
  if (picture.Width() == 0 || picture.Height() == 0) return;
  PutPixels(*p, picture);
}

void X11Backend::PutPixels(Presented& p, const gfx::Bitmap& picture) {
  // PutShared copies rows as they are, so it needs matching pixels. If it reports false, the same
  // picture still goes out through XPutImage.
  if (directPixels_ && shm_ && PutShared(p, picture)) return;
  std::vector<std::uint32_t> converted;
  XImage* image = WrapPixels(*connection_, depth_, directPixels_, picture, converted);
  if (image == nullptr) return;
  ::Display* display = connection_->Get();
  XPutImage(display, p.xid, DefaultGC(display, connection_->ScreenNumber()), image, 0, 0, 0, 0,
            static_cast<unsigned>(picture.Width()), static_cast<unsigned>(picture.Height()));
  // The pixels belong to the picture or to converted; XDestroyImage would free them if the pointer
  // were still set.
  image->data = nullptr;
  XDestroyImage(image);
}

// Copies the picture into the window's segment and asks the server to draw from it. False means
// that nothing was sent and the caller must use the ordinary way.
bool X11Backend::PutShared(Presented& p, const gfx::Bitmap& picture) {
  ::Display* display = connection_->Get();
  const int width = picture.Width();
  const int height = picture.Height();
  const XImage* current = p.shared ? p.shared->image : nullptr;
  // The segment grows in each direction but does not shrink: after 300x100, a 200x150 picture
  // leads to 300x150. Smaller pictures then reuse it without a new attach.
  if (current == nullptr || current->width < width || current->height < height) {
    const int capacityWidth = std::max(width, current != nullptr ? current->width : 0);
    const int capacityHeight = std::max(height, current != nullptr ? current->height : 0);
    ReleaseShared(p);
    auto shared = std::make_unique<SharedImage>();
    XShmSegmentInfo& segment = shared->segment;
    XImage* image = XShmCreateImage(display, VisualOf(*connection_), static_cast<unsigned>(depth_), ZPixmap, nullptr,
                                    &segment, static_cast<unsigned>(capacityWidth),
                                    static_cast<unsigned>(capacityHeight));
    if (image == nullptr) return false;
    // The image is created before its memory because bytes_per_line, which Xlib chooses,
    // determines the size of the segment.
    segment.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
    void* address = segment.shmid < 0 ? nullptr : shmat(segment.shmid, nullptr, 0);
    // shmat reports failure as -1, not null. Clearing shm_ keeps later puts from trying again.
    if (address == nullptr || address == reinterpret_cast<void*>(-1)) {
      if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
      XDestroyImage(image);
      shm_ = false;
      return false;
    }
    segment.shmaddr = static_cast<char*>(address);
    segment.readOnly = True;
    image->data = segment.shmaddr;
    // The attach is answered only by an X error if it fails, as with a server on another machine,
    // so it needs the trap.
    ErrorTrap trap(*connection_);
    XShmAttach(display, &segment);
    const bool attached = !trap.Failed();
    // Marked for removal at once: the segment goes when both sides have let
    // go of it, also when this process ends unexpectedly.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
      shmdt(segment.shmaddr);
      image->data = nullptr;
      XDestroyImage(image);
      shm_ = false;
      return false;
    }
    shared->image = image;
    p.shared = std::move(shared);
  }
  // The server may still be reading the last put from a segment.
  if (shmPending_) XSync(display, False);
  XImage* image = p.shared->image;
  // Rows are stepped by the segment's width, which may exceed the picture's; just the picture's
  // own pixels are copied and drawn.
  const int stride = image->bytes_per_line / 4;
  auto* target = reinterpret_cast<std::uint32_t*>(image->data);
  for (int y = 0; y < height; ++y) {
    std::memcpy(target + static_cast<std::ptrdiff_t>(y) * stride, picture.Row(y), static_cast<std::size_t>(width) * 4);
  }
  XShmPutImage(display, p.xid, DefaultGC(display, connection_->ScreenNumber()), image, 0, 0, 0, 0,
               static_cast<unsigned>(width), static_cast<unsigned>(height), False);
  // No completion event is requested. The flag makes the next shared put, of whichever window,
  // wait with XSync before it overwrites pixels.
  shmPending_ = true;
  return true;
}

// Does nothing without a shared image. The server is told to detach, and XSync waits for it,
// before our side lets go; with the connection lost only our side remains to be released.
void X11Backend::ReleaseShared(Presented& p) {
  if (!p.shared) return;
  ::Display* display = connection_->Get();
  if (!connection_->Lost()) {
    XShmDetach(display, &p.shared->segment);
    XSync(display, False);
  }
  shmdt(p.shared->segment.shmaddr);
  // The pixels lay in the segment that was just detached, so the image must not keep a pointer to
  // them.
  p.shared->image->data = nullptr;
  XDestroyImage(p.shared->image);
  p.shared.reset();
  // Holds for the other windows too: the XSync above has completed every put sent before it.
  shmPending_ = false;
}

// Returns an empty bitmap when the connection is lost or the server gives no image.
gfx::Bitmap X11Backend::Screenshot() {
  if (connection_->Lost()) return {};
  ::Display* display = connection_->Get();
  const int width = DisplayWidth(display, connection_->ScreenNumber());
  const int height = DisplayHeight(display, connection_->ScreenNumber());
  XSync(display, False);
  XImage* image = XGetImage(display, connection_->Root(), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  const Channel red = ChannelOf(image->red_mask);
  const Channel green = ChannelOf(image->green_mask);
  const Channel blue = ChannelOf(image->blue_mask);
  // Sized to the layout's screen, not the root. Both start at the origin, so coordinates match
  // without an offset, and the loops stop at the smaller of the two.
  gfx::Bitmap screen(layout_.screen.width, layout_.screen.height);
  for (int y = 0; y < screen.Height() && y < height; ++y) {
    std::uint32_t* row = screen.Row(y);
    for (int x = 0; x < screen.Width() && x < width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // Alpha is set to 255 because the masks describe just the three colours.
      row[x] = gfx::MakePixel(255, Unscale(pixel, red), Unscale(pixel, green), Unscale(pixel, blue));
    }
  }
  XDestroyImage(image);
  return screen;
}

}  // namespace desktop::x11
