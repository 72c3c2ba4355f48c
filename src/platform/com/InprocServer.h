#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/com/ClassFactory.h"
#include "platform/com/ComError.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

// Activation of in-process servers: a shared library that exports, with C
// linkage and these signatures,
//
//   com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid, void** out);
//   com::HRESULT DllCanUnloadNow();
//   com::HRESULT DllRegisterServer();
//   com::HRESULT DllUnregisterServer();
//
// A class is found through the registry: the default value of
// HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32 is the library's full path.
//
// There is no process-wide list of loaded servers: whoever loads one owns it,
// releases every object it made, may ask CanUnloadNow, and then destroys the
// InprocServer, which unloads the library. A library loaded this way has its
// own copy of the platform layers; it shares the registry store through the
// store file (see registry/Registry.h), not through in-process settings.
namespace com {

using DllGetClassObjectFn = HRESULT (*)(const CLSID& clsid, const IID& iid, void** out);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();

// The registered library path of clsid, or no value when the class (or its
// InprocServer32 key or value) is not registered.
std::optional<std::string> FindInprocServer(const CLSID& clsid);

class InprocServer {
 public:
  // Loads the library (dlopen, symbols resolved now, kept local). Raises
  // ComError(CO_E_DLLNOTFOUND) with the loader's message when it cannot.
  static std::unique_ptr<InprocServer> Load(const std::string& path);

  // Loads the library registered for clsid. Raises
  // ComError(REGDB_E_CLASSNOTREG) when the class is not registered, and what
  // Load raises otherwise.
  static std::unique_ptr<InprocServer> ForClass(const CLSID& clsid);

  ~InprocServer();
  InprocServer(const InprocServer&) = delete;
  InprocServer& operator=(const InprocServer&) = delete;

  const std::string& Path() const { return path_; }

  // The library's exports; CO_E_ERRORINDLL when the library lacks one.
  HRESULT GetClassObject(const CLSID& clsid, const IID& iid, void** out) const;
  HRESULT CanUnloadNow() const;
  HRESULT RegisterServer() const;
  HRESULT UnregisterServer() const;

  // Gets the class object for clsid and creates an instance queried for T.
  // Raises ComError with the first failing HRESULT.
  template <class T>
  ComPtr<T> CreateInstance(const CLSID& clsid, IUnknown* outer = nullptr) const;

 private:
  InprocServer(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  void* Symbol(const char* name) const;

  void* handle_;
  std::string path_;
};

template <class T>
ComPtr<T> InprocServer::CreateInstance(const CLSID& clsid, IUnknown* outer) const {
  ComPtr<IClassFactory> factory;
  ThrowIfFailed(GetClassObject(clsid, IClassFactory::kIid, factory.ReleaseAndGetVoidAddressOf()),
                "class object of " + clsid.ToString());
  ComPtr<T> object;
  ThrowIfFailed(factory->CreateInstance(outer, T::kIid, object.ReleaseAndGetVoidAddressOf()),
                "instance of " + clsid.ToString());
  return object;
}

}  // namespace com
