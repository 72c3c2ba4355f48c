/*
 * Hands out the class object and creates controls through it. Get checks the class id and passes
 * the query to the single static instance, whose CreateInstance forwards to CMCInterface::Create.
 * References and server locks both end up in the module's lock count, which the application object
 * keeps.
 */
#include "shell/ClassObject.h"

#include "shell/CMCInterface.h"
#include "shell/CTunebeaconApp.h"

namespace tb {

ClassObject& ClassObject::Instance() {
  static ClassObject object;
  return object;
}

com::HRESULT ClassObject::Get(const com::CLSID& clsid, const com::IID& iid, void** out) {
  if (out == nullptr) return com::E_POINTER;
  *out = nullptr;
  if (clsid != kClsidMCInterface) return com::CLASS_E_CLASSNOTAVAILABLE;
  return Instance().QueryInterface(iid, out);
}

com::HRESULT ClassObject::QueryInterface(const com::IID& iid, void** out) {
  if (out == nullptr) return com::E_POINTER;
  if (iid != com::IUnknown::kIid && iid != com::IClassFactory::kIid) {
    *out = nullptr;
    return com::E_NOINTERFACE;
  }
  *out = static_cast<com::IClassFactory*>(this);
  AddRef();
  return com::S_OK;
}

std::uint32_t ClassObject::AddRef() {
  CTunebeaconApp::Instance().Lock();
  return ++refs_;
}

// Reaching zero deletes nothing, because Instance() keeps the object in static storage.
std::uint32_t ClassObject::Release() {
  CTunebeaconApp::Instance().Unlock();
  return --refs_;
}

com::HRESULT ClassObject::CreateInstance(com::IUnknown* outer, const com::IID& iid, void** out) {
  return CMCInterface::Create(outer, iid, out);
}

// Server locks change the module's count but not refs_, so each LockServer(true) needs its own
// LockServer(false).
com::HRESULT ClassObject::LockServer(bool lock) {
  if (lock) {
    CTunebeaconApp::Instance().Lock();
  } else {
    CTunebeaconApp::Instance().Unlock();
  }
  return com::S_OK;
}

}  // namespace tb
