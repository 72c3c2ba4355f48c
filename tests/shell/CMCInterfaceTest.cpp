#include "shell/CMCInterface.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "controller/ControllerState.h"
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/Variant.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "plugin/PluginState.h"
#include "shell/CTunebeaconApp.h"
#include "shell/ClassObject.h"

namespace {

using namespace desktop;
using com::ComPtr;
using com::HRESULT;

// An automation object that offers the host's automation interface only when
// asked to, and counts how often it was asked.
class FakeHost final : public com::DispatchObject<FakeHost> {
 public:
  explicit FakeHost(bool offersHostInterface) : offers_(offersHostInterface) {}
  static std::span<const com::DispatchMember<FakeHost>> Table() { return {}; }
  int hostQueries = 0;

 protected:
  void* FindInterface(const com::IID& iid) override {
    if (iid == tb::kIidHostAutomation) {
      ++hostQueries;
      return offers_ ? static_cast<com::IDispatch*>(this) : nullptr;
    }
    return DispatchObject::FindInterface(iid);
  }

 private:
  bool offers_;
};

// The outer object of an aggregate: it keeps the inner unknown and answers
// IMCInterface by asking it.
class Outer final : public com::IUnknown {
 public:
  HRESULT QueryInterface(const com::IID& iid, void** out) override {
    if (iid == com::IUnknown::kIid) {
      *out = this;
      AddRef();
      return com::S_OK;
    }
    return inner->QueryInterface(iid, out);
  }
  std::uint32_t AddRef() override { return ++refs; }
  std::uint32_t Release() override { return --refs; }

  ComPtr<com::IUnknown> inner;
  std::uint32_t refs = 1;
};

class Control : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    CreateParams area;
    area.className = "HostPluginArea";
    area.style = WS_POPUP | WS_VISIBLE;
    area.rect = {0, 0, 640, 480};
    hostWindow = CreateWindowEx(area);
    ASSERT_EQ(tb::ClassObject::Instance().CreateInstance(nullptr, tb::IMCInterface::kIid,
                                                         control.ReleaseAndGetVoidAddressOf()),
              com::S_OK);
  }
  void TearDown() override {
    control.Reset();
    ResetAll();
  }
  static void ResetAll() {
    Reset();
    tb::PluginState::Reset();
    tb::ControllerState::Reset();
    tb::CTunebeaconApp::Instance().Reset();
  }
  ComPtr<tb::IInPlaceActivation> Activation() {
    ComPtr<tb::IInPlaceActivation> activation;
    EXPECT_EQ(control.As(&activation), com::S_OK);
    return activation;
  }

  HWND hostWindow = kNoWindow;
  ComPtr<tb::IMCInterface> control;
};

TEST_F(Control, WindowWithANullPointerAndBeforeAndAfterActivation) {
  EXPECT_EQ(control->Window(nullptr), com::E_POINTER);
  std::int32_t hwnd = -1;
  EXPECT_EQ(control->Window(&hwnd), com::S_OK);
  EXPECT_EQ(hwnd, 0);
  ASSERT_EQ(Activation()->InPlaceActivate(hostWindow, {0, 0, 400, 60}), com::S_OK);
  EXPECT_EQ(control->Window(&hwnd), com::S_OK);
  EXPECT_EQ(HWND{static_cast<std::uint32_t>(hwnd)}, tb::Plugin().controlWindow);
  EXPECT_EQ(GetParent(tb::Plugin().controlWindow), hostWindow);
}

