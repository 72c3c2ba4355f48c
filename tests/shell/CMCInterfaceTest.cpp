/*
 * Drives the plug-in's control through its COM interfaces against a simulated desktop and host. It
 * covers window activation, Init and Terminate, calls by name and number, aggregation, and the
 * lock count of the module. The plug-in keeps its state in process-wide singletons, which the
 * fixture resets around each test and the tests read to see what a call did. Init reports S_OK
 * even when attaching to the host fails, so its outcome is judged by that state and by the number
 * of calls the host received.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string_view>

#include "controller/ControllerState.h"
#include "host/HostState.h"
#include "hostsim/Host.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Styles.h"
#include "platform/desktop/Window.h"
#include "plugin/PluginState.h"
#include "shell/CMCInterface.h"
#include "shell/CTunebeaconApp.h"
#include "shell/ClassObject.h"

namespace {

using namespace desktop;
using com::ComPtr;
using com::HRESULT;

// The outer object of an aggregate: it keeps the inner unknown and answers
// IMCInterface by asking it.
class Outer final : public com::IUnknown {
 public:
  // Answers IUnknown with itself, because the outer object is the identity of the whole aggregate.
  // Other requests go to the inner object, whose interfaces then count their references here.
  HRESULT QueryInterface(const com::IID& iid, void** out) override {
    if (iid == com::IUnknown::kIid) {
      *out = this;
      AddRef();
      return com::S_OK;
    }
    return inner->QueryInterface(iid, out);
  }
  std::uint32_t AddRef() override { return ++refs; }
  // Never deletes: the object lives on the test's stack, and the count exists to be checked.
  std::uint32_t Release() override { return --refs; }

  ComPtr<com::IUnknown> inner;
  // Starts at 1 for the test's own reference, so 2 means one interface pointer is out.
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
    // Released before the reset, since letting go of the control can still destroy its window and
    // lower the module's lock count.
    control.Reset();
    ResetAll();
  }
  static void ResetAll() {
    Reset();
    tb::PluginState::Reset();
    tb::ControllerState::Reset();
    tb::HostState::Reset();
    tb::CTunebeaconApp::Instance().Reset();
  }
  // The returned pointer holds its own reference to the control. Used as a temporary, it lets go
  // at the end of the statement, which matters to tests that expect control to be the last
  // reference.
  ComPtr<tb::IInPlaceActivation> Activation() {
    ComPtr<tb::IInPlaceActivation> activation;
    EXPECT_EQ(control.As(&activation), com::S_OK);
    return activation;
  }

  static bool Attached() { return !tb::HostState::Instance().host.IsNull(); }
  // How often the plug-in asked host for its version object.
  static int VersionQueries(const hostsim::Host& host) { return host.Calls(hostsim::Object::kRoot, 7); }

  HWND hostWindow = kNoWindow;
  ComPtr<tb::IMCInterface> control;
};

TEST_F(Control, WindowWithANullPointerAndBeforeAndAfterActivation) {
  EXPECT_EQ(control->Window(nullptr), com::E_POINTER);
  // Starts at -1 so that the 0 expected before activation must really have been written by the
  // call.
  std::int32_t hwnd = -1;
  EXPECT_EQ(control->Window(&hwnd), com::S_OK);
  EXPECT_EQ(hwnd, 0);
  ASSERT_EQ(Activation()->InPlaceActivate(hostWindow, {0, 0, 400, 60}), com::S_OK);
  EXPECT_EQ(control->Window(&hwnd), com::S_OK);
  // The interface hands out the window handle as a signed 32-bit number, so it is converted back
  // before comparing.
  EXPECT_EQ(HWND{static_cast<std::uint32_t>(hwnd)}, tb::Plugin().controlWindow);
  EXPECT_EQ(GetParent(tb::Plugin().controlWindow), hostWindow);
}

TEST_F(Control, InPlaceActivationMakesMovesAndRemovesTheWindow) {
  const ComPtr<tb::IInPlaceActivation> activation = Activation();
  // There is no window to move before activation, so this is refused.
  EXPECT_EQ(activation->SetObjectRect({0, 0, 10, 10}), com::E_UNEXPECTED);
  EXPECT_EQ(activation->InPlaceActivate(HWND{4242}, {0, 0, 10, 10}), com::E_INVALIDARG);
  ASSERT_EQ(activation->InPlaceActivate(hostWindow, {0, 0, 400, 60}), com::S_OK);
  EXPECT_EQ(activation->InPlaceActivate(hostWindow, {0, 0, 400, 60}), com::E_UNEXPECTED);
  const HWND hwnd = tb::Plugin().controlWindow;
  const HWND button = GetDlgItem(hwnd, 4096);
  // The button is 160 by 22, centred vertically, with its right edge at half the width. For 400 by
  // 60 that gives right = 200, left = 200 - 160 = 40 and top = 30 - 11 = 19. After the resize to
  // 600 by 100 the same rule gives 300, 140 and 39.
  EXPECT_EQ(GetWindowRect(button), (Rect{40, 19, 200, 41}));
  EXPECT_EQ(activation->SetObjectRect({0, 0, 600, 100}), com::S_OK);
  EXPECT_EQ(GetWindowRect(button), (Rect{140, 39, 300, 61}));
  EXPECT_EQ(activation->InPlaceDeactivate(), com::S_OK);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(tb::Plugin().controlWindow, kNoWindow);
  // A second deactivation finds nothing to remove and reports S_FALSE, which is still a success
  // code.
  EXPECT_EQ(activation->InPlaceDeactivate(), com::S_FALSE);
}

TEST_F(Control, InitRunsOnceAndASecondInitIsIgnored) {
  hostsim::Library music;
  // A version text of its own lets the test tell which host the plug-in attached to.
  music.versionText = "12.0.77";
  hostsim::Host first(music);
  hostsim::Host second;
  EXPECT_EQ(control->Init(first.Root().Get()), com::S_OK);
  EXPECT_TRUE(Attached());
  EXPECT_EQ(tb::HostState::Instance().version.text, "12.0.77");
  // The ignored call still reports S_OK; the unchanged version and the zero queries on the second
  // host show that it did nothing.
  EXPECT_EQ(control->Init(second.Root().Get()), com::S_OK);
  EXPECT_EQ(tb::HostState::Instance().version.text, "12.0.77");
  EXPECT_EQ(VersionQueries(first), 1);
  EXPECT_EQ(VersionQueries(second), 0);
  EXPECT_NE(tb::Plugin().workLock, nullptr);
}

TEST_F(Control, AHostWithoutTheAutomationInterfaceLeavesThePluginIdle) {
  hostsim::Host stranger;
  stranger.SetOffersAutomation(false);
  EXPECT_EQ(control->Init(stranger.Root().Get()), com::S_OK);
  EXPECT_FALSE(Attached());
  EXPECT_EQ(VersionQueries(stranger), 0);
  // Init counts as done although nothing was attached, which is why the later call with a proper
  // host is ignored.
  EXPECT_TRUE(tb::CTunebeaconApp::Instance().Initialised());
  // Idle for good: a later Init with a proper host changes nothing.
  hostsim::Host proper;
  EXPECT_EQ(control->Init(proper.Root().Get()), com::S_OK);
  EXPECT_FALSE(Attached());
  EXPECT_EQ(VersionQueries(proper), 0);
  EXPECT_EQ(control->Terminate(), com::S_OK);
}

TEST_F(Control, AFailingHostStaysInsideInit) {
  hostsim::Host broken;
  // Makes the version query fail, the same call VersionQueries counts, so a count of 1 shows that
  // Init got as far as asking.
  broken.Fail(hostsim::Object::kRoot, 7, com::E_FAIL);
  EXPECT_EQ(control->Init(broken.Root().Get()), com::S_OK);
  EXPECT_EQ(VersionQueries(broken), 1);
  // The lock of the first step stays; the failed attach left no host.
  EXPECT_NE(tb::Plugin().workLock, nullptr);
  EXPECT_EQ(tb::HostState::Instance().version.text, "");
  // Init has already run by now, so the null pointer is met by the run-once rule.
  EXPECT_EQ(control->Init(nullptr), com::S_OK);
  EXPECT_TRUE(tb::CTunebeaconApp::Instance().Initialised());
}

TEST_F(Control, TerminateWithoutInitShutsDownOnce) {
  ASSERT_EQ(Activation()->InPlaceActivate(hostWindow, {0, 0, 400, 60}), com::S_OK);
  EXPECT_EQ(control->Terminate(), com::S_OK);
  EXPECT_TRUE(tb::ControllerState::Instance().terminating);
  // Cleared by hand so that a second shutdown would show by setting the flag again.
  tb::ControllerState::Instance().terminating = false;
  EXPECT_EQ(control->Terminate(), com::S_OK);
  EXPECT_FALSE(tb::ControllerState::Instance().terminating);
  // Init after Terminate still starts once: the flags are separate.
  hostsim::Host host;
  EXPECT_EQ(control->Init(host.Root().Get()), com::S_OK);
  EXPECT_EQ(VersionQueries(host), 1);
}

TEST_F(Control, TheDualInterfaceAnswersByNameAndNumber) {
  ASSERT_EQ(Activation()->InPlaceActivate(hostWindow, {0, 0, 400, 60}), com::S_OK);
  const std::array<std::u16string_view, 4> names = {u"window", u"Init", u"TERMINATE", u"Popup"};
  std::array<com::DISPID, 4> ids{};
  // Names match regardless of case. One unknown name makes the whole call report
  // DISP_E_UNKNOWNNAME, yet the ids of the known names are still filled in and the unknown one
  // gets DISPID_UNKNOWN.
  EXPECT_EQ(control->GetIDsOfNames(names, ids.data()), com::DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids, (std::array<com::DISPID, 4>{tb::DISPID_HWND, tb::kDispidInit, tb::kDispidTerminate,
                                             com::DISPID_UNKNOWN}));

  com::Variant result;
  ASSERT_EQ(control->Invoke(tb::DISPID_HWND, com::DISPATCH_PROPERTYGET, {}, &result), com::S_OK);
  EXPECT_EQ(result.AsI4(), static_cast<std::int32_t>(tb::Plugin().controlWindow));
  // The window property can be read but not set, so a put finds no member.
  EXPECT_EQ(
      control->Invoke(tb::DISPID_HWND, com::DISPATCH_PROPERTYPUT, std::array{com::Variant::I4(1)}, nullptr),
      com::DISP_E_MEMBERNOTFOUND);

  hostsim::Host host;
  const std::array args{com::Variant::Dispatch(host.Root())};
  EXPECT_EQ(control->Invoke(tb::kDispidInit, com::DISPATCH_METHOD, args, nullptr), com::S_OK);
  EXPECT_EQ(VersionQueries(host), 1);
  // The missing argument is reported even though Init has already run, so the run-once rule does
  // not hide a malformed call.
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
  // COM requires one IUnknown pointer per object whichever interface is asked, so the long way
  // through dispatch and activation must end at the same pointer as the direct one.
  EXPECT_EQ(unknownA, unknownB);
  ComPtr<com::IClassFactory> notOne;
  EXPECT_EQ(control.As(&notOne), com::E_NOINTERFACE);
  EXPECT_EQ(notOne, nullptr);
}

TEST_F(Control, AggregatedControlsDelegateToTheOuterObject) {
  Outer outer;
  tb::ClassObject& factory = tb::ClassObject::Instance();
  // A non-null start value shows that the failed call clears the out pointer.
  void* out = reinterpret_cast<void*>(1);
  // An aggregated object may be created only through IUnknown, because the outer object needs the
  // inner unknown to forward its queries to.
  EXPECT_EQ(factory.CreateInstance(&outer, tb::IMCInterface::kIid, &out), com::E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(factory.CreateInstance(&outer, com::IUnknown::kIid, outer.inner.ReleaseAndGetVoidAddressOf()),
            com::S_OK);
  ComPtr<tb::IMCInterface> viaOuter;
  ASSERT_EQ(outer.QueryInterface(tb::IMCInterface::kIid, viaOuter.ReleaseAndGetVoidAddressOf()), com::S_OK);
  // The interface came from the inner object, but its reference is counted on the outer one: 1 + 1
  // = 2.
  EXPECT_EQ(outer.refs, 2u);
  ComPtr<com::IUnknown> identity;
  ASSERT_EQ(viaOuter.As(&identity), com::S_OK);
  EXPECT_EQ(identity.Get(), &outer);
  // Both pointers hold references on the outer object and must go before its count can be back at
  // 1.
  identity.Reset();
  viaOuter.Reset();
  EXPECT_EQ(outer.refs, 1u);
  // One lock is for the fixture's control and one for the aggregated inner object, which stays
  // alive through outer.inner.
  EXPECT_EQ(tb::CTunebeaconApp::Instance().LockCount(), 2);
  outer.inner.Reset();
  EXPECT_EQ(tb::CTunebeaconApp::Instance().LockCount(), 1);
}

TEST_F(Control, TheModuleIsLockedByObjectsClassObjectReferencesAndServerLocks) {
  tb::CTunebeaconApp& app = tb::CTunebeaconApp::Instance();
  // The control made in SetUp accounts for this lock.
  EXPECT_EQ(app.LockCount(), 1);
  control.Reset();
  EXPECT_EQ(app.LockCount(), 0);
  ComPtr<com::IClassFactory> factory;
  ASSERT_EQ(tb::ClassObject::Get(tb::kClsidMCInterface, com::IClassFactory::kIid,
                                 factory.ReleaseAndGetVoidAddressOf()),
            com::S_OK);
  EXPECT_EQ(app.LockCount(), 1);
  // Adds a server lock to the one held by the factory reference, making 2; releasing the factory
  // then leaves 1, so the module stays locked without any object.
  factory->LockServer(true);
  factory.Reset();
  EXPECT_EQ(app.LockCount(), 1);
  // The factory pointer is gone, so the server lock is taken back through the instance itself.
  tb::ClassObject::Instance().LockServer(false);
  EXPECT_EQ(app.LockCount(), 0);
  void* out = reinterpret_cast<void*>(1);
  // This id names no class the module offers, so the request fails and the out pointer is cleared.
  EXPECT_EQ(tb::ClassObject::Get(tb::kLibidTunebeacon, com::IClassFactory::kIid, &out),
            com::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);
}

TEST_F(Control, InitInstanceRecordsWhereTheModuleWasLoadedFrom) {
  // Linked into this test program, the module is the program itself.
  tb::CTunebeaconApp::Instance().InitInstance();
  const tb::PluginState& state = tb::Plugin();
  ASSERT_FALSE(state.moduleFolder.empty());
  // The folder keeps its closing slash and the file name has none, so joining the two gives the
  // full path compared below.
  EXPECT_EQ(state.moduleFolder.back(), '/');
  EXPECT_EQ(state.moduleFileName.find('/'), std::string::npos);
  EXPECT_EQ(std::filesystem::path(state.moduleFolder + state.moduleFileName),
            std::filesystem::canonical("/proc/self/exe"));
}

TEST_F(Control, ReleasingAnActiveControlDestroysItsWindow) {
  ASSERT_EQ(Activation()->InPlaceActivate(hostWindow, {0, 0, 400, 60}), com::S_OK);
  // The handle is copied first, as it is still needed to ask about the window after the control is
  // gone.
  const HWND hwnd = tb::Plugin().controlWindow;
  control.Reset();
  EXPECT_FALSE(IsWindow(hwnd));
  // The control destroys its own window and leaves the host's parent window alone.
  EXPECT_TRUE(IsWindow(hostWindow));
}

}  // namespace
