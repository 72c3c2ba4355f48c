/*
 * Tests activation of a COM class from a shared library, from the registry lookup through loading
 * and the class object to a working object and back to unloading. The fixture holds a scoped
 * registry, and a test that looks a class up by its CLSID has to write the library path there
 * first. Tests that load by path skip that step. Errors reach the tests either as returned
 * HRESULTs or as ComError exceptions, which a helper turns back into codes.
 */
#include "platform/com/InprocServer.h"

#include <gtest/gtest.h>

#include "TestServer.h"
#include "platform/com/Invoke.h"
#include "platform/registry/Key.h"
#include "support/ScopedRegistry.h"

namespace {

class InprocServerTest : public ::testing::Test {
 protected:
  // A failing ASSERT here leaves only this helper; the calling test goes on.
  void RegisterAt(const std::string& path) {
    registry::Key key;
    ASSERT_EQ(registry::RegCreateKeyEx(registry::HKEY_CLASSES_ROOT,
                                       "CLSID\\" + testserver::kClsid.ToString() + "\\InprocServer32",
                                       registry::KEY_WRITE, key.Put()),
              registry::ERROR_SUCCESS);
    ASSERT_EQ(registry::RegSetString(key.Get(), "", path), registry::ERROR_SUCCESS);
  }

  // Returns S_OK when nothing is thrown. Only ComError is caught, so an exception of another type
  // escapes and fails the test.
  com::HRESULT Code(const std::function<void()>& call) {
    try {
      call();
    } catch (const com::ComError& e) {
      return e.Error();
    }
    return com::S_OK;
  }

  testsupport::ScopedRegistry store_;
};

TEST_F(InprocServerTest, ActivatesARegisteredClassAndUnloadsWhenItsObjectsAreGone) {
  RegisterAt(TEST_SERVER_PATH);
  EXPECT_EQ(com::FindInprocServer(testserver::kClsid), TEST_SERVER_PATH);
  auto server = com::InprocServer::ForClass(testserver::kClsid);
  {
    // The inner scope matters: the object must be released before the last check, since the server
    // reports S_FALSE while one is alive.
    auto object = server->CreateInstance<com::IDispatch>(testserver::kClsid);
    ASSERT_TRUE(object);
    EXPECT_EQ(com::CallMethod<std::int32_t>(object, 1, 21), 42);
    EXPECT_EQ(com::GetProperty<std::int32_t>(object, 2), 1);
    EXPECT_EQ(server->CanUnloadNow(), com::S_FALSE);
  }
  EXPECT_EQ(server->CanUnloadNow(), com::S_OK);
}

TEST_F(InprocServerTest, TheClassObjectRefusesAggregationAndOtherClasses) {
  auto server = com::InprocServer::Load(TEST_SERVER_PATH);
  com::ComPtr<com::IClassFactory> factory;
  ASSERT_EQ(server->GetClassObject(testserver::kClsid, com::IClassFactory::kIid,
                                   factory.ReleaseAndGetVoidAddressOf()),
            com::S_OK);
  // Any non-null outer object triggers the refusal, so the factory's own IUnknown serves.
  com::ComPtr<com::IUnknown> outer;
  ASSERT_EQ(factory.As(&outer), com::S_OK);
  com::ComPtr<com::IUnknown> inner;
  EXPECT_EQ(factory->CreateInstance(outer.Get(), com::IUnknown::kIid, inner.ReleaseAndGetVoidAddressOf()),
            com::CLASS_E_NOAGGREGATION);
  EXPECT_FALSE(inner);
  // Starts as a non-null pointer, its own address, so that the null check below proves the failed
  // call wrote to it.
  void* other = &other;
  EXPECT_EQ(server->GetClassObject(com::kNullGuid, com::IClassFactory::kIid, &other),
            com::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(Code([&] { server->CreateInstance<com::IDispatch>(com::kNullGuid); }), com::CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(InprocServerTest, RegistrationRunsInsideTheLibraryAgainstTheSameStore) {
  auto server = com::InprocServer::Load(TEST_SERVER_PATH);
  // Checked before registering, so the value found afterwards must have been written by the
  // library's own code.
  EXPECT_EQ(com::FindInprocServer(testserver::kClsid), std::nullopt);
  ASSERT_EQ(server->RegisterServer(), com::S_OK);
  EXPECT_EQ(com::FindInprocServer(testserver::kClsid), "registered-by-the-server");
  ASSERT_EQ(server->UnregisterServer(), com::S_OK);
  EXPECT_EQ(com::FindInprocServer(testserver::kClsid), std::nullopt);
}

TEST_F(InprocServerTest, FailuresOfActivationCarryTheirCodes) {
  // Must run before the path is registered: the same call then gets past the lookup and fails on
  // the missing file instead.
  EXPECT_EQ(Code([] { com::InprocServer::ForClass(testserver::kClsid); }), com::REGDB_E_CLASSNOTREG);
  RegisterAt("/nonexistent/libnothing.so");
  EXPECT_EQ(Code([] { com::InprocServer::ForClass(testserver::kClsid); }), com::CO_E_DLLNOTFOUND);
  // Loading succeeds without the entry points; their absence shows only when a call needs one.
  auto empty = com::InprocServer::Load(TEST_NOEXPORTS_PATH);
  void* out = nullptr;
  EXPECT_EQ(empty->GetClassObject(testserver::kClsid, com::IClassFactory::kIid, &out), com::CO_E_ERRORINDLL);
  EXPECT_EQ(empty->CanUnloadNow(), com::CO_E_ERRORINDLL);
  EXPECT_EQ(empty->RegisterServer(), com::CO_E_ERRORINDLL);
}

}  // namespace
