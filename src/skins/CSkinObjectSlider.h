#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/imaging/Image.h"
#include "settings/CIni.h"
#include "skins/CSkinObjectGauge.h"
#include "skins/PictureBlit.h"
#include "skins/SkinKeys.h"

namespace tb {

// A gauge drawn as a marker over a bar ("Background"), with the part of a
// filled bar ("FullBackground") up to the marker drawn over it: the track
// position (seconds of the playing track) and the volume (percent). Values
// grow to the right, or upward when vertical. While the left button is held
// on the bar, the value under the pointer is shown and, in the popup,
// written to the host at each drawing. Near the ends values snap: where the
// marker would reach the right edge (the maximum) or the bottom edge (0).
// A maximum of 0 or less (a stream, nothing playing) rests the marker at the
// start with nothing filled, and a press writes nothing. A filled bar of
// another size than the bar is drawn cut to both sizes.
class CSkinObjectSlider : public CSkinObjectGauge {
 public:
  CSkinObjectSlider(std::string backgroundPath, std::string fullBackgroundPath, std::string markerPath, int top,
                    int left, std::string_view direction);
  ~CSkinObjectSlider() override;

  bool IsHorizontal() const override { return !vertical_; }
  void FreeImages() override;
  void LoadImages() override;
  void Draw(SkinDrawContext& context) override;
  // Inside the bar or the marker's size from the top-left corner.
  bool HitTest(gfx::Point point) const override;
  // The percentage of the bar under the point, as the kind's value.
  bool GetValueAt(gfx::Point point, std::int32_t& value) const override;
  void ResolveSize(int popupWidth, int popupHeight) override;

 protected:
  // The kind's value at the percentage p (0 to 100).
  virtual std::int32_t FromPercent(int p) const = 0;
  // The maximum and the value, read from the host for a drawing.
  virtual std::int32_t Maximum(const SkinDrawContext& context) const = 0;
  virtual std::int32_t Value(const SkinDrawContext& context) const = 0;
  // Writes a value chosen with the mouse to the host.
  virtual void Apply(const SkinDrawContext& context, std::int32_t value) const = 0;

 private:
  std::string backgroundPath_;
  std::string fullBackgroundPath_;
  std::string markerPath_;
  imaging::Image background_;
  imaging::Image fullBackground_;
  imaging::Image marker_;
  PictureBlit backgroundBlit_;
  PictureBlit fullBlit_;
  PictureBlit markerBlit_;
  gfx::Rect hitBox_;
};

// The playing position in seconds of the track's duration. Its tooltip is
// the position and the duration as clocks: "01:05 / 03:58", with hours
// when there are any ("01:00:05 / 01:30:00").
class CSkinObjectTrackPosition : public CSkinObjectSlider {
 public:
  using CSkinObjectSlider::CSkinObjectSlider;
  static SkinKeyTable KeyTable();
  // No object without "Background".
  static std::shared_ptr<CSkinObjectTrackPosition> FromIni(const CIni& ini, const std::string& section,
                                                           const std::string& skinFolder);
  SkinObjectType GetType() const override { return SkinObjectType::kTrackPosition; }
  void GetToolTip(std::string& out) const override;

 protected:
  std::int32_t FromPercent(int p) const override;
  std::int32_t Maximum(const SkinDrawContext& context) const override;
  std::int32_t Value(const SkinDrawContext& context) const override;
  void Apply(const SkinDrawContext& context, std::int32_t value) const override;
};

// The host's volume in percent. Its tooltip is "Volume: 35%".
class CSkinObjectVolume : public CSkinObjectSlider {
 public:
  using CSkinObjectSlider::CSkinObjectSlider;
  static SkinKeyTable KeyTable();
  // Always an object, pictures or not.
  static std::shared_ptr<CSkinObjectVolume> FromIni(const CIni& ini, const std::string& section,
                                                    const std::string& skinFolder);
  SkinObjectType GetType() const override { return SkinObjectType::kVolume; }
  void GetToolTip(std::string& out) const override;

 protected:
  std::int32_t FromPercent(int p) const override { return p; }
  std::int32_t Maximum(const SkinDrawContext& context) const override;
  std::int32_t Value(const SkinDrawContext& context) const override;
  void Apply(const SkinDrawContext& context, std::int32_t value) const override;
};

// "MM:SS", or "HH:MM:SS" from an hour on; "-" before a negative time.
std::string ClockText(std::int32_t seconds);

}  // namespace tb
