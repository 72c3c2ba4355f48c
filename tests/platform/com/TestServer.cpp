/*
 * A small in-process COM server for the activation tests. The exported entry point checks the
 * CLSID and hands out a static class factory, which creates automation objects driven by a member
 * table. Two global counters tie the parts together: objects count themselves, while factory
 * references and explicit locks share the other, and the library may unload only when both are
 * zero. Registration writes to the registry from inside the library.
 */
#include "TestServer.h"

#include <atomic>

#include "platform/com/ClassFactory.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/ServerExports.h"
#include "platform/registry/Key.h"

namespace {

std::atomic<int> gObjects{0};
std::atomic<int> gLocks{0};

class Doubler final : public com::DispatchObject<Doubler> {
 public:
  Doubler() { ++gObjects; }
  ~Doubler() override { --gObjects; }

  // The table has static storage, so the returned span stays valid after the call.
  static std::span<const com::DispatchMember<Doubler>> Table() {
    static constexpr com::DispatchMember<Doubler> kTable[] = {
        {.id = 1, .name = u"Twice", .method = &Doubler::Twice},
        {.id = 2, .name = u"Objects", .get = &Doubler::Objects},
    };
    return kTable;
  }

 private:
  com::Variant Twice(std::span<const com::Variant> args) {
    // Has to come before args[0], which needs at least one element. An argument of 21 gives 42.
    com::RequireArgCount(args, 1);
    return com::Variant::I4(args[0].AsI4() * 2);
  }
  com::Variant Objects() { return com::Variant::I4(gObjects); }
};

class Factory final : public com::IClassFactory {
 public:
  com::HRESULT QueryInterface(const com::IID& iid, void** out) override {
    // The result is cleared before the interface check, so a refused caller sees null and no
    // reference is counted.
    if (out == nullptr) return com::E_POINTER;
    *out = nullptr;
    if (iid != com::IUnknown::kIid && iid != com::IClassFactory::kIid) return com::E_NOINTERFACE;
    *out = static_cast<com::IClassFactory*>(this);
    AddRef();
    return com::S_OK;
  }
  // The factory is a static object: its references are server locks.
  std::uint32_t AddRef() override { return static_cast<std::uint32_t>(++gLocks); }
  // Nothing is deleted at zero because the factory is static; the drop only lets the library
  // unload again.
  std::uint32_t Release() override { return static_cast<std::uint32_t>(--gLocks); }

  com::HRESULT CreateInstance(com::IUnknown* outer, const com::IID& iid, void** out) override {
    if (out == nullptr) return com::E_POINTER;
    *out = nullptr;
    // Refused before an object is made, so gObjects stays unchanged and the caller's pointer is
    // already null.
    if (outer != nullptr) return com::CLASS_E_NOAGGREGATION;
    auto object = com::MakeObject<Doubler>();
    // The caller's reference comes from this query, which also decides whether the requested
    // interface exists.
    return object->QueryInterface(iid, out);
  }
  com::HRESULT LockServer(bool lock) override {
    // Shares the counter with AddRef and Release, so each lock needs a matching unlock before
    // unloading is allowed.
    gLocks += lock ? 1 : -1;
    return com::S_OK;
  }
};

Factory gFactory;

}  // namespace

com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid, void** out) {
  if (clsid != testserver::kClsid) return com::CLASS_E_CLASSNOTAVAILABLE;
  return gFactory.QueryInterface(iid, out);
}

com::HRESULT DllCanUnloadNow() {
  return gObjects == 0 && gLocks == 0 ? com::S_OK : com::S_FALSE;
}

// Registers the class from inside the library, as a real server does; the
// store is the one $TUNEBEACON_REGISTRY names.
com::HRESULT DllRegisterServer() {
  registry::Key key;
  const std::string name = "CLSID\\" + testserver::kClsid.ToString() + "\\InprocServer32";
  if (registry::RegCreateKeyEx(registry::HKEY_CLASSES_ROOT, name, registry::KEY_WRITE, key.Put()) != 0 ||
      registry::RegSetString(key.Get(), "", "registered-by-the-server") != 0) {
    return com::SELFREG_E_CLASS;
  }
  return com::S_OK;
}

// Deletes the whole key of the class, including the InprocServer32 subkey that registration
// created.
com::HRESULT DllUnregisterServer() {
  return registry::RegDeleteTree(registry::HKEY_CLASSES_ROOT, "CLSID\\" + testserver::kClsid.ToString()) == 0
             ? com::S_OK
             : com::SELFREG_E_CLASS;
}

