#pragma once

#include <atomic>
#include <cstdint>

#include "platform/com/ClassFactory.h"

// The class object of the control, one per loaded library. Each reference
// handed out and each server lock holds a lock on the module, so a host that
// keeps the class object keeps the library loaded.
namespace tb {

class ClassObject final : public com::IClassFactory {
 public:
  static ClassObject& Instance();

  // The class object for clsid queried for iid; CLASS_E_CLASSNOTAVAILABLE
  // for any class but MCInterface.
  static com::HRESULT Get(const com::CLSID& clsid, const com::IID& iid, void** out);

  com::HRESULT QueryInterface(const com::IID& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  com::HRESULT CreateInstance(com::IUnknown* outer, const com::IID& iid, void** out) override;
  com::HRESULT LockServer(bool lock) override;

 private:
  ClassObject() = default;
  ~ClassObject() override = default;

  std::atomic<std::uint32_t> refs_{0};
};

}  // namespace tb
