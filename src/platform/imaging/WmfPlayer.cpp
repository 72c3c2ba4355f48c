/*
 * Draws a metafile by walking its records in order: Play cuts the data into records and passes the
 * parameters to PlayRecord, whose switch updates state or draws on dc_. Coordinates go through Map
 * and its relatives, which scale the current window_ onto the target bitmap, so a record that sets
 * the window affects only what follows it. Create records just fill the object table; a later
 * record has to select the slot before it has an effect. Most drawing is charged to budget_
 * through Spend first, and Play stops once that is overdrawn.
 */
#include "platform/imaging/WmfPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/imaging/ByteReader.h"
#include "platform/imaging/DibCodec.h"
#include "platform/text/Utf.h"

namespace imaging {
namespace {

// Record function numbers.
enum Function : std::uint16_t {
  kEof = 0x0000,
  kSaveDc = 0x001E,
  kSetBkMode = 0x0102,
  kSetBkColour = 0x0201,
  kSetTextColour = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kRestoreDc = 0x0127,
  kSelectObject = 0x012D,
  kSetTextAlign = 0x012E,
  kDeleteObject = 0x01F0,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kEllipse = 0x0418,
  kRectangle = 0x041B,
  kSetPixel = 0x041F,
  kIntersectClipRect = 0x0416,
  kPatBlt = 0x061D,
  kTextOut = 0x0521,
  kPolyPolygon = 0x0538,
  kRoundRect = 0x061C,
  kDibBitBlt = 0x0940,
  kExtTextOut = 0x0A32,
  kDibStretchBlt = 0x0B41,
  kStretchDib = 0x0F43,
  kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC,
};

// Records that create an object we do not play; each still takes its slot in
// the object table, so later indices stay right.
constexpr std::uint16_t kOtherObjectCreators[] = {0x00F7 /* palette */, 0x01F9 /* pattern brush */,
                                                  0x0142 /* DIB pattern brush */, 0x06FF /* region */};

// The raster operations of pattern fills that we play: the brush, black or
// white (NoColour stands for the brush). Others, which combine with the
// target, are skipped.
struct PatternFill {
  std::uint32_t operation;
  gfx::Colour colour;
};
constexpr PatternFill kPatternFills[] = {
    {0x00F00021, gfx::NoColour},  // PATCOPY
    {0x00000042, 0x000000},       // BLACKNESS
    {0x00FF0062, 0xFFFFFF},       // WHITENESS
};

// These values overlap: 6 contains the bit of 2, and 24 the bit of 8. Text therefore compares the
// whole mask for centre and baseline before testing the single bit for right or bottom.
constexpr unsigned kAlignRight = 2;
constexpr unsigned kAlignCentre = 6;
constexpr unsigned kAlignBottom = 8;
constexpr unsigned kAlignBaseline = 24;
constexpr unsigned kExtTextRect = 0x0006;  // ETO_OPAQUE | ETO_CLIPPED
// Primitives may touch at most this many times the picture's pixels in all,
// so a small file cannot keep the player busy for minutes.
constexpr std::int64_t kBudgetPictures = 256;
// Fonts are held to this pixel height; every glyph of a font is rendered
// when it is made, so a font's cost to the budget grows with its area.
constexpr int kMaxFontHeight = 400;

// Takes each byte as the code point of the same number, so 0xE9 becomes U+00E9. It stops at the
// first zero, which ends font names padded to a fixed length.
std::string AnsiToUtf8(std::span<const std::uint8_t> bytes) {
  std::string out;
  for (std::uint8_t b : bytes) {
    if (b == 0) break;
    text::AppendUtf8(out, b);
  }
  return out;
}

}  // namespace

// Reads from the bytes of a single record, so a handler cannot run into the next one. Handlers
// read a group of fields and test Ok() once afterwards, which counts on a failed read staying
// recorded.
class WmfPlayer::Params {
 public:
  explicit Params(std::span<const std::uint8_t> bytes) : in_(bytes) {}
  std::uint8_t U8() { return in_.U8(); }
  std::int16_t S16() { return in_.S16(); }
  std::uint16_t U16() { return in_.U16(); }
  std::uint32_t U32() { return in_.U32(); }
  std::span<const std::uint8_t> Bytes(std::size_t n) { return in_.Bytes(n); }
  std::span<const std::uint8_t> Rest() { return in_.Bytes(in_.Remaining()); }
  std::size_t Remaining() const { return in_.Remaining(); }
  bool Ok() const { return in_.Ok(); }

