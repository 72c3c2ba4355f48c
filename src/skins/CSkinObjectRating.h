#pragma once

#include <memory>
#include <string>

#include "platform/imaging/Image.h"
#include "settings/CIni.h"
#include "skins/CSkinObjectGauge.h"
#include "skins/PictureBlit.h"
#include "skins/SkinKeys.h"

namespace tb {

// A track's rating as five stars in a row or a column (graphical), or as
// only as many filled stars as the rating (not graphical, and deaf to the
// mouse). In a graphical rating the stars up to the one under the pointer
// show highlighted, and a click sets that many (none in the first 45 % of
// the first star). The filled star comes from "Image", or is a built-in 16 x
// 16 star when the file does not load; the unfilled and highlighted stars
// are their own files or the filled star darkened or brightened. The box
// covers the stars as last drawn. A star pitch (size plus gap) below 1
// draws nothing and takes no click; a host rating above 5 shows five stars,
// below 0 none.
class CSkinObjectRating : public CSkinObjectGauge {
 public:
  struct Options {
    std::string imagePath{};
    std::string unfilledPath{};
    std::string hilightedPath{};
    bool graphical = true;
    int top = 0;
    int left = 0;
    // Of one star; 0 or less gives 16.
    int width = 0;
    int height = 0;
    int xGap = 0;
    int yGap = 0;
    std::string alignment = "L";
    int unfilledBrightness = -100;
    int hilightedBrightness = 100;
    std::string track = "Current";
    std::string direction = "H";
  };

  explicit CSkinObjectRating(Options options);
  ~CSkinObjectRating() override;

  static SkinKeyTable KeyTable();
  // No object without "Image".
  static std::shared_ptr<CSkinObjectRating> FromIni(const CIni& ini, const std::string& section,
                                                    const std::string& skinFolder);

  SkinObjectType GetType() const override { return SkinObjectType::kRating; }
  void FreeImages() override;
  void LoadImages() override;
  void Draw(SkinDrawContext& context) override;
  bool GetValueAt(gfx::Point point, std::int32_t& value) const override;
  // The size is the star's, never the popup's.
  void ResolveSize(int popupWidth, int popupHeight) override;

  bool IsGraphical() const { return graphical_; }
  // Whether the last drawing showed a star highlighted (the pointer is on
  // the stars): the cursor is a hand then.
  bool StarHilighted() const { return starHilighted_; }

  // The built-in star: 16 x 16, yellow, on a transparent surround.
  static imaging::Image BuiltInStar();

 private:
  int Pitch() const;

  std::string imagePath_;
  std::string unfilledPath_;
  std::string hilightedPath_;
  imaging::Image image_;
  imaging::Image unfilled_;
  imaging::Image hilighted_;
  PictureBlit imageBlit_;
  PictureBlit unfilledBlit_;
  PictureBlit hilightedBlit_;
  int xGap_ = 0;
  int yGap_ = 0;
  bool graphical_ = true;
  bool starHilighted_ = false;
  int unfilledBrightness_ = -100;
  int hilightedBrightness_ = 100;
};

}  // namespace tb
