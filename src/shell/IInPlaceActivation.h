#pragma once

#include "platform/com/Unknown.h"
#include "platform/desktop/Types.h"

// How a host puts the control on its window: the smallest in-place
// activation. The control has no site, no verbs and no persistence; the
// host gives it a parent window and a rectangle, may move it, and takes it
// down again before releasing it.
namespace tb {

class IInPlaceActivation : public com::IUnknown {
 public:
  static constexpr com::IID kIid{
      0x5B1E4C0A, 0x7D2F, 0x4E61, {0x9C, 0x3B, 0x2A, 0x64, 0xF1, 0x08, 0xD5, 0x93}};

  // Creates the control's window as a child of parent at rect (in parent's
  // client coordinates): WM_CREATE records it as the plug-in's control
  // window and makes the About button, WM_SIZE places the button. E_INVALIDARG
  // for a parent that is no window, E_UNEXPECTED when already active,
  // E_FAIL when the window cannot be made.
  virtual com::HRESULT InPlaceActivate(desktop::HWND parent, const desktop::Rect& rect) = 0;

  // Moves and sizes the active control's window; E_UNEXPECTED when inactive.
  virtual com::HRESULT SetObjectRect(const desktop::Rect& rect) = 0;

  // Destroys the control's window; S_FALSE when it was not active.
  virtual com::HRESULT InPlaceDeactivate() = 0;
};

}  // namespace tb
