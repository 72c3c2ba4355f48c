#pragma once

#include <utility>

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Invoke.h"

// The common part of the typed host objects: one counted reference to a host
// automation object, possibly null. Copies share the object; the reference is
// released with the last copy. Every call on a null object raises
// com::ComError(E_POINTER), every failed call the host's HRESULT (see
// platform/com/Invoke.h); strings arrive as UTF-8, a null string as "".
namespace tb {

class HostObject {
 public:
  HostObject() = default;
  explicit HostObject(com::ComPtr<com::IDispatch> object) : object_(std::move(object)) {}

  bool IsNull() const { return !object_; }
  explicit operator bool() const { return static_cast<bool>(object_); }
  const com::ComPtr<com::IDispatch>& Dispatch() const { return object_; }

  friend bool operator==(const HostObject&, const HostObject&) = default;

 protected:
  template <class R>
  R Get(com::DISPID id) const {
    return com::GetProperty<R>(object_, id);
  }
  template <class V>
  void Put(com::DISPID id, const V& value) const {
    com::PutProperty(object_, id, value);
  }
  template <class R, class... A>
  R Call(com::DISPID id, const A&... args) const {
    return com::CallMethod<R>(object_, id, args...);
  }

 private:
  com::ComPtr<com::IDispatch> object_;
};

}  // namespace tb
