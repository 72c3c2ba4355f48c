#pragma once

#include "host/CMJTracks.h"
#include "host/HostMixer.h"
#include "host/HostPlayback.h"
#include "platform/desktop/Types.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Point.h"
#include "picture/CMyPicture.h"

// Everything one rendering hands to each object's Draw. The skin
// configuration builds it for one Render and it lives no longer than that
// call; the references point at the configuration's picture and surface and
// at the caller's track set.
namespace tb {

struct SkinDrawContext {
  // The popup window (kNoWindow when rendering without one).
  desktop::HWND window = desktop::kNoWindow;
  // The surface over the picture being rendered; background mode transparent.
  gfx::DeviceContext& dc;
  const CMJTracks& tracks;
  bool debug = false;
  // Held by reference count for the context's life; either may be null.
  HostPlayback playback;
  HostMixer mixer;
  // The picture being rendered; its size is the popup's size.
  CMyPicture& picture;
  // The mouse in popup client coordinates when the context was built.
  gfx::Point cursor;
};

}  // namespace tb
