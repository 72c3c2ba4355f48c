#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "platform/com/ComPtr.h"
#include "platform/com/DispatchTable.h"

// A complete automation object in a few lines: reference counting,
// QueryInterface for IUnknown and IDispatch, and Invoke and GetIDsOfNames
// answered from T's table (see DispatchTable.h). T derives from
// DispatchObject<T> and provides
//
//   static std::span<const com::DispatchMember<T>> Table();
//
// Create objects with MakeObject, which hands out the first reference; the
// object deletes itself when the last reference is released. A subclass that
// offers further interfaces overrides FindInterface; one that needs to see
// every call first (fault injection, call records) overrides Invoke and calls
// DispatchObject::Invoke for the normal answer.
namespace com {

template <class T>
class DispatchObject : public IDispatch {
 public:
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = FindInterface(iid);
    if (*out == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetIDsOfNames(std::span<const std::u16string_view> names, DISPID* ids) override {
    return GetIDsFromTable<T>(T::Table(), names, ids);
  }
  HRESULT Invoke(DISPID id, std::uint16_t flags, std::span<const Variant> args, Variant* result) override {
    return InvokeFromTable<T>(static_cast<T&>(*this), T::Table(), id, flags, args, result);
  }

 protected:
  DispatchObject() = default;

  // The interface pointer for iid without a new reference, or null.
  virtual void* FindInterface(const IID& iid) {
    if (iid == IUnknown::kIid || iid == IDispatch::kIid) return static_cast<IDispatch*>(this);
    return nullptr;
  }

 private:
  std::atomic<std::uint32_t> refs_{0};
};

// Creates a U and returns the first reference to it as a ComPtr<T>.
template <class U, class... A>
ComPtr<U> MakeObject(A&&... args) {
  return ComPtr<U>(new U(std::forward<A>(args)...));
}

}  // namespace com
