/*
 * Tests the string and variant wrappers used for automation calls. Strings are checked for the
 * difference between null and empty and for conversion between UTF-8 and UTF-16. Variants are
 * checked for the type each factory sets and for strict reading: a getter does not convert from
 * another type but throws a ComError.
 */
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include "platform/com/ComError.h"

namespace {

using com::Variant;

TEST(Bstr, NullReadsAsEmptyButDiffersFromEmpty) {
  const com::Bstr null;
  const com::Bstr empty(u"");
  EXPECT_TRUE(null.IsNull());
  EXPECT_FALSE(empty.IsNull());
  EXPECT_EQ(null.ToUtf8(), "");
  EXPECT_EQ(null.Length(), 0u);
  EXPECT_NE(null, empty);
}

TEST(Bstr, ConvertsBetweenUtf16AndUtf8) {
  // Covers both hard cases: the o with diaeresis takes two UTF-8 bytes but one UTF-16 unit, and
  // the note takes four bytes and a surrogate pair.
  const auto b = com::Bstr::FromUtf8("Bj\xC3\xB6rk \xF0\x9F\x8E\xB5");
  EXPECT_EQ(b.View(), u"Bj\u00F6rk \U0001F3B5");
  EXPECT_EQ(b.ToUtf8(), "Bj\xC3\xB6rk \xF0\x9F\x8E\xB5");
}

TEST(Variant, EachFactoryGivesItsType) {
  EXPECT_EQ(Variant().Type(), com::VT_EMPTY);
  EXPECT_EQ(Variant::I4(-7).Type(), com::VT_I4);
  EXPECT_EQ(Variant::I4(-7).AsI4(), -7);
  EXPECT_EQ(Variant::Bool(true).Type(), com::VT_BOOL);
  EXPECT_EQ(Variant::String("x").Type(), com::VT_BSTR);
  EXPECT_EQ(Variant::String("x").AsBstr().ToUtf8(), "x");
  EXPECT_EQ(Variant::Dispatch(nullptr).Type(), com::VT_DISPATCH);
}

TEST(Variant, BooleansAreAllBitsAndAnyNonZeroIsTrue) {
  // VARIANT_TRUE is -1, not 1, so a true value must be stored with all bits set, while reading
  // accepts other non-zero bits.
  EXPECT_EQ(Variant::Bool(true), Variant::BoolBits(com::VARIANT_TRUE));
  EXPECT_TRUE(Variant::BoolBits(1).AsBool());
  EXPECT_FALSE(Variant::Bool(false).AsBool());
}

TEST(Variant, ReadingAnotherTypeIsATypeMismatch) {
  const auto mismatch = [](auto read) {
    try {
      read();
    } catch (const com::ComError& e) {
      return e.Error();
    }
    return com::S_OK;
  };
  EXPECT_EQ(mismatch([] { Variant::String("1").AsI4(); }), com::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(mismatch([] { Variant::I4(1).AsBool(); }), com::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(mismatch([] { Variant().AsBstr(); }), com::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(mismatch([] { Variant::I4(0).AsDispatch(); }), com::DISP_E_TYPEMISMATCH);
  // An empty variant reads as a null object, unlike the integer 0 above, which is a mismatch.
  EXPECT_EQ(Variant().AsDispatch(), nullptr);
}

}  // namespace
