/*
 * Fetches a track's album art from the host and draws it in a square box whose size follows from
 * the section's type. The first Draw without a picture calls LoadForTracks, which fills picture_
 * and the bitmap in blit_; later drawings reuse both. FreeImages empties the two together, which
 * makes the next Draw load again.
 */
#include "skins/CSkinObjectThumbnail.h"

#include <array>

#include "platform/gfx/Edge.h"
#include "skins/SkinSectionReader.h"

namespace tb {
namespace {

struct TypeEntry {
  int type;
  CSkinObjectThumbnail::SizeChoice choice;
};

constexpr std::array<TypeEntry, 4> kTypes{{
    {2, {128, 4}},
    {3, {256, 5}},
    {4, {16, 3}},
    {5, {32, 3}},
}};
// Covers type 1, which is the key's default, and any type not in the table. Type 0 also gets this
// box, although nothing is drawn in it.
constexpr CSkinObjectThumbnail::SizeChoice kDefaultChoice{64, 3};

}  // namespace

CSkinObjectThumbnail::SizeChoice CSkinObjectThumbnail::SizeForType(int type) {
  for (const TypeEntry& entry : kTypes) {
    if (entry.type == type) return entry.choice;
  }
  return kDefaultChoice;
}

CSkinObjectThumbnail::CSkinObjectThumbnail(int top, int left, std::string_view trackText, int type, bool border,
                                           int borderStyle, std::string missingImage, std::string tooltip)
    : CSkinObjectBase(top, left, SizeForType(type).size, SizeForType(type).size, std::move(tooltip)),
      missingImage_(std::move(missingImage)),
      type_(type),
      hostSizeCode_(SizeForType(type).hostSizeCode),
      border_(border),
      borderStyle_(borderStyle) {
  SetTrack(trackText);
}

CSkinObjectThumbnail::~CSkinObjectThumbnail() { FreeImages(); }

constexpr SkinKey kThumbnailKeys[] = {
    {"Top", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Left", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Track", SkinKeyType::kText, "Current"},
    {"Type", SkinKeyType::kInteger, "1"},
    {"Border", SkinKeyType::kBoolean, "True"},
    {"BorderStyle", SkinKeyType::kInteger, "0"},
    {"MissingImage", SkinKeyType::kPicture, ""},
    {"ToolTip", SkinKeyType::kTemplate, ""},
};

SkinKeyTable CSkinObjectThumbnail::KeyTable() { return kThumbnailKeys; }

std::shared_ptr<CSkinObjectThumbnail> CSkinObjectThumbnail::FromIni(const CIni& ini,
                                                                    const std::string& section,
                                                                    const std::string& skinFolder) {
  const SkinSectionReader read(ini, section, kThumbnailKeys, skinFolder);
  return std::make_shared<CSkinObjectThumbnail>(
      read.Integer("Top"), read.Integer("Left"), read.Text("Track"), read.Integer("Type"),
      read.Boolean("Border"), read.Integer("BorderStyle"), read.Path("MissingImage"), read.Text("ToolTip"));
}

// blit_ holds a bitmap made from picture_, so clearing only one would leave them showing different
// art.
void CSkinObjectThumbnail::FreeImages() {
  picture_.Clear();
  blit_ = PictureBlit{};
}

void CSkinObjectThumbnail::LoadForTracks(const CMJTracks& tracks) {
  if (type_ == 0) return;
  // Emptied before the track is looked up, so that a set without this track leaves no picture
  // instead of the previous track's art.
  FreeImages();
  const HostFile& file = tracks.Track(static_cast<int>(track_));
  if (!file) return;
  picture_.Load(file.ImageFile(hostSizeCode_), missingImage_);
  if (picture_.IsValid()) blit_ = PictureBlit(picture_.Image());
}

bool CSkinObjectThumbnail::SaveAsJpeg(const std::string& path) const {
  return picture_.IsValid() && picture_.Save(path, CMyPicture::kFormatJpeg);
}

void CSkinObjectThumbnail::Draw(SkinDrawContext& context) {
  if (type_ == 0) return;
  // While no picture can be loaded, each drawing tries again.
  if (!picture_.IsValid()) LoadForTracks(context.tracks);
  if (!picture_.IsValid()) return;
  const int size = width_;
  // The art is fitted inside the square, so one side may fall short of the box. The frame below
  // follows the box and not the art: at left 10, top 20 and size 64 the box is 10, 20, 74, 84 and
  // the frame 8, 18, 76, 86.
  blit_.Draw(context.dc, picture_.AspectFit({left_, top_, left_ + size, top_ + size}));
  if (border_) {
    gfx::Rect frame{left_ - 2, top_ - 2, left_ + size + 2, top_ + size + 2};
    context.dc.DrawEdge(frame, static_cast<unsigned>(borderStyle_), gfx::kBorderRect);
  }
}

}  // namespace tb
