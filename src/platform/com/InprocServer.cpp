/*
 * Turns a class id into a loaded shared library and forwards calls to its exports. ForClass reads
 * the path from the registry and hands it to Load, whose dlopen handle the object keeps until its
 * destructor closes it. Exports are looked up by name at each call, so a library that lacks one
 * still loads and fails only when that call is made.
 */
#include "platform/com/InprocServer.h"

#include <dlfcn.h>

#include "platform/registry/Key.h"

namespace com {

std::optional<std::string> FindInprocServer(const CLSID& clsid) {
  registry::Key key;
  const std::string name = "CLSID\\" + clsid.ToString() + "\\InprocServer32";
  if (registry::RegOpenKeyEx(registry::HKEY_CLASSES_ROOT, name, registry::KEY_READ, key.Put()) !=
      registry::ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::string path;
  // An empty path counts as unregistered, so ForClass raises REGDB_E_CLASSNOTREG instead of
  // passing it to dlopen.
  if (registry::RegQueryString(key.Get(), "", &path) != registry::ERROR_SUCCESS || path.empty()) {
    return std::nullopt;
  }
  return path;
}

std::unique_ptr<InprocServer> InprocServer::Load(const std::string& path) {
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    throw ComError(CO_E_DLLNOTFOUND, why != nullptr ? why : path);
  }
  return std::unique_ptr<InprocServer>(new InprocServer(handle, path));
}

std::unique_ptr<InprocServer> InprocServer::ForClass(const CLSID& clsid) {
  const auto path = FindInprocServer(clsid);
  if (!path) throw ComError(REGDB_E_CLASSNOTREG, clsid.ToString());
  return Load(*path);
}

// Objects and function pointers obtained from the library must be gone by now, because their code
// may be unmapped here.
InprocServer::~InprocServer() { ::dlclose(handle_); }

void* InprocServer::Symbol(const char* name) const { return ::dlsym(handle_, name); }

HRESULT InprocServer::GetClassObject(const CLSID& clsid, const IID& iid, void** out) const {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // *out is already null at this point, so a missing export cannot leave the caller a stale
  // pointer.
  const auto fn = reinterpret_cast<DllGetClassObjectFn>(Symbol("DllGetClassObject"));
  return fn != nullptr ? fn(clsid, iid, out) : CO_E_ERRORINDLL;
}

HRESULT InprocServer::CanUnloadNow() const {
  const auto fn = reinterpret_cast<DllCanUnloadNowFn>(Symbol("DllCanUnloadNow"));
  return fn != nullptr ? fn() : CO_E_ERRORINDLL;
}

HRESULT InprocServer::RegisterServer() const {
  const auto fn = reinterpret_cast<DllRegisterServerFn>(Symbol("DllRegisterServer"));
  return fn != nullptr ? fn() : CO_E_ERRORINDLL;
}

HRESULT InprocServer::UnregisterServer() const {
  const auto fn = reinterpret_cast<DllUnregisterServerFn>(Symbol("DllUnregisterServer"));
  return fn != nullptr ? fn() : CO_E_ERRORINDLL;
}

}  // namespace com
