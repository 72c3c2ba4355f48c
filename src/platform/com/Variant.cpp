/*
 * Builds and reads a tagged value by position in the underlying std::variant, not by type. The
 * indexes in the factories and readers and the order of kTypes must all follow the order of
 * Value's alternatives. Reading a BOOL with AsI4 raises a type mismatch instead of converting it.
 */
#include "platform/com/Variant.h"

#include <array>

#include "platform/com/ComError.h"

namespace com {

Variant Variant::I4(std::int32_t value) { return Variant(std::in_place_index<1>, value); }

Variant Variant::Bool(bool value) { return BoolBits(value ? VARIANT_TRUE : VARIANT_FALSE); }

// Keeps the bits as sent: BoolBits(1) reads as true, yet compares unequal to Bool(true), which
// holds -1.
Variant Variant::BoolBits(VARIANT_BOOL bits) { return Variant(std::in_place_index<2>, bits); }

Variant Variant::String(Bstr value) { return Variant(std::in_place_index<3>, std::move(value)); }

Variant Variant::String(std::string_view utf8) { return String(Bstr::FromUtf8(utf8)); }

Variant Variant::Dispatch(ComPtr<IDispatch> object) {
  return Variant(std::in_place_index<4>, std::move(object));
}

VARTYPE Variant::Type() const {
  static constexpr std::array<VARTYPE, 5> kTypes = {VT_EMPTY, VT_I4, VT_BOOL, VT_BSTR, VT_DISPATCH};
  return kTypes[value_.index()];
}

std::int32_t Variant::AsI4() const {
  if (const auto* v = std::get_if<1>(&value_)) return *v;
  throw ComError(DISP_E_TYPEMISMATCH, "expected an I4 value");
}

bool Variant::AsBool() const {
  if (const auto* v = std::get_if<2>(&value_)) return *v != VARIANT_FALSE;
  throw ComError(DISP_E_TYPEMISMATCH, "expected a BOOL value");
}

// The reference points into this Variant, so it must not be used after the Variant is destroyed or
// overwritten.
const Bstr& Variant::AsBstr() const {
  if (const auto* v = std::get_if<3>(&value_)) return *v;
  throw ComError(DISP_E_TYPEMISMATCH, "expected a BSTR value");
}

ComPtr<IDispatch> Variant::AsDispatch() const {
  if (const auto* v = std::get_if<4>(&value_)) return *v;
  if (value_.index() == 0) return nullptr;
  throw ComError(DISP_E_TYPEMISMATCH, "expected a DISPATCH value");
}

}  // namespace com