TEST_F(Control, InPlaceActivationMakesMovesAndRemovesTheWindow) {
  const ComPtr<tb::IInPlaceActivation> activation = Activation();
  EXPECT_EQ(activation->SetObjectRect({0, 0, 10, 10}), com::E_UNEXPECTED);
  EXPECT_EQ(activation->InPlaceActivate(HWND{4242}, {0, 0, 10, 10}), com::E_INVALIDARG);
  ASSERT_EQ(activation->InPlaceActivate(hostWindow, {0, 0, 400, 60}), com::S_OK);
  EXPECT_EQ(activation->InPlaceActivate(hostWindow, {0, 0, 400, 60}), com::E_UNEXPECTED);
  const HWND hwnd = tb::Plugin().controlWindow;
  const HWND button = GetDlgItem(hwnd, 4096);
  EXPECT_EQ(GetWindowRect(button), (Rect{40, 19, 200, 41}));
  EXPECT_EQ(activation->SetObjectRect({0, 0, 600, 100}), com::S_OK);
  EXPECT_EQ(GetWindowRect(button), (Rect{140, 39, 300, 61}));
  EXPECT_EQ(activation->InPlaceDeactivate(), com::S_OK);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(tb::Plugin().controlWindow, kNoWindow);
  EXPECT_EQ(activation->InPlaceDeactivate(), com::S_FALSE);
}

TEST_F(Control, InitRunsOnceAndASecondInitIsIgnored) {
  const ComPtr<FakeHost> first = com::MakeObject<FakeHost>(true);
  const ComPtr<FakeHost> second = com::MakeObject<FakeHost>(true);
  EXPECT_EQ(control->Init(first.Get()), com::S_OK);
  EXPECT_EQ(control->Init(second.Get()), com::S_OK);
  EXPECT_EQ(first->hostQueries, 1);
  EXPECT_EQ(second->hostQueries, 0);
  EXPECT_TRUE(tb::CTunebeaconApp::Instance().Initialised());
  EXPECT_NE(tb::ControllerState::Instance().workLock, nullptr);
}

TEST_F(Control, AHostWithoutTheAutomationInterfaceLeavesThePluginIdle) {
  const ComPtr<FakeHost> stranger = com::MakeObject<FakeHost>(false);
  EXPECT_EQ(control->Init(stranger.Get()), com::S_OK);
  EXPECT_EQ(stranger->hostQueries, 1);
  EXPECT_EQ(control->Init(nullptr), com::S_OK);
  EXPECT_TRUE(tb::CTunebeaconApp::Instance().Initialised());
  EXPECT_EQ(control->Terminate(), com::S_OK);
}

TEST_F(Control, TerminateWithoutInitShutsDownOnce) {
  ASSERT_EQ(Activation()->InPlaceActivate(hostWindow, {0, 0, 400, 60}), com::S_OK);
  EXPECT_EQ(control->Terminate(), com::S_OK);
  EXPECT_TRUE(tb::ControllerState::Instance().terminating);
  tb::ControllerState::Instance().terminating = false;
  EXPECT_EQ(control->Terminate(), com::S_OK);
  EXPECT_FALSE(tb::ControllerState::Instance().terminating);
  // Init after Terminate still starts once: the flags are separate.
  const ComPtr<FakeHost> host = com::MakeObject<FakeHost>(true);
  EXPECT_EQ(control->Init(host.Get()), com::S_OK);
  EXPECT_EQ(host->hostQueries, 1);
}

