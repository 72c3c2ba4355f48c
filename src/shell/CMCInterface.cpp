/*
 * Implements a COM control that starts the plug-in, shuts it down and places a window on the
 * host's. Callers through IDispatch go by way of kDispatchTable to the same Window, Init and
 * Terminate that direct callers use. Reference counting on the control's interfaces goes through
 * controlling_, which is either an outer object or the control's own inner unknown. The start-up
 * and shutdown flags belong to the application object and so are shared by all controls, while
 * each control has a window of its own.
 */
#include "shell/CMCInterface.h"

#include <exception>
#include <new>

#include "controller/StartUp.h"
#include "host/HostAutomation.h"
#include "platform/com/ComError.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/Variant.h"
#include "platform/desktop/Window.h"
#include "plugin/Trace.h"
#include "shell/CTunebeaconApp.h"

namespace tb {
using com::HRESULT;

HRESULT CMCInterface::Create(com::IUnknown* outer, const com::IID& iid, void** out) {
  if (out == nullptr) return com::E_POINTER;
  *out = nullptr;
  // The outer object needs the one unknown that does not delegate. Any other interface would pass
  // its AddRef and Release straight back to the outer object.
  if (outer != nullptr && iid != com::IUnknown::kIid) return com::E_NOINTERFACE;
  CMCInterface* control = new (std::nothrow) CMCInterface(outer);
  if (control == nullptr) return com::E_OUTOFMEMORY;
  // The first reference keeps the object alive through the query; a failed
  // query then releases it again.
  control->inner_.AddRef();
  // The query goes to inner_ because the control's own QueryInterface would ask the outer object
  // when aggregated. On success the count runs 1, 2, 1; on failure the Release below takes it from
  // 1 to 0 and deletes the control.
  const HRESULT hr = control->inner_.QueryInterface(iid, out);
  control->inner_.Release();
  return hr;
}

// No reference is taken on outer. The outer object owns the inner unknown, and a counted pointer
// back would form a cycle that keeps both alive.
CMCInterface::CMCInterface(com::IUnknown* outer) : controlling_(outer ? outer : &inner_) {
  CTunebeaconApp::Instance().Lock();
}

// The window is destroyed while the members its messages call into still exist and the module is
// still locked.
CMCInterface::~CMCInterface() {
  window_.Destroy();
  CTunebeaconApp::Instance().Unlock();
}

HRESULT CMCInterface::InnerUnknown::QueryInterface(const com::IID& iid, void** out) {
  if (out == nullptr) return com::E_POINTER;
  if (iid == com::IUnknown::kIid) {
    *out = static_cast<com::IUnknown*>(this);
  } else if (iid == com::IDispatch::kIid || iid == IMCInterface::kIid) {
    *out = static_cast<IMCInterface*>(&self_);
  } else if (iid == IInPlaceActivation::kIid) {
    *out = static_cast<IInPlaceActivation*>(&self_);
  } else {
    *out = nullptr;
    return com::E_NOINTERFACE;
  }
  // Counting through the returned pointer charges the right object: the inner unknown counts
  // itself, the other interfaces count on the controlling unknown.
  static_cast<com::IUnknown*>(*out)->AddRef();
  return com::S_OK;
}

std::uint32_t CMCInterface::InnerUnknown::Release() {
  const std::uint32_t left = --refs_;
  // Deleting self_ destroys this inner unknown too, as it is a member of the control. The result
  // therefore comes from the local copy, and no member may be touched afterwards.
  if (left == 0) delete &self_;
  return left;
}

HRESULT CMCInterface::QueryInterface(const com::IID& iid, void** out) {
  return controlling_->QueryInterface(iid, out);
}
std::uint32_t CMCInterface::AddRef() { return controlling_->AddRef(); }
std::uint32_t CMCInterface::Release() { return controlling_->Release(); }

const com::DispatchMember<CMCInterface> CMCInterface::kDispatchTable[] = {
    {.id = DISPID_HWND, .name = u"Window", .get = &CMCInterface::GetWindowValue},
    {.id = kDispidInit, .name = u"Init", .method = &CMCInterface::CallInit},
    {.id = kDispidTerminate, .name = u"Terminate", .method = &CMCInterface::CallTerminate},
};

HRESULT CMCInterface::GetIDsOfNames(std::span<const std::u16string_view> names, com::DISPID* ids) {
  return com::GetIDsFromTable<CMCInterface>(kDispatchTable, names, ids);
}

HRESULT CMCInterface::Invoke(com::DISPID id, std::uint16_t flags, std::span<const com::Variant> args,
                             com::Variant* result) {
  return com::InvokeFromTable<CMCInterface>(*this, kDispatchTable, id, flags, args, result);
}

com::Variant CMCInterface::GetWindowValue() {
  std::int32_t hwnd = 0;
  // A dispatch member returns a Variant and has no place for an HRESULT, so a failure leaves as an
  // exception.
  com::ThrowIfFailed(Window(&hwnd));
  return com::Variant::I4(hwnd);
}

com::Variant CMCInterface::CallInit(std::span<const com::Variant> args) {
  com::RequireArgCount(args, 1);
  const com::ComPtr<com::IDispatch> host = args[0].AsDispatch();
  com::ThrowIfFailed(Init(host.Get()));
  return com::Variant();
}

com::Variant CMCInterface::CallTerminate(std::span<const com::Variant> args) {
  com::RequireArgCount(args, 0);
  com::ThrowIfFailed(Terminate());
  return com::Variant();
}

HRESULT CMCInterface::Window(std::int32_t* phwnd) {
  if (phwnd == nullptr) return com::E_POINTER;
  *phwnd = static_cast<std::int32_t>(window_.Hwnd());
  return com::S_OK;
}

// Start-up runs once per loaded module, whichever control asks first. Exceptions stop here and the
// host gets S_OK even when start-up fails.
HRESULT CMCInterface::Init(com::IDispatch* pDisp) {
  CTunebeaconApp& app = CTunebeaconApp::Instance();
  if (app.Initialised()) return com::S_OK;
  try {
    StartUp(HostAutomation::Query(pDisp));
  } catch (const std::exception& e) {
    Trace("Init: start-up failed, the plug-in stays idle: %s", e.what());
  } catch (...) {
    Trace("Init: start-up failed, the plug-in stays idle");
  }
  // The flag is set after a failed start-up as well, so a later Init does not try again.
  app.MarkInitialised();
  return com::S_OK;
}

HRESULT CMCInterface::Terminate() {
  // The flag is taken before the work starts, so a second or nested Terminate returns at once
  // without another ShutDown.
  if (!CTunebeaconApp::Instance().MarkTerminated()) return com::S_OK;
  try {
    ShutDown();
  } catch (...) {
    Trace("Terminate: shutdown failed");
  }
  return com::S_OK;
}

HRESULT CMCInterface::InPlaceActivate(desktop::HWND parent, const desktop::Rect& rect) {
  if (!desktop::IsWindow(parent)) return com::E_INVALIDARG;
  // One window per control: a second activation is refused until InPlaceDeactivate has destroyed
  // the first window.
  if (window_.Hwnd() != desktop::kNoWindow) return com::E_UNEXPECTED;
  return window_.Create(parent, rect) ? com::S_OK : com::E_FAIL;
}

HRESULT CMCInterface::SetObjectRect(const desktop::Rect& rect) {
  if (window_.Hwnd() == desktop::kNoWindow) return com::E_UNEXPECTED;
  desktop::MoveWindow(window_.Hwnd(), rect.left, rect.top, rect.Width(), rect.Height(), true);
  return com::S_OK;
}

HRESULT CMCInterface::InPlaceDeactivate() {
  // S_FALSE is a success code, so deactivating twice is no error for the host.
  if (window_.Hwnd() == desktop::kNoWindow) return com::S_FALSE;
  window_.Destroy();
  return com::S_OK;
}

}  // namespace tb
