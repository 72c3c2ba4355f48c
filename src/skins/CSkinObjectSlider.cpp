/*
 * Draws a bar with a marker on it and lets the user drag the marker, for the playback position and
 * for the volume. The shared slider loads the pictures, turns points into percentages and does all
 * the drawing; the two derived classes supply the maximum, the current value and the way to apply
 * a new one. Dragging is handled inside Draw: it reads the mouse button and cursor, places the
 * marker there and then passes the value on. The bar itself is box_, while hitBox_ also takes in
 * the marker's size.
 */
#include "skins/CSkinObjectSlider.h"

#include <algorithm>
#include <cstdio>

#include "host/HostAccess.h"
#include "platform/desktop/Input.h"
#include "platform/imaging/Codec.h"
#include "skins/SkinDrawContext.h"
#include "skins/SkinSectionReader.h"

namespace tb {
namespace {

void LoadPicture(const std::string& path, imaging::Image& picture, PictureBlit& blit) {
  picture = path.empty() ? imaging::Image{} : imaging::Load(path);
  // The blit stays empty when the file does not load, so IsEmpty is enough for Draw to tell which
  // parts it has.
  blit = picture.IsValid() ? PictureBlit(picture) : PictureBlit{};
}

constexpr SkinKey kPositionKeys[] = {
    {"Background", SkinKeyType::kPicture, "", true},
    {"FullBackground", SkinKeyType::kPicture, ""},
    {"Marker", SkinKeyType::kPicture, ""},
    {"Top", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Left", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Direction", SkinKeyType::kText, "H"},
};

// Same keys as the position table, but Background lacks the true flag, in line with FromIni
// building a volume slider without one.
constexpr SkinKey kVolumeKeys[] = {
    {"Background", SkinKeyType::kPicture, ""},
    {"FullBackground", SkinKeyType::kPicture, ""},
    {"Marker", SkinKeyType::kPicture, ""},
    {"Top", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Left", SkinKeyType::kInteger, "0", false, kCoordinateRange},
    {"Direction", SkinKeyType::kText, "H"},
};

// Serves both sliders because they share their key names and constructor arguments.
template <class Slider>
std::shared_ptr<Slider> ReadSlider(const SkinSectionReader& read) {
  return std::make_shared<Slider>(read.Path("Background"), read.Path("FullBackground"), read.Path("Marker"),
                                  read.Integer("Top"), read.Integer("Left"), read.Text("Direction"));
}

}  // namespace

std::string ClockText(std::int32_t seconds) {
  // Widened before the sign is changed, since the lowest 32-bit value has no positive counterpart
  // in 32 bits.
  const std::int64_t magnitude = seconds < 0 ? -std::int64_t{seconds} : seconds;
  const std::int64_t hours = magnitude / 3600;
  char text[32];
  // Hours show only when there are some: 3599 gives 59:59, 3661 gives 01:01:01 and -75 gives
  // -01:15.
  if (hours != 0) {
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", seconds < 0 ? "-" : "", static_cast<long long>(hours),
                  static_cast<long long>(magnitude / 60 % 60), static_cast<long long>(magnitude % 60));
  } else {
    std::snprintf(text, sizeof text, "%s%02lld:%02lld", seconds < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 60), static_cast<long long>(magnitude % 60));
  }
  return text;
}

CSkinObjectSlider::CSkinObjectSlider(std::string backgroundPath, std::string fullBackgroundPath,
                                     std::string markerPath, int top, int left, std::string_view direction)
    : CSkinObjectGauge(top, left, 0, 0, ""),
      backgroundPath_(std::move(backgroundPath)),
      fullBackgroundPath_(std::move(fullBackgroundPath)),
      markerPath_(std::move(markerPath)) {
  SetDirection(direction);
  LoadImages();
}

CSkinObjectSlider::~CSkinObjectSlider() { FreeImages(); }


void CSkinObjectSlider::FreeImages() {
  for (imaging::Image* picture : {&background_, &fullBackground_, &marker_}) picture->Destroy();
  backgroundBlit_ = fullBlit_ = markerBlit_ = PictureBlit{};
}