TEST_F(Control, TheDualInterfaceAnswersByNameAndNumber) {
  ASSERT_EQ(Activation()->InPlaceActivate(hostWindow, {0, 0, 400, 60}), com::S_OK);
  const std::array<std::u16string_view, 4> names = {u"window", u"Init", u"TERMINATE", u"Popup"};
  std::array<com::DISPID, 4> ids{};
  EXPECT_EQ(control->GetIDsOfNames(names, ids.data()), com::DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids, (std::array<com::DISPID, 4>{tb::DISPID_HWND, tb::kDispidInit, tb::kDispidTerminate,
                                              com::DISPID_UNKNOWN}));

  com::Variant result;
  ASSERT_EQ(control->Invoke(tb::DISPID_HWND, com::DISPATCH_PROPERTYGET, {}, &result), com::S_OK);
  EXPECT_EQ(result.AsI4(), static_cast<std::int32_t>(tb::Plugin().controlWindow));
  EXPECT_EQ(control->Invoke(tb::DISPID_HWND, com::DISPATCH_PROPERTYPUT, std::array{com::Variant::I4(1)}, nullptr),
            com::DISP_E_MEMBERNOTFOUND);

  const ComPtr<FakeHost> host = com::MakeObject<FakeHost>(true);
  const std::array args{com::Variant::Dispatch(ComPtr<com::IDispatch>(host))};
  EXPECT_EQ(control->Invoke(tb::kDispidInit, com::DISPATCH_METHOD, args, nullptr), com::S_OK);
  EXPECT_EQ(host->hostQueries, 1);
  EXPECT_EQ(control->Invoke(tb::kDispidInit, com::DISPATCH_METHOD, {}, nullptr), com::DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(control->Invoke(tb::kDispidTerminate, com::DISPATCH_METHOD, {}, nullptr), com::S_OK);
  EXPECT_TRUE(tb::CTunebeaconApp::Instance().Terminated());
}

TEST_F(Control, EveryInterfaceLeadsToTheOthers) {
  ComPtr<com::IDispatch> dispatch;
  ComPtr<tb::IInPlaceActivation> activation;
  ComPtr<com::IUnknown> unknownA;
  ComPtr<com::IUnknown> unknownB;
  ASSERT_EQ(control.As(&dispatch), com::S_OK);
  ASSERT_EQ(dispatch.As(&activation), com::S_OK);
  ASSERT_EQ(activation.As(&unknownA), com::S_OK);
  ASSERT_EQ(control.As(&unknownB), com::S_OK);
  EXPECT_EQ(unknownA, unknownB);
  ComPtr<com::IClassFactory> notOne;
  EXPECT_EQ(control.As(&notOne), com::E_NOINTERFACE);
  EXPECT_EQ(notOne, nullptr);
}

TEST_F(Control, AggregatedControlsDelegateToTheOuterObject) {
  Outer outer;
  tb::ClassObject& factory = tb::ClassObject::Instance();
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory.CreateInstance(&outer, tb::IMCInterface::kIid, &out), com::E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(factory.CreateInstance(&outer, com::IUnknown::kIid, outer.inner.ReleaseAndGetVoidAddressOf()),
            com::S_OK);
  ComPtr<tb::IMCInterface> viaOuter;
  ASSERT_EQ(outer.QueryInterface(tb::IMCInterface::kIid, viaOuter.ReleaseAndGetVoidAddressOf()), com::S_OK);
  EXPECT_EQ(outer.refs, 2u);
  ComPtr<com::IUnknown> identity;
  ASSERT_EQ(viaOuter.As(&identity), com::S_OK);
  EXPECT_EQ(identity.Get(), &outer);
  identity.Reset();
  viaOuter.Reset();
  EXPECT_EQ(outer.refs, 1u);
  EXPECT_EQ(tb::CTunebeaconApp::Instance().LockCount(), 2);
  outer.inner.Reset();
  EXPECT_EQ(tb::CTunebeaconApp::Instance().LockCount(), 1);
}

TEST_F(Control, TheModuleIsLockedByObjectsClassObjectReferencesAndServerLocks) {
  tb::CTunebeaconApp& app = tb::CTunebeaconApp::Instance();
  EXPECT_EQ(app.LockCount(), 1);
  control.Reset();
  EXPECT_EQ(app.LockCount(), 0);
  ComPtr<com::IClassFactory> factory;
  ASSERT_EQ(tb::ClassObject::Get(tb::kClsidMCInterface, com::IClassFactory::kIid,
                                 factory.ReleaseAndGetVoidAddressOf()),
            com::S_OK);
  EXPECT_EQ(app.LockCount(), 1);
  factory->LockServer(true);
  factory.Reset();
  EXPECT_EQ(app.LockCount(), 1);
  tb::ClassObject::Instance().LockServer(false);
  EXPECT_EQ(app.LockCount(), 0);
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(tb::ClassObject::Get(tb::kLibidTunebeacon, com::IClassFactory::kIid, &out),
            com::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
}

TEST_F(Control, ReleasingAnActiveControlDestroysItsWindow) {
  ASSERT_EQ(Activation()->InPlaceActivate(hostWindow, {0, 0, 400, 60}), com::S_OK);
  const HWND hwnd = tb::Plugin().controlWindow;
  control.Reset();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(IsWindow(hostWindow));
}

}  // namespace
