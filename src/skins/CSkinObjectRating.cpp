/*
 * Shows a track's rating as stars and turns a point on them back into a number of stars. The
 * constructor loads a filled star and, for a graphical rating, an unfilled and a highlighted one,
 * making its own where a file does not load. Draw works out the layout from the star pitch and
 * stores it in box_, which GetValueAt later measures against, so hit testing follows the last
 * drawing. Draw also shows the value under the pointer in place of the track's rating.
 */
#include "skins/CSkinObjectRating.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gfx/Coordinates.h"
#include "platform/imaging/Codec.h"
#include "skins/SkinDrawContext.h"
#include "skins/SkinSectionReader.h"

namespace tb {
namespace {

constexpr int kStars = 5;
constexpr int kDefaultStarSize = 16;
// Pointing at the first 45 % of the first star's pitch means no stars.
constexpr double kNoStarShare = 0.45;

void LoadPicture(const std::string& path, imaging::Image& picture) {
  // An empty path is not passed to the loader; it leaves an invalid picture, which LoadImages
  // takes as the sign to use its fallback.
  picture = path.empty() ? imaging::Image{} : imaging::Load(path);
}

// A copy of the star with its brightness changed.
imaging::Image Lit(const imaging::Image& star, int brightness) {
  // The brightness is changed on a copy because the filled star is still drawn next to the result.
  imaging::Image copy = star;
  copy.Light(brightness);
  return copy;
}

// Whether (x, y) lies inside the polygon (even-odd rule).
bool Inside(const double (&xs)[10], const double (&ys)[10], double x, double y) {
  bool inside = false;
  // j trails i by one corner and starts at the last, so the closing edge from corner 9 to corner 0
  // is tested too.
  for (int i = 0, j = 9; i < 10; j = i++) {
    // The first test holds only for edges that cross the height y. It also rules out level edges,
    // whose equal ys would make the division one by zero. Each crossing to the right of x flips
    // the result, so an odd number means inside.
    if ((ys[i] > y) != (ys[j] > y) && x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i]) inside = !inside;
  }
  return inside;
}

}  // namespace

// Places ten corners at 36 degree steps, alternating between an outer radius of 7.68 pixels and an
// inner one of 3.2. Every pixel gets the same colour, and its alpha is the share of 16 sample
// points inside the outline: 8 of 16 gives 8 * 255 / 16 = 127, which smooths the edges.
imaging::Image CSkinObjectRating::BuiltInStar() {
  constexpr int kSize = kDefaultStarSize;
  constexpr int kSamples = 4;
  double xs[10];
  double ys[10];
  for (int i = 0; i < 10; ++i) {
    const double radius = (i % 2 == 0 ? 0.48 : 0.2) * kSize;
    // The y axis points down, so starting at minus a quarter turn puts the first tip at the top.
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    xs[i] = kSize / 2.0 + radius * std::cos(angle);
    ys[i] = kSize * 0.53 + radius * std::sin(angle);
  }
  imaging::Image star;
  star.Create(kSize, kSize);
  star.AlphaCreate();
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // The added half puts the samples at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625
          // and 0.875 of the pixel.
          covered += Inside(xs, ys, x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
        }
      }
      star.SetPixel(x, y, gfx::MakeColour(255, 204, 0));
      star.SetAlpha(x, y, static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples)));
    }
  }
  return star;
}

CSkinObjectRating::CSkinObjectRating(Options options)
    : CSkinObjectGauge(options.top, options.left, options.width > 0 ? options.width : kDefaultStarSize,
                       options.height > 0 ? options.height : kDefaultStarSize, ""),
      imagePath_(std::move(options.imagePath)),
      unfilledPath_(std::move(options.unfilledPath)),
      hilightedPath_(std::move(options.hilightedPath)),
      xGap_(options.xGap),
      yGap_(options.yGap),
      graphical_(options.graphical),
      unfilledBrightness_(options.unfilledBrightness),
      hilightedBrightness_(options.hilightedBrightness) {
  // Only the three paths were moved out of options above, so these texts are still intact.
  SetTrack(options.track);
  SetAlignment(options.alignment);
  SetDirection(options.direction);
  LoadImages();
}

