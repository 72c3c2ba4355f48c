#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "platform/com/ComPtr.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/Unknown.h"
#include "shell/ControlWindow.h"
#include "shell/ControllerActions.h"
#include "shell/IInPlaceActivation.h"
#include "shell/IMCInterface.h"

// The plug-in control the host creates: IMCInterface (dual) for Init,
// Terminate and the window handle, IInPlaceActivation to put its window on
// the host's. It may be aggregated: then its interfaces delegate their
// IUnknown to the outer object, and only the inner unknown it hands to the
// outer object at creation counts its own references. Every live control
// holds a lock on the module.
namespace tb {

class CMCInterface final : public IMCInterface, public IInPlaceActivation {
 public:
  // Creates a control (aggregated when outer is not null) and queries its
  // inner unknown for iid. With an outer object iid must be IUnknown
  // (E_NOINTERFACE otherwise). *out is null on every failure.
  static com::HRESULT Create(com::IUnknown* outer, const com::IID& iid, void** out);

  // IUnknown, delegated to the controlling unknown.
  com::HRESULT QueryInterface(const com::IID& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  // IDispatch: "Window", "Init" and "Terminate" by name and number.
  com::HRESULT GetIDsOfNames(std::span<const std::u16string_view> names, com::DISPID* ids) override;
  com::HRESULT Invoke(com::DISPID id, std::uint16_t flags, std::span<const com::Variant> args,
                      com::Variant* result) override;

  // IMCInterface.
  com::HRESULT Window(std::int32_t* phwnd) override;
  com::HRESULT Init(com::IDispatch* pDisp) override;
  com::HRESULT Terminate() override;

  // IInPlaceActivation.
  com::HRESULT InPlaceActivate(desktop::HWND parent, const desktop::Rect& rect) override;
  com::HRESULT SetObjectRect(const desktop::Rect& rect) override;
  com::HRESULT InPlaceDeactivate() override;

 private:
  // The non-delegating unknown: the object's own reference count and the
  // table of its interfaces.
  class InnerUnknown final : public com::IUnknown {
   public:
    explicit InnerUnknown(CMCInterface& self) : self_(self) {}
    com::HRESULT QueryInterface(const com::IID& iid, void** out) override;
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override;

   private:
    CMCInterface& self_;
    std::atomic<std::uint32_t> refs_{0};
  };

  // The dual interface's members for IDispatch callers.
  static const com::DispatchMember<CMCInterface> kDispatchTable[];
  com::Variant GetWindowValue();
  com::Variant CallInit(std::span<const com::Variant> args);
  com::Variant CallTerminate(std::span<const com::Variant> args);

  explicit CMCInterface(com::IUnknown* outer);
  ~CMCInterface() override;

  InnerUnknown inner_{*this};
  // The outer object when aggregated, else the inner unknown.
  com::IUnknown* controlling_;
  ControllerActions actions_;
  ControlWindow window_{actions_};
};

}  // namespace tb
