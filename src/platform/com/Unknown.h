#pragma once

#include <cstdint>

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

// The root of every COM interface. An object counts the references handed out
// to it and destroys itself when the last one is released; QueryInterface
// hands out a counted reference to another of its interfaces, or stores null
// and returns E_NOINTERFACE. Interfaces are abstract classes whose static kIid
// names them, so that ComPtr<T>::As and QueryInterface<T> can find the id.
//
// Objects are created and destroyed by the module that implements them; the
// destructor is protected so that nobody deletes an object past its count.
namespace com {

class IUnknown {
 public:
  static constexpr IID kIid{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

  // On success *out holds a counted reference that the caller releases.
  // *out is set to null on every failure; out itself must not be null
  // (E_POINTER).
  virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

}  // namespace com
