/*
 * Registers and unregisters the plug-in by loading its library and calling the entry point inside
 * it, then turns the HRESULT into an exit status. Register needs a path, while Unregister can find
 * the library itself, going from the host's key to the class id and from there to the library's
 * path.
 */
#include "Registration.h"

#include <filesystem>

#include "platform/com/InprocServer.h"
#include "platform/registry/Key.h"
#include "platform/registry/Registry.h"

namespace tbhost {

std::optional<com::CLSID> RegisteredClass() {
  registry::Key key;
  std::string text;
  if (registry::RegOpenKeyEx(registry::HKEY_LOCAL_MACHINE, kPluginKey, registry::KEY_READ, key.Put()) !=
          registry::ERROR_SUCCESS ||
      registry::RegQueryString(key.Get(), "CLSID", &text) != registry::ERROR_SUCCESS) {
    return std::nullopt;
  }
  return com::Guid::Parse(text);
}

int Register(Output& out, const std::string& path) {
  if (!std::filesystem::exists(path)) return Fail(kExitSetup, "plug-in library missing: " + path);
  // The path is made absolute and tidied as text, so ./a/../b.so given in /w becomes /w/b.so.
  const auto server = com::InprocServer::Load(std::filesystem::absolute(path).lexically_normal().string());
  out.Step("loaded %s", server->Path().c_str());
  const com::HRESULT hr = server->RegisterServer();
  out.Step("DllRegisterServer: %s", com::HResultName(hr).c_str());
  return com::Succeeded(hr) ? 0 : kExitFailure;
}

int Unregister(Output& out, std::string path) {
  if (path.empty()) {
    const auto clsid = RegisteredClass();
    // Either lookup can come back empty, and both cases end as not registered.
    const auto registered = clsid ? com::FindInprocServer(*clsid) : std::nullopt;
    if (!registered) return Fail(kExitSetup, "plug-in not registered");
    path = *registered;
  }
  if (!std::filesystem::exists(path)) return Fail(kExitSetup, "plug-in library missing: " + path);
  const auto server = com::InprocServer::Load(path);
  out.Step("loaded %s", server->Path().c_str());
  const com::HRESULT hr = server->UnregisterServer();
  out.Step("DllUnregisterServer: %s", com::HResultName(hr).c_str());
  return com::Succeeded(hr) ? 0 : kExitFailure;
}

}  // namespace tbhost
