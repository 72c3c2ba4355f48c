#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BlitOptions.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Rect.h"
#include "platform/imaging/Image.h"

namespace tb {

// A picture made ready for drawing onto the popup: the device bitmap of a kit
// image, made once when the picture is loaded rather than at every
// rendering, with the way it combines with what is drawn: blended by its
// alpha channel when it has one, its transparent colour left out when it has
// one.
class PictureBlit {
 public:
  PictureBlit() = default;
  explicit PictureBlit(const imaging::Image& image);

  bool IsEmpty() const { return bitmap_.IsEmpty(); }
  // Scales the whole picture to dest by nearest neighbour.
  void Draw(gfx::DeviceContext& dc, const gfx::Rect& dest) const;
  // Copies the part of the picture inside source (cut to the picture) to
  // dest at its own size.
  void DrawPart(gfx::DeviceContext& dc, gfx::Point dest, const gfx::Rect& source) const;

 private:
  gfx::Bitmap bitmap_;
  gfx::BlitOptions options_;
};

}  // namespace tb
