#pragma once

#include <optional>
#include <string>

#include "Output.h"
#include "platform/com/Guid.h"

// The plug-in's registration as the player sees it: the host's plug-in key
// names the class, the class names the library.
namespace tbhost {

constexpr int kExitFailure = 1;
constexpr int kExitSetup = 2;

// Where the player looks for the plug-in's class.
constexpr const char* kPluginKey = "Software\\J. River\\Media Jukebox\\Plugins\\Interface\\Tune Beacon";

// The plug-in's class id from the host's key, or nothing when the plug-in
// is not registered there.
std::optional<com::CLSID> RegisteredClass();

// Loads the library and calls DllRegisterServer; the exit status.
int Register(Output& out, const std::string& path);

// Calls DllUnregisterServer of the library, or of the registered one when
// path is empty; the exit status.
int Unregister(Output& out, std::string path);

}  // namespace tbhost