 private:
  ByteReader in_;
};

// target_ is declared before budget_ in the class, so it is ready when the budget is computed. The
// product starts from a 64-bit constant and so cannot overflow int: a 1000 x 800 target gets 256 *
// 800,000 = 204,800,000.
WmfPlayer::WmfPlayer(gfx::DeviceContext& dc, const gfx::Rect& window)
    : dc_(dc),
      target_(dc.Target().GetSize()),
      window_(window),
      budget_(kBudgetPictures * target_.width * target_.height) {}

// Works in 64 bits relative to the window's origin. With a window at left 100, 2000 wide, and a
// 500 pixel target, x = 1100 gives (1100 - 100) * 500 / 2000 = 250. A zero extent counts as 1 to
// avoid dividing by zero, and a negative one mirrors the axis. The clamp to about a million leaves
// room for later sums in int.
gfx::Point WmfPlayer::Map(int x, int y) const {
  const std::int64_t w = window_.Width() == 0 ? 1 : window_.Width();
  const std::int64_t h = window_.Height() == 0 ? 1 : window_.Height();
  const std::int64_t dx = (static_cast<std::int64_t>(x) - window_.left) * target_.width / w;
  const std::int64_t dy = (static_cast<std::int64_t>(y) - window_.top) * target_.height / h;
  return {static_cast<int>(std::clamp<std::int64_t>(dx, -(1 << 20), 1 << 20)),
          static_cast<int>(std::clamp<std::int64_t>(dy, -(1 << 20), 1 << 20))};
}

// A width has no direction, so both signs are dropped. The result can round down to 0, which is
// why pens raise it to at least 1.
int WmfPlayer::MapWidth(int w) const {
  const std::int64_t ext = window_.Width() == 0 ? 1 : std::abs(window_.Width());
  return static_cast<int>(
      std::min<std::int64_t>(std::abs(static_cast<std::int64_t>(w)) * target_.width / ext, 1 << 16));
}

// Unlike MapWidth this keeps the sign of h, because a font record may hold a negative height and
// the request passes it on. RoundRect needs a plain size and takes the absolute value itself.
int WmfPlayer::MapHeight(int h) const {
  const std::int64_t ext = window_.Height() == 0 ? 1 : std::abs(window_.Height());
  const std::int64_t mapped = static_cast<std::int64_t>(h) * target_.height / ext;
  return static_cast<int>(std::clamp<std::int64_t>(mapped, -(1 << 16), 1 << 16));
}

gfx::Rect WmfPlayer::MapRect(int left, int top, int right, int bottom) const {
  const gfx::Point a = Map(left, top), b = Map(right, bottom);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Callers draw only on true. With clipToPicture the area is cut to the target, so a huge shape
// costs at most one picture plus 1. The extra 1 makes primitives outside the picture cost
// something too, so a long run of them still comes to an end. Nothing refills the budget: once it
// is below zero, later calls fail as well.
bool WmfPlayer::Spend(const gfx::Rect& area, bool clipToPicture) {
  const gfx::Rect counted =
      clipToPicture ? area.Inflate(1, 1).Intersect({0, 0, target_.width, target_.height}) : area;
  budget_ -= static_cast<std::int64_t>(counted.Width()) * counted.Height() + 1;
  return budget_ >= 0;
}

// Select and delete records refer to objects by slot number, so the lowest free slot must be taken
// first: after slots 1 and 4 are deleted, the next object becomes 1 and the one after it 4.
void WmfPlayer::AddObject(Object object) {
  if (!freeSlots_.empty()) {
    objects_[freeSlots_.top()] = std::move(object);
    freeSlots_.pop();
  } else if (objects_.size() < kMaxObjects) {
    objects_.emplace_back(std::move(object));
  }
}

void WmfPlayer::DeleteObject(std::size_t index) {
  // An already empty slot is left alone; pushing it again would list it twice in freeSlots_ and
  // let a later object overwrite an earlier one.
  if (index >= objects_.size() || !objects_[index]) return;
  objects_[index].reset();
  freeSlots_.push(index);
}

void WmfPlayer::SelectObject(std::size_t index) {
  if (index >= objects_.size() || !objects_[index]) return;
  const Object& object = *objects_[index];
  if (const auto* pen = std::get_if<gfx::Pen>(&object)) {
    dc_.SelectPen(*pen);
  } else if (const auto* brush = std::get_if<gfx::Brush>(&object)) {
    dc_.SelectBrush(*brush);
  } else if (const auto* font = std::get_if<gfx::FontRequest>(&object)) {
    // The font is made here and not by the create record, so each selection is charged. Heights
    // below 16 count as 16 and cost 160 * 160 + 1 = 25,601; height 400 costs 16,000,001. If the
    // budget or Create fails, the font selected before stays.
    const int h = std::max(std::abs(font->height), 16);
    if (!Spend(gfx::Rect{0, 0, h * 10, h * 10}, false)) return;  // about a hundred glyphs of h x h
    if (auto created = gfx::Font::Create(*font)) dc_.SelectFont(std::move(created));
  }
}

// Turns the reference point into the top-left corner of the text box, using the extent in the
// selected font, so font and alignment have to be set before the text record.
void WmfPlayer::Text(int x, int y, std::span<const std::uint8_t> bytes) {
  const std::string utf8 = AnsiToUtf8(bytes);
  gfx::Point p = Map(x, y);
  const gfx::Size extent = dc_.GetTextExtent(utf8);
  if ((textAlign_ & kAlignCentre) == kAlignCentre) {
    p.x -= extent.width / 2;
  } else if (textAlign_ & kAlignRight) {
    p.x -= extent.width;
  }
  if ((textAlign_ & kAlignBaseline) == kAlignBaseline) {
    if (auto font = dc_.CurrentFont()) p.y -= font->Metrics().ascent;
  } else if (textAlign_ & kAlignBottom) {
    p.y -= extent.height;
  }
  if (Spend(gfx::Rect::FromPointSize(p, extent))) dc_.TextOut(p, utf8);
}

void WmfPlayer::DrawDib(const gfx::Rect& dest, int srcX, int srcY, int srcW, int srcH,
                        std::span<const std::uint8_t> dib) {
  const Image image = DecodeDib(dib).image;
  if (!image.IsValid() || dest.IsEmpty() || !Spend(dest)) return;
  // For a bottom-up bitmap the source rectangle is measured from its
  // bottom-left corner; the decoded image has its top row first.
  ByteReader header(dib);
  // Byte 8 of a BITMAPINFOHEADER starts its signed height: positive means bottom-up, negative
  // top-down. In a bottom-up image of 100 rows, srcY = 10 and srcH = 20 become 100 - 10 - 20 = 70.
  header.Seek(8);
  if (header.S32() > 0) srcY = image.Height() - srcY - srcH;
  dc_.StretchBlit(dest, image.MakeBitmap(), gfx::Rect::FromXywh(srcX, srcY, srcW, srcH));
}

bool WmfPlayer::ReadPoints(Params& params, std::uint16_t count, std::vector<gfx::Point>& points,
                           gfx::Rect& bounds) const {
  points.clear();
  bounds = {};
  // A failed read ends the loop, so a large count in a short record does not run on. Right and
  // bottom are exclusive: a single point at (5, 7) gives the box 5, 7, 6, 8.
  for (std::uint16_t i = 0; i < count && params.Ok(); ++i) {
    const int x = params.S16(), y = params.S16();
    points.push_back(Map(x, y));
    bounds =
        bounds.Union(gfx::Rect{points.back().x, points.back().y, points.back().x + 1, points.back().y + 1});
  }
  return params.Ok();
}

// Only a record that is cut short returns false. An overdrawn budget returns true without drawing,
// and Play then ends the picture as a success.
bool WmfPlayer::PlayPoints(Params& params, bool polygon) {
  std::vector<gfx::Point> points;
  gfx::Rect bounds;
  if (!ReadPoints(params, params.U16(), points, bounds)) return false;
  if (!Spend(bounds)) return true;
  if (polygon) {
    dc_.Polygon(points);
  } else {
    dc_.Polyline(points);
  }
  return true;
}

bool WmfPlayer::Play(std::span<const std::uint8_t> records) {
  ByteReader in(records);
  // A record starts with a 32-bit size and a 16-bit function number, 6 bytes in all. The size
  // counts 16-bit words and includes those 3, so a size of 7 leaves 8 bytes of parameters.
  while (in.Remaining() >= 6) {
    const std::uint32_t words = in.U32();
    const std::uint16_t function = in.U16();
    if (function == kEof) return true;
    // Below 3, words - 3 would wrap around. Comparing with half of what remains, instead of
    // doubling the size first, avoids overflow in 32 bits.
    if (words < 3 || (words - 3) > in.Remaining() / 2) return false;
    // This moves in past the whole record, so parameters a handler leaves unread do not disturb
    // the next one.
    Params params(in.Bytes((words - 3) * 2));
    if (!PlayRecord(function, params) || !params.Ok()) return false;
    if (budget_ < 0) return true;
  }
  return false;  // every metafile ends with an end record
}

// Records mostly store the arguments of the matching GDI call last one first, hence y before x and
// bottom before left. Keep the reads in separate declarators, which are evaluated left to right;
// function arguments have no fixed order. A handler may return true after a short read, because
// Play checks params.Ok() once more.
bool WmfPlayer::PlayRecord(std::uint16_t function, Params& params) {
  switch (function) {
    case kSaveDc:
      if (savedStates_ < kMaxSavedStates) {
        dc_.Save();
        ++savedStates_;
      } else {
        // Saves past the limit are only counted, and restores use up that count first. After 1025
        // saves the first restore just lowers unsavedStates_, and the second restores the
        // innermost kept state.
        ++unsavedStates_;
      }
      return true;
    case kRestoreDc:
      if (unsavedStates_ > 0) {
        --unsavedStates_;
      } else if (savedStates_ > 0) {
        dc_.Restore();
        --savedStates_;
      }
      return true;
    case kSetBkMode:
      dc_.SetBackgroundMode(params.U16() == 1 ? gfx::BackgroundMode::kTransparent
                                              : gfx::BackgroundMode::kOpaque);
      return true;
    case kSetBkColour:
      dc_.SetBackgroundColour(params.U32() & 0xFFFFFF);
      return true;
    case kSetTextColour:
      dc_.SetTextColour(params.U32() & 0xFFFFFF);
      return true;
    case kSetTextAlign:
      textAlign_ = params.U16();
      return true;
    case kSetWindowOrg: {
      const int y = params.S16(), x = params.S16();
      window_ = gfx::Rect::FromXywh(x, y, window_.Width(), window_.Height());
      return true;
    }
    case kSetWindowExt: {
      const int h = params.S16(), w = params.S16();
      window_ = gfx::Rect::FromXywh(window_.left, window_.top, w, h);
      return true;
    }
    case kCreatePenIndirect: {
      const std::uint16_t style = params.U16();
      const int width = params.S16();
      params.S16();
      const std::uint32_t colour = params.U32();
      // Only the low four bits choose the style, and values above 5 fall back to 0, so 7 is played
      // as style 0.
      const auto penStyle = static_cast<gfx::PenStyle>((style & 0x0F) <= 5 ? (style & 0x0F) : 0);
      AddObject(gfx::Pen{penStyle, std::max(1, MapWidth(width)), colour & 0xFFFFFF});
      return true;
    }
    case kCreateBrushIndirect: {
      const std::uint16_t style = params.U16();
      const std::uint32_t colour = params.U32();
      AddObject(style == 1 ? gfx::Brush::Null() : gfx::Brush::Solid(colour & 0xFFFFFF));
      return true;
    }
    case kCreateFontIndirect: {
      gfx::FontRequest request;
      // The height is turned into target pixels with the window in force now; a window set later
      // does not change it.
      request.height = std::clamp(MapHeight(params.S16()), -kMaxFontHeight, kMaxFontHeight);
      params.S16();
      request.escapement = params.S16();
      params.S16();
      request.weight = std::clamp<int>(params.S16(), 0, 1000);
      request.italic = params.U8() != 0;
      request.underline = params.U8() != 0;
      request.strikeout = params.U8() != 0;
      params.Bytes(5);  // character set, precisions, quality, pitch and family
      const std::size_t nameLength = std::min<std::size_t>(params.Remaining(), 32);
      request.family = AnsiToUtf8(params.Bytes(nameLength));
      if (!params.Ok()) return false;
      AddObject(std::move(request));
      return true;
    }
    case kSelectObject:
      SelectObject(params.U16());
      return true;
    case kDeleteObject:
      DeleteObject(params.U16());
      return true;
    case kMoveTo: {
      const int y = params.S16(), x = params.S16();
      // position_ is already in target pixels, so a window change before the next LineTo does not
      // move the start of the box that line is charged for.
      position_ = Map(x, y);
      dc_.MoveTo(position_);
      return true;
    }
    case kLineTo: {
      const int y = params.S16(), x = params.S16();
      const gfx::Point p = Map(x, y);
      const gfx::Rect box{std::min(p.x, position_.x), std::min(p.y, position_.y),
                          std::max(p.x, position_.x) + 1, std::max(p.y, position_.y) + 1};
      position_ = p;
      if (Spend(box)) dc_.LineTo(p);
      return true;
    }
    case kPolyline:
      return PlayPoints(params, false);
    case kPolygon:
      return PlayPoints(params, true);
    case kPolyPolygon: {
      // All the counts come first and then all the points: counts 3 and 4 are followed by seven
      // points. Each polygon is charged and drawn by itself, so those before a cut remain.
      const std::uint16_t polygons = params.U16();
      std::vector<std::uint16_t> counts;
      for (std::uint16_t i = 0; i < polygons && params.Ok(); ++i) counts.push_back(params.U16());
      std::vector<gfx::Point> points;
      gfx::Rect bounds;
      for (std::uint16_t count : counts) {
        if (!ReadPoints(params, count, points, bounds)) return false;
        if (Spend(bounds)) dc_.Polygon(points);
      }
      return params.Ok();
    }
    case kRectangle:
    case kEllipse: {
      const int bottom = params.S16(), right = params.S16(), top = params.S16(), left = params.S16();
      const gfx::Rect rect = MapRect(left, top, right, bottom);
      // The two reasons for not drawing differ in result: a short record gives false, an overdrawn
      // budget true.
      if (!params.Ok() || !Spend(rect)) return params.Ok();
      if (function == kRectangle) {
        dc_.Rectangle(rect);
      } else {
        dc_.Ellipse(rect);
      }
      return true;
    }
    case kRoundRect: {
      const int h = params.S16(), w = params.S16();
      const int bottom = params.S16(), right = params.S16(), top = params.S16(), left = params.S16();
      const gfx::Rect rect = MapRect(left, top, right, bottom);
      if (params.Ok() && Spend(rect)) dc_.RoundRect(rect, MapWidth(w), std::abs(MapHeight(h)));
      return true;
    }
    case kIntersectClipRect: {
      const int bottom = params.S16(), right = params.S16(), top = params.S16(), left = params.S16();
      dc_.IntersectClip(MapRect(left, top, right, bottom));
      return true;
    }
    case kPatBlt: {
      const std::uint32_t operation = params.U32();
      const int h = params.S16(), w = params.S16(), y = params.S16(), x = params.S16();
      const gfx::Rect rect = MapRect(x, y, x + w, y + h);
      if (!params.Ok() || !Spend(rect)) return params.Ok();
      const auto fill = std::find_if(std::begin(kPatternFills), std::end(kPatternFills),
                                     [operation](const PatternFill& f) { return f.operation == operation; });
      if (fill == std::end(kPatternFills)) return true;
      if (fill->colour == gfx::NoColour) {
        if (!dc_.CurrentBrush().IsNull()) dc_.FillRect(rect, dc_.CurrentBrush());
      } else {
        dc_.FillRect(rect, fill->colour);
      }
      return true;
    }
    case kSetPixel: {
      const std::uint32_t colour = params.U32();
      const int y = params.S16(), x = params.S16();
      dc_.SetPixel(Map(x, y), colour & 0xFFFFFF);
      return true;
    }
    case kTextOut: {
      const std::uint16_t length = params.U16();
      // The string is padded to an even number of bytes, with y and x after the padding: length 5
      // takes 6 bytes, length 4 takes 4. The padding byte is cut off again before drawing.
      const auto bytes = params.Bytes((length + 1u) & ~1u);
      const int y = params.S16(), x = params.S16();
      if (params.Ok()) Text(x, y, bytes.first(length));
      return true;
    }
    case kExtTextOut: {
      const int y = params.S16(), x = params.S16();
      const std::uint16_t length = params.U16();
      const std::uint16_t options = params.U16();
      // The rectangle is present only with these flags, and its four words have to be stepped over
      // to reach the string.
      if (options & kExtTextRect) params.Bytes(8);
      const auto bytes = params.Bytes(length);
      if (params.Ok()) Text(x, y, bytes);
      return true;
    }
    case kStretchDib: {
      params.U32();  // raster operation: every writer uses a plain copy
      params.U16();  // colour usage
      const int srcH = params.S16(), srcW = params.S16(), srcY = params.S16(), srcX = params.S16();
      const int destH = params.S16(), destW = params.S16(), destY = params.S16(), destX = params.S16();
      // Rest() may be called only after the fields above are read, since the bitmap fills the
      // remainder of the record.
      if (params.Ok())
        DrawDib(MapRect(destX, destY, destX + destW, destY + destH), srcX, srcY, srcW, srcH, params.Rest());
      return true;
    }
    case kDibStretchBlt: {
      params.U32();
      const int srcH = params.S16(), srcW = params.S16(), srcY = params.S16(), srcX = params.S16();
      const int destH = params.S16(), destW = params.S16(), destY = params.S16(), destX = params.S16();
      if (params.Ok())
        DrawDib(MapRect(destX, destY, destX + destW, destY + destH), srcX, srcY, srcW, srcH, params.Rest());
      return true;
    }
    case kDibBitBlt: {
      params.U32();
      const int srcY = params.S16(), srcX = params.S16();
      // One size serves both sides: mapped for the destination, but taken as bitmap pixels for the
      // source.
      const int h = params.S16(), w = params.S16(), destY = params.S16(), destX = params.S16();
      if (params.Ok()) DrawDib(MapRect(destX, destY, destX + w, destY + h), srcX, srcY, w, h, params.Rest());
      return true;
    }
    default:
      // An unknown record is no error, because Play has already stepped over it by its size.
      if (std::find(std::begin(kOtherObjectCreators), std::end(kOtherObjectCreators), function) !=
          std::end(kOtherObjectCreators)) {
        AddObject(Placeholder{});
      }
      return true;
  }
}

}  // namespace imaging
