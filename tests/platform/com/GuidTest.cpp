/*
 * Tests the text form of GUIDs, the sorting and naming of HRESULTs, and how errors pass between
 * return codes and C++ exceptions. The GUID tests share one constant, so formatting and parsing
 * are held to the same value. The error tests run in both directions: ThrowIfFailed turns a
 * failing code into a ComError, and CurrentExceptionHResult turns the exception being handled back
 * into a code.
 */
#include "platform/com/Guid.h"

#include <gtest/gtest.h>

#include "platform/com/ComError.h"
#include "platform/com/HResult.h"

namespace {

constexpr com::Guid kHost{0xBF9EA151, 0xB5FE, 0x4A06, {0xA6, 0xB3, 0x36, 0x87, 0xD6, 0x60, 0x90, 0x37}};

TEST(Guid, BracedFormIsUpperCaseAndRoundTrips) {
  EXPECT_EQ(kHost.ToString(), "{BF9EA151-B5FE-4A06-A6B3-3687D6609037}");
  EXPECT_EQ(com::Guid::Parse(kHost.ToString()), kHost);
  EXPECT_EQ(com::kNullGuid.ToString(), "{00000000-0000-0000-0000-000000000000}");
}

TEST(Guid, ParsesLowerCaseAndTheUnbracedForm) {
  EXPECT_EQ(com::Guid::Parse("{bf9ea151-b5fe-4a06-a6b3-3687d6609037}"), kHost);
  EXPECT_EQ(com::Guid::Parse("BF9EA151-B5FE-4A06-A6B3-3687D6609037"), kHost);
}

class GuidRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(GuidRejects, GivesNoValue) { EXPECT_EQ(com::Guid::Parse(GetParam()), std::nullopt); }

// Braces must come as a pair. The fourth-last entry keeps the full length of 38 but has its first
// hyphen at the end, so checking length alone would let it through. A leading "+" must fail too,
// although common number parsers accept a sign.
INSTANTIATE_TEST_SUITE_P(Com, GuidRejects,
                         ::testing::Values("", "{}", "{BF9EA151-B5FE-4A06-A6B3-3687D6609037",
                                           "BF9EA151-B5FE-4A06-A6B3-3687D6609037}",
                                           "(BF9EA151-B5FE-4A06-A6B3-3687D6609037)",
                                           "{BF9EA151B5FE-4A06-A6B3-3687D6609037-}",
                                           "{BF9EA151-B5FE-4A06-A6B3-3687D660903G}",
                                           "{BF9EA151-B5FE-4A06-A6B3-3687D66090370}",
                                           "{+F9EA151-B5FE-4A06-A6B3-3687D6609037}"));

TEST(HResult, SuccessFailureAndNames) {
  EXPECT_TRUE(com::Succeeded(com::S_FALSE));
  EXPECT_TRUE(com::Failed(com::E_POINTER));
  EXPECT_EQ(static_cast<std::uint32_t>(com::DISP_E_MEMBERNOTFOUND), 0x80020003u);
  EXPECT_EQ(com::HResultName(com::CLASS_E_NOAGGREGATION), "CLASS_E_NOAGGREGATION");
  EXPECT_EQ(com::HResultName(com::MakeHResult(0x80001234)), "0x80001234");
}

TEST(ComError, CarriesItsCodeAndSaysWhatFailed) {
  try {
    com::ThrowIfFailed(com::E_OUTOFMEMORY, "wrapping a string");
    FAIL() << "no exception";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Error(), com::E_OUTOFMEMORY);
    EXPECT_STREQ(e.what(), "E_OUTOFMEMORY: wrapping a string");
  }
  // S_FALSE is a success code, so it comes back unchanged instead of being thrown, and the caller
  // can still tell it from S_OK.
  EXPECT_EQ(com::ThrowIfFailed(com::S_FALSE), com::S_FALSE);
}

TEST(ComError, CurrentExceptionHResultMapsEveryKind) {
  // The mapping takes no argument and reads the exception in flight, so it has to be called inside
  // the catch block.
  const auto code = [](auto thrower) {
    try {
      thrower();
    } catch (...) {
      return com::CurrentExceptionHResult();
    }
    return com::S_OK;
  };
  EXPECT_EQ(code([] { throw com::ComError(com::DISP_E_BADINDEX); }), com::DISP_E_BADINDEX);
  EXPECT_EQ(code([] { throw std::bad_alloc(); }), com::E_OUTOFMEMORY);
  EXPECT_EQ(code([] { throw 42; }), com::E_FAIL);
}

}  // namespace
