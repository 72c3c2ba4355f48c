#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

// The automation value: the five types the plug-in and its host exchange.
// A Variant owns what it holds: its string, or a counted reference to its
// object, released when the Variant goes away or is overwritten.
namespace com {

using VARTYPE = std::uint16_t;
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_BOOL = 11;

// VT_BOOL values: all bits set for true. Any non-zero value reads as true.
using VARIANT_BOOL = std::int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

class Variant {
 public:
  // VT_EMPTY.
  Variant() = default;

  static Variant I4(std::int32_t value);
  static Variant Bool(bool value);
  // VT_BOOL with the exact bits given, for hosts that send 1 for true.
  static Variant BoolBits(VARIANT_BOOL bits);
  static Variant String(Bstr value);
  static Variant String(std::string_view utf8);
  // VT_DISPATCH; a null object is a valid value.
  static Variant Dispatch(ComPtr<IDispatch> object);

  VARTYPE Type() const;

  // The readers raise ComError(DISP_E_TYPEMISMATCH) when the type differs,
  // except that AsDispatch reads VT_EMPTY as a null object.
  std::int32_t AsI4() const;
  bool AsBool() const;
  const Bstr& AsBstr() const;
  ComPtr<IDispatch> AsDispatch() const;

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  using Value = std::variant<std::monostate, std::int32_t, VARIANT_BOOL, Bstr, ComPtr<IDispatch>>;
  template <std::size_t I, class... A>
  explicit Variant(std::in_place_index_t<I> index, A&&... args) : value_(index, std::forward<A>(args)...) {}

  Value value_;
};

}  // namespace com
