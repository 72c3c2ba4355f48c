/*
 * Implements a picture button whose size, hit area and look come from its image files.
 * Construction loads the pictures and fixes the box; after that, Draw picks a picture from the
 * cursor position and the left mouse button, using the same HitTest that decides whether the mouse
 * is on the button.
 */
#include "skins/CSkinObjectHotSpot.h"

#include "platform/desktop/Input.h"
#include "platform/gfx/Edge.h"
#include "platform/imaging/Codec.h"
#include "skins/ActionTable.h"
#include "skins/SkinDrawContext.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinSectionReader.h"

namespace tb {
namespace {

// The frame drawn around a hovered button that has no picture for it.
constexpr int kFrameOutset = 2;

// An empty path skips the load and leaves an invalid image. The blit is replaced in either case,
// so an empty blit tells Draw that there is no picture to show.
void LoadPicture(const std::string& path, imaging::Image& picture, PictureBlit& blit) {
  picture = path.empty() ? imaging::Image{} : imaging::Load(path);
  blit = picture.IsValid() ? PictureBlit(picture) : PictureBlit{};
}

}  // namespace

// The base gets a size of 0 x 0 because the picture has not been read yet. The tb:: prefix is
// needed since plain ActionCode would name the member function here.
CSkinObjectHotSpot::CSkinObjectHotSpot(std::string normalPath, std::string hoverPath, std::string pressedPath,
                                       int top, int left, std::string action, std::string tooltip)
    : CSkinObjectBase(top, left, 0, 0, std::move(tooltip)),
      normalPath_(std::move(normalPath)),
      hoverPath_(std::move(hoverPath)),
      pressedPath_(std::move(pressedPath)),
      action_(std::move(action)),
      actionCode_(tb::ActionCode(action_)) {
  LoadImages();
  // LoadImages sets width_ and height_ but not box_, so the box is built here from the loaded
  // size.
  box_ = {left_, top_, left_ + width_, top_ + height_};
}

CSkinObjectHotSpot::~CSkinObjectHotSpot() { FreeImages(); }

constexpr SkinKey kHotSpotKeys[] = {
    {"Action", SkinKeyType::kAction, "", true},
    {"NormalImage", SkinKeyType::kPicture, ""},
    {"HoverImage", SkinKeyType::kPicture, ""},
    {"PressedImage", SkinKeyType::kPicture, ""},
    {"Top", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Left", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"ToolTip", SkinKeyType::kTemplate, ""},
};

SkinKeyTable CSkinObjectHotSpot::KeyTable() { return kHotSpotKeys; }

std::shared_ptr<CSkinObjectHotSpot> CSkinObjectHotSpot::FromIni(const CIni& ini, const std::string& section,
                                                                const std::string& skinFolder) {
  const SkinSectionReader read(ini, section, kHotSpotKeys, skinFolder);
  std::string action = read.Text("Action");
  if (action.empty()) return nullptr;
  return std::make_shared<CSkinObjectHotSpot>(read.Path("NormalImage"), read.Path("HoverImage"),
                                              read.Path("PressedImage"), read.Integer("Top"), read.Integer("Left"),
                                              std::move(action), read.Text("ToolTip"));
}

void CSkinObjectHotSpot::FreeImages() {
  for (imaging::Image* picture : {&normal_, &hover_, &pressed_}) picture->Destroy();
  normalBlit_ = hoverBlit_ = pressedBlit_ = PictureBlit{};
}

void CSkinObjectHotSpot::LoadImages() {
  FreeImages();
  LoadPicture(normalPath_, normal_, normalBlit_);
  width_ = normal_.IsValid() ? normal_.Width() : 0;
  height_ = normal_.IsValid() ? normal_.Height() : 0;
  LoadPicture(hoverPath_, hover_, hoverBlit_);
  LoadPicture(pressedPath_, pressed_, pressedBlit_);
}

bool CSkinObjectHotSpot::HitTest(gfx::Point point) const {
  // Testing the box first keeps the pixel coordinates below inside the picture: with left 10 and
  // width 16, x = 25 reads column 15, the last one. Any alpha above 0 counts as a hit, even a
  // faint one.
  if (!box_.Contains(point)) return false;
  if (!normal_.IsValid() || !normal_.AlphaIsValid()) return true;
  return normal_.GetAlpha(point.x - left_, point.y - top_) != 0;
}

void CSkinObjectHotSpot::Draw(SkinDrawContext& context) {
  if (!normal_.IsValid() || width_ == 0 || height_ == 0) return;
  const bool hovered = HitTest(context.cursor);
  // GetKeyState sets the high bit while the key is down, which makes the result negative.
  const bool pressed = hovered && desktop::GetKeyState(desktop::VK_LBUTTON) < 0;
  const gfx::Rect box{left_, top_, left_ + width_, top_ + height_};
  if (pressed && !pressedBlit_.IsEmpty()) {
    pressedBlit_.Draw(context.dc, box);
    return;
  }
  // A pressed button without a pressed picture also arrives here and shows its hover picture. The
  // frame below is used only when that is lacking too.
  if (hovered && !hoverBlit_.IsEmpty()) {
    hoverBlit_.Draw(context.dc, box);
    SetHoverPictureDrawn(true);
    return;
  }
  if (hovered) {
    const gfx::Rect frame{box.left - kFrameOutset, box.top - kFrameOutset, box.right + kFrameOutset,
                          box.bottom + kFrameOutset};
    context.dc.DrawButtonFrame(frame, {.pushed = pressed, .flat = !pressed, .transparent = true});
    normalBlit_.Draw(context.dc, pressed ? box.Offset(1, 1) : box);
    return;
  }
  normalBlit_.Draw(context.dc, box);
}

// The base version would stretch a size of 0 to the popup's edges. A button whose normal picture
// failed to load would then catch the mouse there, because HitTest accepts the whole box when that
// picture is invalid.
void CSkinObjectHotSpot::ResolveSize(int, int) {}

}  // namespace tb
