/*
 * Checks both ends of the automation layer on one small object. Sample offers its members through
 * a table of ids, names and handlers; the typed helpers reach them through Invoke and raise a
 * ComError when it fails. Code() turns that error back into its number so that it can be compared.
 * Direct calls to Invoke and GetIDsOfNames check what the helpers hide, such as the kinds of
 * access a member answers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/com/DispatchObject.h"
#include "platform/com/Invoke.h"

namespace {

using com::Variant;

// An object with one member of each shape.
class Sample final : public com::DispatchObject<Sample> {
 public:
  // The flag belongs to the test, so it can be read once the object is gone.
  explicit Sample(bool* destroyed) : destroyed_(destroyed) {}
  ~Sample() override { *destroyed_ = true; }

  // A handler left out means that this kind of access is refused, and an entry without a name, as
  // id 4, can be reached by its id alone. The table is static, so the span stays valid after the
  // return.
  static std::span<const com::DispatchMember<Sample>> Table() {
    static constexpr com::DispatchMember<Sample> kTable[] = {
        {.id = 1, .name = u"Volume", .get = &Sample::GetVolume, .put = &Sample::PutVolume},
        {.id = 2, .name = u"Add", .method = &Sample::Add},
        {.id = 3, .name = u"Broken", .method = &Sample::Broken},
        {.id = 4, .get = &Sample::NullName},
        {.id = 5, .name = u"Self", .method = &Sample::Self},
    };
    return kTable;
  }

 private:
  Variant GetVolume() { return Variant::I4(volume_); }
  void PutVolume(const Variant& v) {
    // Thrown before the assignment, so a refused value leaves the old volume in place.
    if (v.AsI4() < 0 || v.AsI4() > 100) throw com::ComError(com::E_INVALIDARG);
    volume_ = v.AsI4();
  }
  Variant Add(std::span<const Variant> args) {
    // The count is checked first because the span's index operator does not check it.
    com::RequireArgCount(args, 2);
    return Variant::I4(args[0].AsI4() + args[1].AsI4());
  }
  // Not a ComError, so it carries no code of its own and reaches the caller as E_FAIL.
  Variant Broken(std::span<const Variant>) { throw std::logic_error("broken"); }
  Variant NullName() { return Variant::String(com::Bstr()); }
  Variant Self(std::span<const Variant> args) {
    com::RequireArgCount(args, 1);
    // The pointer made from this adds a reference, so the result keeps the object alive by itself.
    return Variant::Dispatch(args[0].AsBool() ? com::ComPtr<com::IDispatch>(this) : nullptr);
  }

  bool* destroyed_;
  std::int32_t volume_ = 50;
};

class DispatchTest : public ::testing::Test {
 protected:
  // Gives the code of a ComError, or S_OK when nothing is thrown; other exceptions pass through
  // and fail the test.
  com::HRESULT Code(const std::function<void()>& call) {
    try {
      call();
    } catch (const com::ComError& e) {
      return e.Error();
    }
    return com::S_OK;
  }

  // Declared before object_, so it is set up first and still there when the object's destructor
  // writes to it.
  bool destroyed_ = false;
  com::ComPtr<com::IDispatch> object_ = com::MakeObject<Sample>(&destroyed_);
};

TEST_F(DispatchTest, TypedHelpersGetPutAndCall) {
  EXPECT_EQ(com::GetProperty<std::int32_t>(object_, 1), 50);
  com::PutProperty(object_, 1, 75);
  EXPECT_EQ(com::GetProperty<std::int32_t>(object_, 1), 75);
  EXPECT_EQ(com::CallMethod<std::int32_t>(object_, 2, 40, 2), 42);
  EXPECT_EQ(com::GetProperty<std::string>(object_, 4), "");
  EXPECT_EQ(com::CallMethod<com::ComPtr<com::IDispatch>>(object_, 5, true), object_);
  EXPECT_EQ(com::CallMethod<com::ComPtr<com::IDispatch>>(object_, 5, false), nullptr);
}

TEST_F(DispatchTest, FailuresRaiseComErrorWithTheObjectsCode) {
  EXPECT_EQ(Code([&] { com::PutProperty(object_, 1, 101); }), com::E_INVALIDARG);
  EXPECT_EQ(Code([&] { com::CallMethod<void>(object_, 3); }), com::E_FAIL);
  EXPECT_EQ(Code([&] { com::CallMethod<std::int32_t>(object_, 2, 1); }), com::DISP_E_BADPARAMCOUNT);
  // The text "1" is not turned into a number.
  EXPECT_EQ(Code([&] { com::CallMethod<std::int32_t>(object_, 2, "1", 2); }), com::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Code([&] { com::GetProperty<bool>(object_, 1); }), com::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Code([&] { com::GetProperty<std::int32_t>(object_, 99); }), com::DISP_E_MEMBERNOTFOUND);
  // The volume is still the first one: the 101 refused above changed nothing.
  EXPECT_EQ(com::GetProperty<std::int32_t>(object_, 1), 50);
}

TEST_F(DispatchTest, ANullObjectRaisesEPointer) {
  const com::ComPtr<com::IDispatch> none;
  EXPECT_EQ(Code([&] { com::GetProperty<std::int32_t>(none, 1); }), com::E_POINTER);
  EXPECT_EQ(Code([&] { com::PutProperty(none, 1, 1); }), com::E_POINTER);
  EXPECT_EQ(Code([&] { com::CallMethod<void>(none, 2); }), com::E_POINTER);
}

TEST_F(DispatchTest, AMemberAnswersOnlyTheKindsItHas) {
  Variant result = Variant::I4(1);
  const Variant arg = Variant::I4(1);
  EXPECT_EQ(object_->Invoke(2, com::DISPATCH_PROPERTYGET, {}, &result), com::DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(object_->Invoke(4, com::DISPATCH_PROPERTYPUT, {&arg, 1}, &result), com::DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(object_->Invoke(1, com::DISPATCH_METHOD, {}, &result), com::DISP_E_MEMBERNOTFOUND);
  // A caller may ask for method or property in one call; the member answers with the kind it has,
  // here the getter.
  EXPECT_EQ(object_->Invoke(1, com::DISPATCH_METHOD | com::DISPATCH_PROPERTYGET, {}, &result), com::S_OK);
  EXPECT_EQ(result, Variant::I4(50));
  EXPECT_EQ(object_->Invoke(1, com::DISPATCH_PROPERTYPUT, {&arg, 1}, nullptr), com::S_OK);
  EXPECT_EQ(object_->Invoke(1, com::DISPATCH_PROPERTYPUT, {}, nullptr), com::DISP_E_BADPARAMCOUNT);
}

TEST_F(DispatchTest, NamesAreFoundIgnoringCase) {
  const std::u16string_view names[] = {u"volume", u"ADD", u"Nothing"};
  com::DISPID ids[3] = {};
  // One unknown name fails the whole call, but the ids of the known ones are still filled in and
  // the unknown one is marked.
  EXPECT_EQ(object_->GetIDsOfNames(names, ids), com::DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 2);
  EXPECT_EQ(ids[2], com::DISPID_UNKNOWN);
  EXPECT_EQ(object_->GetIDsOfNames(std::span(names, 2), ids), com::S_OK);
}

TEST_F(DispatchTest, ObjectAnswersItsInterfacesAndDiesWithItsLastReference) {
  com::ComPtr<com::IUnknown> unknown;
  EXPECT_EQ(object_.As(&unknown), com::S_OK);
  // Starts as a non-null value, so the check below shows that a failed query clears it.
  void* out = &out;
  EXPECT_EQ(object_->QueryInterface(com::IID{1, 2, 3, {}}, &out), com::E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // The reference in unknown still holds the object, so it ends with the next line but one and not
  // here.
  object_ = nullptr;
  EXPECT_FALSE(destroyed_);
  unknown = nullptr;
  EXPECT_TRUE(destroyed_);
}

}  // namespace
