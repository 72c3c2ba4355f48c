#pragma once

#include <cstdint>

#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"

// The plug-in control's identity and its interface, the contract between
// the plug-in and the host that creates it. IMCInterface is dual: its three
// members are reached through the vtable and, by name or number, through
// IDispatch.
namespace tb {

// The class (coclass MCInterface, "MCInterface Class").
constexpr com::CLSID kClsidMCInterface{
    0x70A315D9, 0xD5B3, 0x48EE, {0x9A, 0x28, 0x00, 0x82, 0x17, 0xC6, 0xBB, 0xE7}};
// The type library GETTUNEBEACONLib ("Tunebeacon 1.0 Type Library").
constexpr com::Guid kLibidTunebeacon{
    0x0CFE54E9, 0x2508, 0x4A47, {0xA6, 0x10, 0x50, 0x90, 0xC6, 0x6E, 0xCB, 0x15}};
// The module's AppID.
constexpr com::Guid kAppidTunebeacon{
    0xB736B249, 0x5374, 0x4AB4, {0x9C, 0xBE, 0x74, 0x8B, 0xCC, 0xB2, 0x66, 0x94}};

// DISPIDs of the members: Window is the stock window-handle property.
constexpr com::DISPID DISPID_HWND = -515;
constexpr com::DISPID kDispidInit = 1;
constexpr com::DISPID kDispidTerminate = 2;

class IMCInterface : public com::IDispatch {
 public:
  static constexpr com::IID kIid{
      0xFBA15D02, 0xC644, 0x45D0, {0xAA, 0x87, 0x55, 0xB6, 0x87, 0xDE, 0xDE, 0x28}};

  // The control's window handle in *phwnd (0 before the control is active);
  // E_POINTER when phwnd is null.
  virtual com::HRESULT Window(std::int32_t* phwnd) = 0;
  // The first call hands the host's automation object to the plug-in, which
  // starts; later calls do nothing. Always S_OK.
  virtual com::HRESULT Init(com::IDispatch* pDisp) = 0;
  // The first call stops the plug-in; later calls do nothing. Always S_OK.
  virtual com::HRESULT Terminate() = 0;
};

}  // namespace tb
