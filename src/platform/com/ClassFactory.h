#pragma once

#include "platform/com/Unknown.h"

// A class object: creates instances of one class. An in-process server hands
// one out from DllGetClassObject.
namespace com {

class IClassFactory : public IUnknown {
 public:
  static constexpr IID kIid{0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

  // Creates an object and queries it for iid. With a non-null outer the new
  // object is aggregated: it delegates its IUnknown to outer, and iid must be
  // IUnknown (CLASS_E_NOAGGREGATION from a class that cannot be aggregated,
  // E_NOINTERFACE for another iid). *out is null on every failure.
  virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;

  // Counts (lock true) or uncounts (lock false) a lock on the server, which
  // keeps it loaded while no object of it exists.
  virtual HRESULT LockServer(bool lock) = 0;
};

}  // namespace com
