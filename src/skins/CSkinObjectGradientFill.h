#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "settings/CIni.h"
#include "skins/CSkinObjectBase.h"
#include "skins/SkinKeys.h"

namespace tb {

// A gradient over the box from a start colour to a stop colour: across (0),
// down (1), or from one corner (2 top-left, 3 top-right, 4 bottom-left,
// 5 bottom-right) towards the other three.
class CSkinObjectGradientFill : public CSkinObjectBase {
 public:
  static constexpr int kHorizontal = 0;
  static constexpr int kVertical = 1;
  static constexpr int kTopLeft = 2;
  static constexpr int kTopRight = 3;
  static constexpr int kBottomLeft = 4;
  static constexpr int kBottomRight = 5;

  CSkinObjectGradientFill(int top, int left, int width, int height, gfx::Colour start, gfx::Colour stop,
                          int direction);
  ~CSkinObjectGradientFill() override;

  // The keys of a gradient fill section.
  static SkinKeyTable KeyTable();
  // Always an object: every key has a default.
  static std::shared_ptr<CSkinObjectGradientFill> FromIni(const CIni& ini, const std::string& section,
                                                          const std::string& skinFolder);

  // One of the six names, without regard to case; otherwise the first
  // letter: h horizontal, t top-left, b bottom-left, anything else vertical.
  static int DirectionFromText(std::string_view text);

  SkinObjectType GetType() const override { return SkinObjectType::kGradientFill; }
  // Any direction outside 0..5 draws nothing.
  void Draw(SkinDrawContext& context) override;

  int Direction() const { return direction_; }
  gfx::Colour StartColour() const { return start_; }
  gfx::Colour StopColour() const { return stop_; }

 private:
  gfx::Colour start_;
  gfx::Colour stop_;
  int direction_;
};

}  // namespace tb