void CSkinObjectSlider::LoadImages() {
  FreeImages();
  LoadPicture(backgroundPath_, background_, backgroundBlit_);
  // The background alone sets the size; without it the box is empty.
  width_ = background_.IsValid() ? background_.Width() : 0;
  height_ = background_.IsValid() ? background_.Height() : 0;
  box_ = {left_, top_, left_ + width_, top_ + height_};
  LoadPicture(fullBackgroundPath_, fullBackground_, fullBlit_);
  LoadPicture(markerPath_, marker_, markerBlit_);
  const int markerWidth = marker_.IsValid() ? marker_.Width() : 0;
  const int markerHeight = marker_.IsValid() ? marker_.Height() : 0;
  // A marker can be larger than the bar. A 100 x 6 background with a 10 x 14 marker gives a hit
  // box of 100 x 14, while box_ stays 100 x 6.
  hitBox_ = {left_, top_, left_ + std::max(width_, markerWidth), top_ + std::max(height_, markerHeight)};
}

bool CSkinObjectSlider::HitTest(gfx::Point point) const { return hitBox_.Contains(point); }

bool CSkinObjectSlider::GetValueAt(gfx::Point point, std::int32_t& value) const {
  // This test also guards the divisions below, as a box of zero width or height contains no point.
  if (!box_.Contains(point)) {
    value = -1;
    return false;
  }
  const double fraction = vertical_ ? static_cast<double>(box_.bottom - point.y) / height_
                                    : static_cast<double>(point.x - left_) / width_;
  // The percentage is cut to a whole number, so on a bar 200 long two neighbouring pixels share a
  // step.
  value = FromPercent(static_cast<int>(std::clamp(100 * fraction, 0.0, 100.0)));
  return true;
}

void CSkinObjectSlider::Draw(SkinDrawContext& context) {
  if (backgroundBlit_.IsEmpty() || markerBlit_.IsEmpty()) return;
  backgroundBlit_.Draw(context.dc, box_);
  const std::int32_t maximum = Maximum(context);
  std::int32_t value = Value(context);
  const bool dragging = box_.Contains(context.cursor) && desktop::GetKeyState(desktop::VK_LBUTTON) < 0;
  // While dragging, the marker follows the cursor and not the value the player reports.
  if (dragging) value = ValueAt(context.cursor);
  const int markerWidth = marker_.Width();
  const int markerHeight = marker_.Height();
  const gfx::Rect& b = box_;
  // On a bar 200 long with maximum 100, a value of 25 gives an offset of 50.
  const int length = vertical_ ? b.bottom - b.top : b.right - b.left;
  // Nothing to measure against: the marker rests at the start.
  const int offset = maximum > 0 ? static_cast<int>(static_cast<double>(length) / maximum * value) : 0;
  int mx = b.left;
  int my = b.top;
  if (!vertical_) {
    mx = b.left + offset;
    // mx is the marker's left edge, so it must stop one marker width before the end. On a bar 200
    // long with a marker 10 wide, offsets from 190 up snap to the maximum, and a drag there
    // applies exactly that value.
    if (value <= 0 || mx < b.left) {
      value = 0;
    } else if (value >= maximum || mx + markerWidth >= b.right) {
      mx = b.right - markerWidth;
      value = maximum;
    }
  } else {
    my = b.bottom - offset;
    // Upright, the snap is at the other end: with the same sizes, offsets up to 10 rest the marker
    // on the bottom edge and count as 0.
    if (value <= 0 || my + markerHeight >= b.bottom) {
      my = b.bottom - markerHeight;
      value = 0;
    } else if (value >= maximum || my < b.top) {
      value = maximum;
    }
  }
  if (!fullBlit_.IsEmpty()) {
    // The filled part: from the left edge, or up from the bottom edge, never
    // past the bar or the filled picture.
    const int fill = std::clamp(offset, 0, length);
    const int w = std::min(fullBackground_.Width(), width_);
    const int h = std::min(fullBackground_.Height(), height_);
    if (!vertical_) {
      fullBlit_.DrawPart(context.dc, {b.left, b.top}, {0, 0, std::min(fill, w), h});
    } else {
      const int rows = std::min(fill, h);
      // The lowest rows of the picture are drawn at their own height, so it is uncovered and not
      // moved. With h 100 and 30 rows, source rows 70 to 100 land 70 below the top.
      fullBlit_.DrawPart(context.dc, {b.left, b.top + h - rows}, {0, h - rows, w, h});
    }
  }
  markerBlit_.Draw(context.dc, {mx, my, mx + markerWidth, my + markerHeight});
  // Only the popup's own rendering changes the player, and only with
  // something to measure against.
  if (dragging && context.window != desktop::kNoWindow && maximum > 0) Apply(context, value);
}

