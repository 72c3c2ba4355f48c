/*
 * Loads the built plug-in library at run time and checks it through its exported entry points and
 * the COM objects it hands out. The path runs from the server to a class factory and on to a
 * control, and the references held along the way decide what CanUnloadNow answers. The last test
 * places a control in a window made by the test itself, which works only if both sides use one
 * desktop.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/com/ComPtr.h"
#include "platform/com/InprocServer.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "shell/IInPlaceActivation.h"
#include "shell/IMCInterface.h"
#include "support/ScopedRegistry.h"

namespace {

using com::ComPtr;

// The built plug-in library, loaded the way a host loads it, with the
// registry pointed at a store of the test's own.
class Exports : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop::Reset();
    server = com::InprocServer::Load(TB_PLUGIN_PATH);
  }
  // Lets go of the library before the desktop is cleared, the reverse of the order in SetUp.
  void TearDown() override {
    server.reset();
    desktop::Reset();
  }

  // Must stay declared before server: it is then in place before the library is loaded and is
  // destroyed after it.
  testsupport::ScopedRegistry store;
  std::unique_ptr<com::InprocServer> server;
};

TEST_F(Exports, TheLibraryExportsTheFourEntryPointsAndNothingOfItsInside) {
  // dlsym on this handle finds exported symbols only, so a null answer for the mangled name below
  // means that the symbol is hidden.
  void* handle = ::dlopen(TB_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr);
  for (const char* name :
       {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"}) {
    EXPECT_NE(::dlsym(handle, name), nullptr) << name;
  }
  // The version text of the shell, a C++ symbol, stays inside.
  EXPECT_EQ(::dlsym(handle, "_ZN2tb12kVersionDataE"), nullptr);
  ::dlclose(handle);
}

TEST_F(Exports, RegistrationPointsTheClassAtTheLibraryAndUnregistrationRemovesIt) {
  ASSERT_EQ(server->RegisterServer(), com::S_OK);
  // The registered path is compared with the canonical one, so it must be absolute with symbolic
  // links resolved.
  const auto path = com::FindInprocServer(tb::kClsidMCInterface);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(std::filesystem::path(*path), std::filesystem::canonical(TB_PLUGIN_PATH));
  EXPECT_EQ(server->UnregisterServer(), com::S_OK);
  EXPECT_FALSE(com::FindInprocServer(tb::kClsidMCInterface).has_value());
}

TEST_F(Exports, TheLibraryMayUnloadOnlyWhenNothingOfItIsHeld) {
  EXPECT_EQ(server->CanUnloadNow(), com::S_OK);
  ComPtr<com::IClassFactory> factory;
  ASSERT_EQ(server->GetClassObject(tb::kClsidMCInterface, com::IClassFactory::kIid,
                                   factory.ReleaseAndGetVoidAddressOf()),
            com::S_OK);
  // The factory alone is enough to keep the library loaded.
  EXPECT_EQ(server->CanUnloadNow(), com::S_FALSE);
  ComPtr<tb::IMCInterface> control;
  ASSERT_EQ(factory->CreateInstance(nullptr, tb::IMCInterface::kIid, control.ReleaseAndGetVoidAddressOf()),
            com::S_OK);
  // Leaves the control as the only reference, which shows that objects count as well as factories.
  factory.Reset();
  EXPECT_EQ(server->CanUnloadNow(), com::S_FALSE);
  control.Reset();
  EXPECT_EQ(server->CanUnloadNow(), com::S_OK);

  // Starts non-null, so the null expected below can only have been written by the failing call.
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(server->GetClassObject(tb::kLibidTunebeacon, com::IClassFactory::kIid, &out),
            com::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
}

TEST_F(Exports, TheControlSharesTheHostsDesktop) {
  desktop::CreateParams area;
  area.className = "HostPluginArea";
  area.style = desktop::WS_POPUP | desktop::WS_VISIBLE;
  area.rect = {0, 0, 640, 480};
  const desktop::HWND hostWindow = desktop::CreateWindowEx(area);
  const auto control = server->CreateInstance<tb::IMCInterface>(tb::kClsidMCInterface);
  ComPtr<tb::IInPlaceActivation> activation;
  ASSERT_EQ(control.As(&activation), com::S_OK);
  ASSERT_EQ(activation->InPlaceActivate(hostWindow, {0, 0, 400, 60}), com::S_OK);
  // The interface gives the window as a signed 32-bit number, from which the desktop handle is
  // rebuilt.
  std::int32_t hwnd = 0;
  ASSERT_EQ(control->Window(&hwnd), com::S_OK);
  const desktop::HWND controlWindow{static_cast<std::uint32_t>(hwnd)};
  EXPECT_EQ(desktop::GetParent(controlWindow), hostWindow);
  EXPECT_EQ(desktop::GetWindowText(desktop::GetDlgItem(controlWindow, 4096)), "&About");
  EXPECT_EQ(activation->InPlaceDeactivate(), com::S_OK);
  EXPECT_FALSE(desktop::IsWindow(controlWindow));
}

}  // namespace
