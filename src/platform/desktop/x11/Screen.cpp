/*
 * Works out the screen layout from what the X server and the window manager publish.
 * ReadScreenLayout is the entry point. It picks the screen rectangle first, because the work area
 * is cut to that rectangle and falls back to it, and then walks the client windows for the widest
 * strut. Nothing is cached between calls, so a caller that sees a change simply reads the layout
 * again. Besides reading, it selects events on the windows it examines, which is how later changes
 * reach the caller.
 */
#include "platform/desktop/x11/Screen.h"

#include <algorithm>

// Xlib's headers come after every header of ours (see Connection.h).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace desktop::x11 {
namespace {

// Serves as the fallback screen; on a setup with several monitors it spans them all.
Rect RootRect(Connection& connection) {
  ::Display* display = connection.Get();
  return {0, 0, DisplayWidth(display, connection.ScreenNumber()), DisplayHeight(display, connection.ScreenNumber())};
}

// The primary output's rectangle, when RandR knows one.
std::optional<Rect> PrimaryOutput(Connection& connection) {
  ::Display* display = connection.Get();
  int eventBase = 0;
  int errorBase = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return std::nullopt;
  // The Current variant returns what the server already knows instead of probing the outputs
  // again, which matters because the layout is read on many events.
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, connection.Root());
  if (resources == nullptr) return std::nullopt;
  std::optional<Rect> result;
  const RROutput primary = XRRGetOutputPrimary(display, connection.Root());
  // Without a marked primary the first listed output stands in; with no outputs the result stays
  // empty.
  RROutput output = primary != None ? primary : (resources->noutput > 0 ? resources->outputs[0] : None);
  if (output != None) {
    if (XRROutputInfo* info = XRRGetOutputInfo(display, resources, output)) {
      // An output without a CRTC is not showing anything and so has no rectangle.
      if (info->crtc != None) {
        if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, info->crtc)) {
          if (crtc->width > 0 && crtc->height > 0) {
            result = Rect::FromPointSize({crtc->x, crtc->y},
                                         {static_cast<int>(crtc->width), static_cast<int>(crtc->height)});
          }
          XRRFreeCrtcInfo(crtc);
        }
      }
      XRRFreeOutputInfo(info);
    }
  }
  XRRFreeScreenResources(resources);
  return result;
}

// The property holds four numbers per desktop: x, y, width and height. Desktop 2 therefore starts
// at index 8 and needs at least 12 values; a shorter list gives the whole screen.
Rect WorkAreaOf(Connection& connection, const Rect& screen) {
  const ::Window root = connection.Root();
  const std::vector<long> areas = ReadLongs(connection, root, connection.Intern("_NET_WORKAREA"), XA_CARDINAL);
  const std::vector<long> current =
      ReadLongs(connection, root, connection.Intern("_NET_CURRENT_DESKTOP"), XA_CARDINAL);
  // A missing or negative desktop number counts as desktop 0.
  const std::size_t desktop = current.empty() ? 0 : static_cast<std::size_t>(std::max(current[0], 0L));
  if (areas.size() < 4 * (desktop + 1)) return screen;
  const long* a = &areas[4 * desktop];
  const Rect area = Rect::FromPointSize({static_cast<int>(a[0]), static_cast<int>(a[1])},
                                        {static_cast<int>(a[2]), static_cast<int>(a[3])});
  // The published area may span several monitors: 3840x1050 at the origin, cut to a 1920x1080
  // screen, leaves 1920x1050. An empty overlap is taken as no usable answer.
  const Rect within = area.Intersect(screen);
  return within.IsEmpty() ? screen : within;
}

std::vector<::Window> Clients(Connection& connection) {
  const std::vector<long> listed =
      ReadLongs(connection, connection.Root(), connection.Intern("_NET_CLIENT_LIST"), XA_WINDOW);
  std::vector<::Window> clients(listed.begin(), listed.end());
  if (!clients.empty()) return clients;
  ::Window rootReturn = None;
  ::Window parent = None;
  ::Window* children = nullptr;
  unsigned count = 0;
  // Without a client list the root's direct children are taken. Xlib allocates that array, so it
  // is copied and then released with XFree.
  if (XQueryTree(connection.Get(), connection.Root(), &rootReturn, &parent, &children, &count) != 0 &&
      children != nullptr) {
    clients.assign(children, children + count);
  }
  if (children != nullptr) XFree(children);
  return clients;
}

// A failed query, as for a window that has just gone, counts as not viewable.
bool Viewable(Connection& connection, ::Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(connection.Get(), window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// The strut order of the properties: left, right, top, bottom.
constexpr ScreenEdge kStrutEdges[] = {ScreenEdge::Left, ScreenEdge::Right, ScreenEdge::Top, ScreenEdge::Bottom};

}  // namespace

ScreenLayout ReadScreenLayout(Connection& connection, const std::vector<XWindow>& ignore) {
  ScreenLayout layout;
  const Rect root = RootRect(connection);
  const std::optional<Rect> primary = PrimaryOutput(connection);
  // Window coordinates are used as root coordinates, so a primary output that starts elsewhere,
  // say at x = 1920, cannot serve as the screen.
  const Rect screen = primary && primary->left == 0 && primary->top == 0 ? *primary : root;
  layout.screen = screen.GetSize();
  layout.workArea = WorkAreaOf(connection, screen);
  const ::Atom partial = connection.Intern("_NET_WM_STRUT_PARTIAL");
  const ::Atom plain = connection.Intern("_NET_WM_STRUT");
  for (const ::Window client : Clients(connection)) {
    // Has to come before XSelectInput, which replaces this connection's event mask on the window:
    // the caller's own windows would lose their expose and pointer events.
    if (std::find(ignore.begin(), ignore.end(), client) != ignore.end()) continue;
    // Selected before the struts are read, so a change made in between is still reported.
    XSelectInput(connection.Get(), client, PropertyChangeMask | StructureNotifyMask);
    std::vector<long> struts = ReadLongs(connection, client, partial, XA_CARDINAL);
    // The first four values of the partial strut have the same meaning and order as the plain one,
    // so one loop serves both.
    if (struts.size() < 4) struts = ReadLongs(connection, client, plain, XA_CARDINAL);
    if (struts.size() < 4) continue;
    for (int i = 0; i < 4; ++i) {
      const int thickness = static_cast<int>(std::clamp(struts[i], 0L, 1L << 15));
      // A later strut must be strictly thicker to win, so the first of two equal ones stays.
      // Visibility costs a round trip and is asked just for a strut that would win; an unviewable
      // client is then dropped with all its edges.
      if (thickness == 0 || (layout.dock && layout.dock->thickness >= thickness)) continue;
      if (!Viewable(connection, client)) break;
      layout.dock = Dock{kStrutEdges[i], thickness, client};
    }
  }
  return layout;
}

}  // namespace desktop::x11
