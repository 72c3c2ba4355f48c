#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/imaging/Image.h"
#include "settings/CIni.h"
#include "skins/CSkinObjectBase.h"
#include "skins/PictureBlit.h"
#include "skins/SkinKeys.h"

namespace tb {

// An image button: its normal picture, a hover picture while the mouse is
// over it and a pressed picture while the left button is held on it; a click
// performs its action (ActionTable.h), which the controller carries out by
// the code. The clickable area is the normal picture's opaque pixels: a
// transparent pixel lets the mouse through to what lies below. The pictures
// are read once, at construction; a normal picture that cannot be read
// gives a button of size 0 x 0 that draws nothing and never catches the
// mouse.
class CSkinObjectHotSpot : public CSkinObjectBase {
 public:
  CSkinObjectHotSpot(std::string normalPath, std::string hoverPath, std::string pressedPath, int top, int left,
                     std::string action, std::string tooltip);
  ~CSkinObjectHotSpot() override;

  // The keys of a hot-spot section.
  static SkinKeyTable KeyTable();
  // No object when "Action" is missing or empty.
  static std::shared_ptr<CSkinObjectHotSpot> FromIni(const CIni& ini, const std::string& section,
                                                     const std::string& skinFolder);

  SkinObjectType GetType() const override { return SkinObjectType::kHotSpot; }
  void FreeImages() override;
  // Reads the three pictures (format by content); the size becomes the
  // normal picture's.
  void LoadImages() override;
  // Hovered (the context's cursor hits the button) and pressed (hovered
  // while the left button is down for the message being handled): the
  // pressed picture; else hovered: the hover picture, which sets the
  // process-wide hover-picture flag; hovered without a fitting picture: a
  // push-button frame 2 pixels outside the box, flat, or pushed with the
  // normal picture one pixel right and down; otherwise the normal picture.
  void Draw(SkinDrawContext& context) override;
  // Inside the box, and over an opaque pixel when the normal picture has an
  // alpha channel.
  bool HitTest(gfx::Point point) const override;
  // The size comes from the picture, never from the popup.
  void ResolveSize(int popupWidth, int popupHeight) override;

  const std::string& ActionText() const { return action_; }
  // The action's code: the lower-cased action text looked up, 0
  // ("popup.close") when it is not an action name.
  std::int32_t ActionCode() const { return actionCode_; }

 private:
  std::string normalPath_;
  std::string hoverPath_;
  std::string pressedPath_;
  imaging::Image normal_;
  imaging::Image hover_;
  imaging::Image pressed_;
  PictureBlit normalBlit_;
  PictureBlit hoverBlit_;
  PictureBlit pressedBlit_;
  std::string action_;
  std::int32_t actionCode_ = 0;
};

}  // namespace tb
