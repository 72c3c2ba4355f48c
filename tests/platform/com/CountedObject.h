#pragma once

#include "platform/com/Unknown.h"

// A test object that counts its references in a place the test owns, so the
// count can be checked after the object is gone. It answers IUnknown only.
namespace comtest {

struct Counts {
  int refs = 0;
  bool destroyed = false;
};

class CountedObject final : public com::IUnknown {
 public:
  explicit CountedObject(Counts& counts) : counts_(counts) {}

  com::HRESULT QueryInterface(const com::IID& iid, void** out) override {
    *out = nullptr;
    if (iid != com::IUnknown::kIid) return com::E_NOINTERFACE;
    *out = this;
    AddRef();
    return com::S_OK;
  }
  std::uint32_t AddRef() override { return static_cast<std::uint32_t>(++counts_.refs); }
  // Out of line, so that the compiler cannot see the delete in a caller
  // and mistake a later release for a use after free.
  std::uint32_t Release() override;

 private:
  ~CountedObject() override = default;
  Counts& counts_;
};

}  // namespace comtest
