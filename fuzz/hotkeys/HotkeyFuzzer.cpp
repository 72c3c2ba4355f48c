// Feeds arbitrary hotkey texts to the parser and, line by line, to the
// hotkey table, which registers them with the simulated desktop (atoms,
// registrations, the warning for a refused one) and clears them again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "hotkeys/HotkeyTable.h"
#include "hotkeys/KeyNames.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Window.h"
#include "plugin/PluginState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  (void)tb::ParseHotkeyText(input);
  (void)tb::KeyCodeOf(input);
  desktop::Reset();
  tb::PluginState::Reset();
  desktop::CreateParams params;
  params.className = "Control";
  tb::Plugin().controlWindow = desktop::CreateWindowEx(params);
  std::size_t start = 0;
  for (unsigned kind = 1; start <= input.size(); kind = kind % 5 + 1) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    tb::AddHotkey(std::string(input.substr(start, end - start)), "", static_cast<tb::HotkeyKind>(kind));
    start = end + 1;
  }
  tb::ClearHotkeys();
  tb::PluginState::Reset();
  return 0;
}
