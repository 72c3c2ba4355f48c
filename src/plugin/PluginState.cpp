#include "plugin/PluginState.h"

namespace tb {

PluginState& PluginState::Instance() {
  static PluginState state;
  return state;
}

void PluginState::Reset() { Instance() = PluginState(); }

PluginState& Plugin() { return PluginState::Instance(); }

}  // namespace tb
