#pragma once

#include <string>
#include <string_view>

#include "platform/com/HResult.h"

// Registration of the plug-in. The host finds interface plug-ins under two
// keys of HKEY_LOCAL_MACHINE (one per host generation); the class itself is
// found through the standard COM keys under HKEY_CLASSES_ROOT.
namespace tb {

// The two places the host looks for its interface plug-ins, with the
// plug-in's key name formed by kHostKeyFormat.
constexpr std::string_view kHostKeyPrefix = "Software\\J. River\\Media Jukebox\\Plugins\\Interface\\";
constexpr std::string_view kExchangeHostKeyPrefix =
    "Software\\J. River\\Music Exchange\\1.0\\Media Jukebox\\Plugins\\Interface\\";
constexpr const char* kHostKeyFormat = "%sTune Beacon";

// The plug-in's key under a prefix ("…\Interface\Tune Beacon").
std::string HostKeyName(std::string_view prefix);

// Writes the host's plug-in keys: first under kHostKeyPrefix, and only when
// that key could be created, under kExchangeHostKeyPrefix, where a failure is
// ignored. Each gets, in order: "CLSID", "IVersion" = 1, "Company",
// "Version", "URL" = "", "Copyright", "PluginMode" = 1.
void WriteHostKeys();

// The class, its ProgIDs, the type library, the interface and the AppID,
// with modulePath as the server's path. SELFREG_E_CLASS when a key or value
// cannot be written.
com::HRESULT RegisterComClass(const std::string& modulePath);

// Removes what RegisterComClass wrote and nothing else. S_OK also when it
// was not registered; SELFREG_E_CLASS when a key cannot be removed.
com::HRESULT UnregisterComClass();

// What the library's DllRegisterServer does: the host keys, then the COM
// registration, whose result it returns.
com::HRESULT RegisterServer(const std::string& modulePath);

}  // namespace tb
