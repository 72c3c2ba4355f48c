#pragma once

#include <memory>
#include <span>
#include <utility>

#include "hostsim/Model.h"
#include "platform/com/DispatchObject.h"

// The base of the host's automation objects: T's table answers the call from
// the model (Model.h), after the model has been brought up to date, the call
// is counted and any fault injected for (kind, DISPID) is applied.
namespace hostsim {

template <class T>
class SimObject : public com::DispatchObject<T> {
 public:
  com::HRESULT Invoke(com::DISPID id, std::uint16_t flags, std::span<const com::Variant> args,
                      com::Variant* result) override {
    state_->Sync();
    state_->CountCall(kind_, id);
    const auto fault = state_->FaultFor(kind_, id, flags);
    if (fault && !fault->nullValue) {
      if (result != nullptr) *result = com::Variant();
      return fault->hr;
    }
    const com::HRESULT hr = com::DispatchObject<T>::Invoke(id, flags, args, result);
    if (fault && com::Succeeded(hr) && result != nullptr) *result = NullLike(*result);
    return hr;
  }

 protected:
  SimObject(std::shared_ptr<Model> state, Object kind) : state_(std::move(state)), kind_(kind) {}

  Model& State() const { return *state_; }
  const Library& Music() const { return state_->Music(); }
  const std::shared_ptr<Model>& SharedState() const { return state_; }

 private:
  static com::Variant NullLike(const com::Variant& value) {
    if (value.Type() == com::VT_DISPATCH) return com::Variant::Dispatch(nullptr);
    if (value.Type() == com::VT_BSTR) return com::Variant::String(com::Bstr());
    return com::Variant();
  }

  std::shared_ptr<Model> state_;
  Object kind_;
};

}  // namespace hostsim
