#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

// Typed calls on an automation object by DISPID. Each helper raises
// ComError: E_POINTER for a null object, the object's HRESULT for a failed
// Invoke, DISP_E_TYPEMISMATCH for a result of another type, E_OUTOFMEMORY when
// a string cannot be converted. A null BSTR result reads as an empty string.
//
// Result types R: void, std::int32_t, bool, std::string (UTF-8), Bstr,
// ComPtr<IDispatch> (may be null: callers that need an object check it).
// Arguments: std::int32_t (or int), bool, std::string_view / const char*
// (UTF-8, sent as BSTR), or a Variant as it is.
namespace com {

// The untyped call all helpers go through.
Variant InvokeChecked(IDispatch* object, DISPID id, std::uint16_t flags, std::span<const Variant> args);

namespace detail {

inline Variant ToArg(const Variant& v) { return v; }
inline Variant ToArg(bool v) { return Variant::Bool(v); }
inline Variant ToArg(std::int32_t v) { return Variant::I4(v); }
// Strings are converted to UTF-16 here; running out of memory on the way
// raises ComError(E_OUTOFMEMORY).
Variant StringArg(std::string_view v);
inline Variant ToArg(std::string_view v) { return StringArg(v); }
inline Variant ToArg(const char* v) { return StringArg(v); }
inline Variant ToArg(const std::string& v) { return StringArg(v); }

template <class R>
R FromResult(const Variant& v);
template <>
inline void FromResult<void>(const Variant&) {}
template <>
inline std::int32_t FromResult<std::int32_t>(const Variant& v) {
  return v.AsI4();
}
template <>
inline bool FromResult<bool>(const Variant& v) {
  return v.AsBool();
}
template <>
inline Bstr FromResult<Bstr>(const Variant& v) {
  return v.AsBstr();
}
template <>
std::string FromResult<std::string>(const Variant& v);
template <>
inline ComPtr<IDispatch> FromResult<ComPtr<IDispatch>>(const Variant& v) {
  return v.AsDispatch();
}

}  // namespace detail

template <class R>
R GetProperty(IDispatch* object, DISPID id) {
  return detail::FromResult<R>(InvokeChecked(object, id, DISPATCH_PROPERTYGET, {}));
}
template <class R>
R GetProperty(const ComPtr<IDispatch>& object, DISPID id) {
  return GetProperty<R>(object.Get(), id);
}

template <class V>
void PutProperty(IDispatch* object, DISPID id, const V& value) {
  const std::array<Variant, 1> args = {detail::ToArg(value)};
  InvokeChecked(object, id, DISPATCH_PROPERTYPUT, args);
}
template <class V>
void PutProperty(const ComPtr<IDispatch>& object, DISPID id, const V& value) {
  PutProperty(object.Get(), id, value);
}

template <class R, class... A>
R CallMethod(IDispatch* object, DISPID id, const A&... args) {
  const std::array<Variant, sizeof...(A)> list = {detail::ToArg(args)...};
  return detail::FromResult<R>(InvokeChecked(object, id, DISPATCH_METHOD, list));
}
template <class R, class... A>
R CallMethod(const ComPtr<IDispatch>& object, DISPID id, const A&... args) {
  return CallMethod<R>(object.Get(), id, args...);
}

}  // namespace com