CSkinObjectRating::~CSkinObjectRating() { FreeImages(); }

constexpr SkinKey kRatingKeys[] = {
    {"Image", SkinKeyType::kPicture, "", true},
    {"UnfilledImage", SkinKeyType::kPicture, ""},
    {"HilightedImage", SkinKeyType::kPicture, ""},
    {"GraphicalRating", SkinKeyType::kBoolean, "True"},
    {"Top", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Left", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Width", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Height", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"XGap", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"YGap", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Alignment", SkinKeyType::kText, "L"},
    {"UnfilledBrightness", SkinKeyType::kInteger, "-100", false, {-255, 255}},
    {"HilightedBrightness", SkinKeyType::kInteger, "100", false, {-255, 255}},
    {"Track", SkinKeyType::kText, "Current"},
    {"Direction", SkinKeyType::kText, "H"},
};

SkinKeyTable CSkinObjectRating::KeyTable() { return kRatingKeys; }

std::shared_ptr<CSkinObjectRating> CSkinObjectRating::FromIni(const CIni& ini, const std::string& section,
                                                              const std::string& skinFolder) {
  const SkinSectionReader read(ini, section, kRatingKeys, skinFolder);
  // Only an empty path stops here. A path whose file does not load still gives an object, with the
  // built-in star.
  if (read.Path("Image").empty()) return nullptr;
  return std::make_shared<CSkinObjectRating>(Options{.imagePath = read.Path("Image"),
                                                     .unfilledPath = read.Path("UnfilledImage"),
                                                     .hilightedPath = read.Path("HilightedImage"),
                                                     .graphical = read.Boolean("GraphicalRating"),
                                                     .top = read.Integer("Top"),
                                                     .left = read.Integer("Left"),
                                                     .width = read.Integer("Width"),
                                                     .height = read.Integer("Height"),
                                                     .xGap = read.Integer("XGap"),
                                                     .yGap = read.Integer("YGap"),
                                                     .alignment = read.Text("Alignment"),
                                                     .unfilledBrightness = read.Integer("UnfilledBrightness"),
                                                     .hilightedBrightness = read.Integer("HilightedBrightness"),
                                                     .track = read.Text("Track"),
                                                     .direction = read.Text("Direction")});
}

void CSkinObjectRating::FreeImages() {
  for (imaging::Image* picture : {&image_, &unfilled_, &hilighted_}) picture->Destroy();
  imageBlit_ = unfilledBlit_ = hilightedBlit_ = PictureBlit{};
}

void CSkinObjectRating::LoadImages() {
  FreeImages();
  LoadPicture(imagePath_, image_);
  // Has to be settled before the other two stars, whose fallbacks are made from image_.
  if (!image_.IsValid()) image_ = BuiltInStar();
  imageBlit_ = PictureBlit(image_);
  // Without the graphical rating only filled stars are drawn, so the other two pictures stay
  // empty.
  if (!graphical_) return;
  LoadPicture(unfilledPath_, unfilled_);
  if (!unfilled_.IsValid()) unfilled_ = Lit(image_, unfilledBrightness_);
  LoadPicture(hilightedPath_, hilighted_);
  if (!hilighted_.IsValid()) hilighted_ = Lit(image_, hilightedBrightness_);
  unfilledBlit_ = PictureBlit(unfilled_);
  hilightedBlit_ = PictureBlit(hilighted_);
}

int CSkinObjectRating::Pitch() const {
  // Added in 64 bits so that a large gap and size cannot overflow before the limit is checked. A
  // gap of 2 and a size of 16 give 18.
  const std::int64_t pitch = vertical_ ? std::int64_t{yGap_} + height_ : std::int64_t{xGap_} + width_;
  // Five pitches must stay inside the coordinates; a larger one counts as
  // none.
  return pitch * kStars > gfx::kCoordinateLimit ? 0 : static_cast<int>(pitch);
}

