/*
 * Turns what the simulated desktop and the substitute host recorded into events of the log. The
 * writers keep nothing between calls, so they may be called in any order. The time stamped is the
 * clock's at the moment of writing, not one taken from the record, so a caller that holds a record
 * back shifts its event. Nested values are first built as JSON text and passed as JsonText.
 */
#include "InteractionEvents.h"

#include <cstdint>
#include <string>

#include "platform/desktop/Clock.h"
#include "platform/desktop/System.h"
#include "platform/desktop/Window.h"
#include "popup/PopupProperties.h"

namespace tbhost {
namespace {

std::int64_t Now() { return static_cast<std::int64_t>(desktop::Now()); }

std::string ItemsJson(const desktop::Menu& menu) {
  std::string json = "[";
  for (const desktop::MenuItem& item : menu.Items()) {
    // The opening bracket alone makes the size 1, so a comma goes before each item but the first.
    if (json.size() > 1) json += ',';
    if (item.separator) {
      json += "{\"separator\":1}";
    } else if (item.submenu) {
      // A submenu goes through the same function and comes back as a complete array, so menus nest
      // to whatever depth they have; an empty one gives [].
      json += "{\"label\":" + JsonString(item.label) + ",\"items\":" + ItemsJson(*item.submenu) + '}';
    } else {
      json += "{\"id\":" + std::to_string(item.id) + ",\"label\":" + JsonString(item.label) +
              ",\"checked\":" + (item.checked ? "1" : "0") + ",\"greyed\":" + (item.greyed ? "1" : "0") + '}';
    }
  }
  return json + ']';
}

}  // namespace

void WriteMenu(EventLog& events, const desktop::MenuRecord& menu) {
  const std::string items = ItemsJson(menu.menu);
  events.Write(Now(), "menu",
               {{"kind", tb::PopupMenuKindName(desktop::GetProp(menu.owner, tb::kPopupMenuProperty))},
                {"items", JsonText{items}},
                {"chosen", std::int64_t{menu.chosen}}});
}

void WriteCursor(EventLog& events, desktop::HCURSOR cursor) {
  // Stays when the handle equals neither of the two standard cursors loaded below.
  const char* shape = "other";
  if (cursor == desktop::LoadCursor(desktop::IDC_ARROW)) shape = "arrow";
  if (cursor == desktop::LoadCursor(desktop::IDC_HAND)) shape = "hand";
  events.Write(Now(), "cursor", {{"shape", shape}});
}

void WriteShell(EventLog& events, const desktop::ShellOpenRecord& open) {
  const std::string arguments = JsonArray(open.arguments);
  events.Write(Now(), "shell", {{"verb", open.verb}, {"target", open.target}, {"arguments", JsonText{arguments}}});
}

void WriteHostCommand(EventLog& events, const hostsim::HostCommand& command) {
  if (command.kind == "playback") {
    events.Write(Now(), "playback", {{"command", command.name}});
  } else if (command.kind == "rating") {
    events.Write(Now(), "rating", {{"index", std::int64_t{command.index}}, {"rating", command.value}});
  } else {
    // position, playlist, volume and mute carry one value under their own
    // name, as sent.
    const std::string_view key = command.kind == "position" ? std::string_view("seconds")
                                 : command.kind == "playlist" ? std::string_view("position")
                                                              : std::string_view(command.kind);
    // The event is named after the kind, and only the key varies: kind "playlist" with value 3 is
    // written as event "playlist" with position 3, kind "volume" as event "volume" with key
    // volume.
    events.Write(Now(), command.kind, {{key, command.value}});
  }
}

}  // namespace tbhost
