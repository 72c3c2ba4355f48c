#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com/ComError.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"
#include "platform/text/AsciiCase.h"
#include "platform/text/Utf.h"

// Automation objects written as a table: one row per DISPID, with the member
// functions of T that answer a property get, a property put and a method
// call. A row leaves empty what the member does not support. Members report
// failures by raising ComError; InvokeFromTable turns every exception into
// the HRESULT the caller receives, so no exception leaves an Invoke.
//
//   static constexpr com::DispatchMember<Mixer> kTable[] = {
//       {.id = 1, .name = u"Volume", .get = &Mixer::GetVolume, .put = &Mixer::PutVolume},
//   };
namespace com {

template <class T>
struct DispatchMember {
  DISPID id = DISPID_UNKNOWN;
  // The name GetIDsOfNames knows the member by; empty for a member that is
  // only reached by number.
  std::u16string_view name{};
  Variant (T::*get)() = nullptr;
  void (T::*put)(const Variant& value) = nullptr;
  Variant (T::*method)(std::span<const Variant> args) = nullptr;
};

// Raises DISP_E_BADPARAMCOUNT unless args has exactly count entries.
inline void RequireArgCount(std::span<const Variant> args, std::size_t count) {
  if (args.size() != count) throw ComError(DISP_E_BADPARAMCOUNT);
}

template <class T>
HRESULT InvokeFromTable(T& self, std::span<const DispatchMember<T>> table, DISPID id, std::uint16_t flags,
                        std::span<const Variant> args, Variant* result) {
  const DispatchMember<T>* member = nullptr;
  for (const auto& row : table) {
    if (row.id == id) member = &row;
  }
  if (member == nullptr) return DISP_E_MEMBERNOTFOUND;
  try {
    Variant value;
    if ((flags & DISPATCH_METHOD) && member->method) {
      value = (self.*(member->method))(args);
    } else if ((flags & DISPATCH_PROPERTYGET) && member->get) {
      RequireArgCount(args, 0);
      value = (self.*(member->get))();
    } else if ((flags & DISPATCH_PROPERTYPUT) && member->put) {
      RequireArgCount(args, 1);
      (self.*(member->put))(args[0]);
    } else {
      return DISP_E_MEMBERNOTFOUND;
    }
    if (result != nullptr) *result = std::move(value);
    return S_OK;
  } catch (...) {
    return CurrentExceptionHResult();
  }
}

template <class T>
HRESULT GetIDsFromTable(std::span<const DispatchMember<T>> table, std::span<const std::u16string_view> names,
                        DISPID* ids) {
  if (ids == nullptr && !names.empty()) return E_POINTER;
  HRESULT hr = S_OK;
  for (std::size_t i = 0; i < names.size(); ++i) {
    ids[i] = DISPID_UNKNOWN;
    const std::string wanted = text::Utf16ToUtf8(names[i]);
    for (const auto& row : table) {
      if (!row.name.empty() && text::EqualsNoCase(text::Utf16ToUtf8(row.name), wanted)) ids[i] = row.id;
    }
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

}  // namespace com
