#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <span>
#include <variant>
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/FontRequest.h"
#include "platform/gfx/Rect.h"

// Plays the records of a Windows metafile onto a device context. Logical
// coordinates (the metafile's window) are mapped onto the whole target
// bitmap. The usual records of simple metafiles are played: window origin
// and extent, background and text colours and modes, text alignment, pens,
// brushes (hatched brushes paint solid, pattern brushes paint nothing),
// fonts, object selection and deletion, saving and restoring the state,
// clip rectangles (states saved at most kMaxSavedStates deep), lines, polylines, polygons (even-odd filled),
// rectangles, rounded rectangles, ellipses, pixels, pattern fills with the brush, black or white, text and
// device-independent bitmaps. Other records are skipped.
namespace imaging {

class WmfPlayer {
 public:
  // Object table slots (the metafile format numbers them with 16 bits) and
  // nested saved states; a SaveDC beyond the limit is not kept, and the
  // RestoreDC that pairs with it changes nothing.
  static constexpr std::size_t kMaxObjects = 0xFFFF;
  static constexpr int kMaxSavedStates = 1024;

  // window: the logical rectangle the picture shows until a record sets
  // the window.
  WmfPlayer(gfx::DeviceContext& dc, const gfx::Rect& window);

  // records: the bytes after the metafile header. Plays records until the end record or the end of the data.
  // Returns false when a record is cut short or malformed; what was drawn stays.
  bool Play(std::span<const std::uint8_t> records);

 private:
  struct Placeholder {};
  using Object = std::variant<gfx::Pen, gfx::Brush, gfx::FontRequest, Placeholder>;

  // One record's parameters, as 16-bit words.
  class Params;

  bool PlayRecord(std::uint16_t function, Params& params);
  // Puts the object into the lowest free slot; dropped when the table is full.
  void AddObject(Object object);
  void DeleteObject(std::size_t index);
  void SelectObject(std::size_t index);

  gfx::Point Map(int x, int y) const;
  int MapWidth(int w) const;
  int MapHeight(int h) const;
  gfx::Rect MapRect(int left, int top, int right, int bottom) const;
  // Counts the pixels a primitive may touch (those of area inside the
  // picture, or all of them); false once the budget is spent.
  bool Spend(const gfx::Rect& area, bool clipToPicture = true);

  void Text(int x, int y, std::span<const std::uint8_t> bytes);
  void DrawDib(const gfx::Rect& dest, int srcX, int srcY, int srcW, int srcH,
               std::span<const std::uint8_t> dib);
  // Reads count points, mapped to the picture, and their bounding box; false
  // when the record ends first.
  bool ReadPoints(Params& params, std::uint16_t count, std::vector<gfx::Point>& points,
                  gfx::Rect& bounds) const;
  bool PlayPoints(Params& params, bool polygon);

  gfx::DeviceContext& dc_;
  gfx::Size target_;
  gfx::Rect window_;
  std::vector<std::optional<Object>> objects_;
  // Emptied slots below objects_.size(), lowest on top.
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> freeSlots_;
  int savedStates_ = 0;
  int unsavedStates_ = 0;
  gfx::Point position_;
  unsigned textAlign_ = 0;
  std::int64_t budget_;
};

}  // namespace imaging
