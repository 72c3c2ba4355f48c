/*
 * Makes the untyped Invoke call behind the typed helpers and turns failure codes and failed string
 * allocations into ComError.
 */
#include "platform/com/Invoke.h"

#include <new>

#include "platform/com/ComError.h"

namespace com {

Variant InvokeChecked(IDispatch* object, DISPID id, std::uint16_t flags, std::span<const Variant> args) {
  if (object == nullptr) throw ComError(E_POINTER, "call on a null object");
  Variant result;
  const HRESULT hr = object->Invoke(id, flags, args, &result);
  // Only negative codes raise, so a call that returns S_FALSE still yields its result.
  if (Failed(hr)) throw ComError(hr, "Invoke of DISPID " + std::to_string(id));
  return result;
}

namespace detail {

Variant StringArg(std::string_view v) {
  try {
    return Variant::String(v);
  } catch (const std::bad_alloc&) {
    throw ComError(E_OUTOFMEMORY, "converting a string");
  }
}

template <>
std::string FromResult<std::string>(const Variant& v) {
  // Only bad_alloc is translated; the type mismatch that AsBstr raises keeps its own code.
  try {
    return v.AsBstr().ToUtf8();
  } catch (const std::bad_alloc&) {
    throw ComError(E_OUTOFMEMORY, "converting a string");
  }
}

}  // namespace detail
}  // namespace com
