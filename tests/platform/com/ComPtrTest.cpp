/*
 * Checks the smart pointer's reference counting with CountedObject, whose counts live in the test
 * and can be read after the object has deleted itself. The cases follow a reference through
 * copies, moves, exceptions, out parameters, raw pointers and interface queries.
 */
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "CountedObject.h"
#include "platform/com/Dispatch.h"

namespace {

using comtest::CountedObject;
using comtest::Counts;

TEST(ComPtr, CopiesCountAndMovesTransfer) {
  Counts counts;
  {
    // A new object starts at 0 references, and the pointer adds the first.
    com::ComPtr<com::IUnknown> a(new CountedObject(counts));
    EXPECT_EQ(counts.refs, 1);
    com::ComPtr<com::IUnknown> b = a;
    EXPECT_EQ(counts.refs, 2);
    // A move hands over the reference, so the count stays at 2 and b is left empty.
    com::ComPtr<com::IUnknown> c = std::move(b);
    EXPECT_EQ(counts.refs, 2);
    EXPECT_FALSE(b);
    b = c;
    EXPECT_EQ(counts.refs, 3);
    b = nullptr;
    EXPECT_EQ(counts.refs, 2);
  }
  EXPECT_TRUE(counts.destroyed);
  EXPECT_EQ(counts.refs, 0);
}

TEST(ComPtr, ReleasesWhenAnExceptionLeavesTheScope) {
  Counts counts;
  EXPECT_THROW(
      {
        com::ComPtr<com::IUnknown> p(new CountedObject(counts));
        throw std::runtime_error("leaving");
      },
      std::runtime_error);
  EXPECT_TRUE(counts.destroyed);
}

TEST(ComPtr, OutParameterSlotReleasesTheOldObjectFirst) {
  Counts first;
  Counts second;
  com::ComPtr<com::IUnknown> p(new CountedObject(first));
  com::ComPtr<com::IUnknown> other(new CountedObject(second));
  // The slot is emptied before the call writes to it, or the first object's reference would be
  // lost. The new one is counted by QueryInterface itself, which makes 2 with the one in other.
  ASSERT_EQ(other->QueryInterface(com::IUnknown::kIid, p.ReleaseAndGetVoidAddressOf()), com::S_OK);
  EXPECT_TRUE(first.destroyed);
  EXPECT_EQ(second.refs, 2);
  EXPECT_EQ(p, other);
}

TEST(ComPtr, AttachAdoptsAndDetachGivesUp) {
  Counts counts;
  auto* raw = new CountedObject(counts);
  // Attach takes over a reference without adding one, so the test has to make it by hand. After
  // Detach it belongs to the raw pointer and has to be released there.
  raw->AddRef();
  auto p = com::ComPtr<com::IUnknown>::Attach(raw);
  EXPECT_EQ(counts.refs, 1);
  com::IUnknown* back = p.Detach();
  EXPECT_FALSE(p);
  EXPECT_EQ(counts.refs, 1);
  back->Release();
  EXPECT_TRUE(counts.destroyed);
}

TEST(ComPtr, AsQueriesAndFailsCleanly) {
  Counts counts;
  com::ComPtr<com::IUnknown> p(new CountedObject(counts));
  com::ComPtr<com::IUnknown> same;
  EXPECT_EQ(p.As(&same), com::S_OK);
  EXPECT_EQ(same, p);
  EXPECT_EQ(counts.refs, 2);
  com::ComPtr<com::IDispatch> dispatch;
  EXPECT_EQ(p.As(&dispatch), com::E_NOINTERFACE);
  EXPECT_FALSE(dispatch);
  com::ComPtr<com::IUnknown> none;
  // A query on a null pointer also clears the target, which gives back the second reference.
  EXPECT_EQ(none.As(&same), com::E_POINTER);
  EXPECT_FALSE(same);
  EXPECT_EQ(counts.refs, 1);
}

}  // namespace