void CSkinObjectSlider::ResolveSize(int, int) {}

SkinKeyTable CSkinObjectTrackPosition::KeyTable() { return kPositionKeys; }

SkinKeyTable CSkinObjectVolume::KeyTable() { return kVolumeKeys; }

std::shared_ptr<CSkinObjectTrackPosition> CSkinObjectTrackPosition::FromIni(const CIni& ini,
                                                                            const std::string& section,
                                                                            const std::string& skinFolder) {
  const SkinSectionReader read(ini, section, kPositionKeys, skinFolder);
  if (read.Path("Background").empty()) return nullptr;
  return ReadSlider<CSkinObjectTrackPosition>(read);
}

std::int32_t CSkinObjectTrackPosition::FromPercent(int p) const {
  const HostPlayback playback = Playback();
  // Without a playback the duration counts as 0, so every percentage gives 0.
  const std::int32_t duration = playback.IsNull() ? 0 : playback.Duration();
  // Divided as a double to keep short durations exact: 250 at 50 percent gives 125, where
  // whole-number division would give 100.
  return static_cast<std::int32_t>(duration / 100.0 * p);
}

std::int32_t CSkinObjectTrackPosition::Maximum(const SkinDrawContext& context) const {
  return context.playback.IsNull() ? 0 : context.playback.Duration();
}

std::int32_t CSkinObjectTrackPosition::Value(const SkinDrawContext& context) const {
  // A negative position is treated as the start.
  return context.playback.IsNull() ? 0 : std::max(context.playback.Position(), 0);
}

void CSkinObjectTrackPosition::Apply(const SkinDrawContext& context, std::int32_t value) const {
  if (!context.playback.IsNull()) context.playback.SetPosition(value);
}

void CSkinObjectTrackPosition::GetToolTip(std::string& out) const {
  const HostPlayback playback = Playback();
  if (playback.IsNull()) {
    out.clear();
    return;
  }
  out = ClockText(playback.Position()) + " / " + ClockText(playback.Duration());
}

std::shared_ptr<CSkinObjectVolume> CSkinObjectVolume::FromIni(const CIni& ini, const std::string& section,
                                                              const std::string& skinFolder) {
  // Background is not checked here: without it the object exists, but Draw returns before drawing
  // anything.
  return ReadSlider<CSkinObjectVolume>(SkinSectionReader(ini, section, kVolumeKeys, skinFolder));
}

// A fixed scale, so there is something to measure against even when the mixer is null.
std::int32_t CSkinObjectVolume::Maximum(const SkinDrawContext&) const { return 100; }

std::int32_t CSkinObjectVolume::Value(const SkinDrawContext& context) const {
  return context.mixer.IsNull() ? 0 : context.mixer.Volume();
}

void CSkinObjectVolume::Apply(const SkinDrawContext& context, std::int32_t value) const {
  if (!context.mixer.IsNull()) context.mixer.SetVolume(value);
}

void CSkinObjectVolume::GetToolTip(std::string& out) const {
  const HostMixer mixer = Mixer();
  out = mixer.IsNull() ? std::string() : "Volume: " + std::to_string(mixer.Volume()) + "%";
}

}  // namespace tb
