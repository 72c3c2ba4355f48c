#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com/Unknown.h"

// Automation: an object whose members are called by number (DISPID) with
// VARIANT arguments. Unlike the system interface this one passes arguments
// in their natural order (first argument first) and the value of a property
// put as the only argument; there is no type information and no locale.
namespace com {

class Variant;

using DISPID = std::int32_t;

constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;

// Invoke kinds; a caller may combine METHOD and PROPERTYGET to mean
// "whichever the member is", as script callers do.
constexpr std::uint16_t DISPATCH_METHOD = 0x1;
constexpr std::uint16_t DISPATCH_PROPERTYGET = 0x2;
constexpr std::uint16_t DISPATCH_PROPERTYPUT = 0x4;

class IDispatch : public IUnknown {
 public:
  static constexpr IID kIid{0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

  // Maps member names (matched ignoring ASCII case) to their DISPIDs. ids
  // has room for names.size() entries; an unknown name gets DISPID_UNKNOWN
  // and the call returns DISP_E_UNKNOWNNAME after filling in every entry.
  virtual HRESULT GetIDsOfNames(std::span<const std::u16string_view> names, DISPID* ids) = 0;

  // Calls member id. result may be null when the caller wants no result;
  // otherwise it is overwritten (VT_EMPTY for a member that gives nothing).
  // Failures: DISP_E_MEMBERNOTFOUND for an unknown id or an unsupported kind,
  // DISP_E_BADPARAMCOUNT, DISP_E_TYPEMISMATCH, or the member's own code.
  virtual HRESULT Invoke(DISPID id, std::uint16_t flags, std::span<const Variant> args, Variant* result) = 0;
};

}  // namespace com