void CSkinObjectRating::Draw(SkinDrawContext& context) {
  // Cleared before the early returns, so a highlight from an earlier drawing is not reported when
  // nothing is drawn.
  starHilighted_ = false;
  const HostFile& file = context.tracks.Track(static_cast<int>(track_));
  const int pitch = Pitch();
  if (imageBlit_.IsEmpty() || file.IsNull() || pitch < 1) {
    // With no stars on show the box is emptied, so GetValueAt does not go on matching the old
    // place.
    box_ = {};
    return;
  }
  const int rating = std::clamp(file.Rating(), 0, kStars);
  const int gap = vertical_ ? yGap_ : xGap_;
  // The gap after the last star does not count: pitch 18 and gap 2 give 5 * 18 - 2 = 88.
  const int full = kStars * pitch - gap;
  // A rating of 3 takes 3 * 18 - 2 = 52; a rating of 0 would give -2 and is raised to 0.
  const int drawn = graphical_ ? full : std::max(rating * pitch - gap, 0);
  // The unused length goes before the stars: with 88 and 52, alignment 1 shifts them by 18 and
  // alignment 2 by 36. A graphical rating fills the whole length, so alignment does not move it.
  const int start = alignment_ == 1 ? (full - drawn) >> 1 : alignment_ == 2 ? full - drawn : 0;
  const int x = vertical_ ? left_ : left_ + start;
  const int y = vertical_ ? top_ + start : top_;
  const int right = vertical_ ? left_ + width_ : left_ + full;
  const int bottom = vertical_ ? top_ + full : top_ + height_;
  box_ = {x, y, right, bottom};
  // The place of star number i (from 1): a row from the left, a column from
  // the bottom for the graphical rating and from the top for the other.
  const auto place = [&](int i, bool fromBottom) {
    if (!vertical_) return gfx::Rect{x + (i - 1) * pitch, y, x + (i - 1) * pitch + width_, y + height_};
    const int starTop = fromBottom ? bottom - height_ - (i - 1) * pitch : y + (i - 1) * pitch;
    return gfx::Rect{x, starTop, x + width_, starTop + height_};
  };
  if (!graphical_) {
    for (int i = 1; i <= rating; ++i) imageBlit_.Draw(context.dc, place(i, false));
    return;
  }
  const bool hovering = box_.Contains(context.cursor);
  const int value = hovering ? ValueAt(context.cursor) : rating;
  for (int i = 1; i <= kStars; ++i) {
    const PictureBlit* star = &imageBlit_;
    // With the pointer at value 3, stars 1 and 2 are filled, 3 is highlighted, and 4 and 5 are
    // unfilled. At value 0 all are unfilled and starHilighted_ stays false.
    if (i > value) {
      star = &unfilledBlit_;
    } else if (hovering && i == value) {
      star = &hilightedBlit_;
      starHilighted_ = true;
    }
    star->Draw(context.dc, place(i, true));
  }
}

bool CSkinObjectRating::GetValueAt(gfx::Point point, std::int32_t& value) const {
  const int pitch = Pitch();
  if (pitch < 1 || !box_.Contains(point)) {
    value = -1;
    return false;
  }
  // Distance from the outer edge of star 1, which in a graphical column is at the bottom.
  const int d = vertical_ ? box_.bottom - point.y : point.x - left_;
  // The top row of a column lies a whole number of pitches from the bottom,
  // which the count would take for a sixth star.
  value = std::min((pitch - d % pitch + d) / pitch, kStars);
  // With pitch 18, a distance of 8 is a share of 0.44 and gives 0, while 9 is 0.5 and stays 1.
  if (value == 1 && static_cast<double>(d) / pitch <= kNoStarShare) value = 0;
  return true;
}

void CSkinObjectRating::ResolveSize(int, int) {}

}  // namespace tb
