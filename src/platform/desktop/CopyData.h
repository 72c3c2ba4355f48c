#pragma once

#include <cstdint>
#include <vector>

#include "platform/desktop/Types.h"

// Data handed from one program to another's window with WM_COPYDATA: the
// sender points lParam at a descriptor for the time of the SendMessage call.
// The desktop copies the bytes at the send, so the receiver reads a copy of
// its own (valid while it handles the message), never the sender's memory,
// and the backend is told of every delivery (the simulated one records it).
namespace desktop {

struct COPYDATASTRUCT {
  // The sender's identifier of what the data is.
  std::uintptr_t dwData = 0;
  // Bytes at lpData.
  std::uint32_t cbData = 0;
  const void* lpData = nullptr;
};

// One WM_COPYDATA as it was delivered.
struct CopyDataRecord {
  HWND to = kNoWindow;
  // wParam of the message: the sending window, or kNoWindow.
  HWND from = kNoWindow;
  std::uintptr_t identifier = 0;
  std::vector<std::uint8_t> bytes;
};

}  // namespace desktop
