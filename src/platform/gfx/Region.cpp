/*
 * Builds pixel sets and combines them row by row. Mask conversion and the four set operations hand
 * their rows, top to bottom, to AppendBand, which drops empty rows and merges equal neighbours, so
 * results stay in the one form that operator== relies on. Combine cuts both operands at every band
 * edge, looks up the spans of each stretch with SpansAt and merges them with CombineSpans. Lookups
 * are binary searches that depend on bands and spans being sorted and disjoint.
 */
#include "platform/gfx/Region.h"

#include <algorithm>
#include <limits>

namespace gfx {

namespace {

using Spans = std::vector<Region::Span>;

bool InSpans(const Spans& spans, int x) {
  // Finds the first span ending past x, the only one that can hold it. With [2,5) and [8,10), x =
  // 5 lands on [8,10), whose left is greater, so the answer is false.
  auto it = std::upper_bound(spans.begin(), spans.end(), x,
                             [](int v, const Region::Span& s) { return v < s.right; });
  return it != spans.end() && it->left <= x;
}

// Appends [left, right) to sorted spans, joining it to the last span when the
// two touch.
void AddSpan(Spans& out, int left, int right) {
  if (left >= right) return;
  // Using >= also joins spans that merely touch, as [0,4) and [4,8) become [0,8); left apart,
  // equal pixel sets would compare unequal.
  if (!out.empty() && out.back().right >= left) {
    out.back().right = std::max(out.back().right, right);
  } else {
    out.push_back({left, right});
  }
}

// The spans of one row where keep(inA, inB) holds, found by walking the
// edges of both span lists in order.
template <typename Keep>
Spans CombineSpans(const Spans& a, const Spans& b, Keep keep) {
  std::vector<int> edges;
  edges.reserve(2 * (a.size() + b.size()));
  for (const auto& s : a) edges.insert(edges.end(), {s.left, s.right});
  for (const auto& s : b) edges.insert(edges.end(), {s.left, s.right});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  Spans out;
  // Membership in a and b cannot change between neighbouring edges, so testing the left one
  // decides the whole piece. Exclusive or of [0,10) and [4,6) has edges 0, 4, 6, 10 and keeps
  // [0,4) and [6,10).
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const int x = edges[i];
    if (keep(InSpans(a, x), InSpans(b, x))) AddSpan(out, x, edges[i + 1]);
  }
  return out;
}

const Spans* SpansAt(const std::vector<Region::Band>& bands, int y) {
  auto it = std::upper_bound(bands.begin(), bands.end(), y,
                             [](int v, const Region::Band& band) { return v < band.bottom; });
  // The pointer refers into bands, so it holds only while that vector is unchanged.
  if (it != bands.end() && it->top <= y) return &it->spans;
  return nullptr;
}

}  // namespace

Region::Region(const Rect& rect) {
  if (!rect.IsEmpty()) bands_.push_back({rect.top, rect.bottom, {{rect.left, rect.right}}});
}

Region Region::FromMask(std::span<const std::uint8_t> mask, int width, int height, int stride, Point origin) {
  Region region;
  if (width <= 0 || height <= 0 || stride < width) return region;
  // The last row needs only width bytes, not a full stride: width 5, stride 8 and height 3 need
  // 21. The casts keep the product out of int arithmetic.
  if (mask.size() < static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(stride) +
                        static_cast<std::size_t>(width)) {
    return region;
  }
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = mask.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    Spans spans;
    int x = 0;
    while (x < width) {
      while (x < width && row[x] == 0) ++x;
      const int start = x;
      while (x < width && row[x] != 0) ++x;
      // When only zeros remain, x equals start and no span is added. With origin.x 10, the row 0 1
      // 1 0 1 gives [11,13) and [14,15).
      if (x > start) spans.push_back({origin.x + start, origin.x + x});
    }
    region.AppendBand(origin.y + y, origin.y + y + 1, std::move(spans));
  }
  return region;
}

bool Region::Contains(Point p) const {
  const Spans* spans = SpansAt(bands_, p.y);
  return spans != nullptr && InSpans(*spans, p.x);
}

Rect Region::Bounds() const {
  if (bands_.empty()) return {};
  Rect r{std::numeric_limits<int>::max(), bands_.front().top, std::numeric_limits<int>::min(),
         bands_.back().bottom};
  for (const auto& band : bands_) {
    // front() and back() are valid because no band is ever stored without spans.
    r.left = std::min(r.left, band.spans.front().left);
    r.right = std::max(r.right, band.spans.back().right);
  }
  return r;
}

void Region::Offset(int dx, int dy) {
  // Moving every edge equally keeps order and gaps, so no bands need merging afterwards.
  for (auto& band : bands_) {
    band.top += dy;
    band.bottom += dy;
    for (auto& span : band.spans) {
      span.left += dx;
      span.right += dx;
    }
  }
}

Region Region::Union(const Region& other) const { return Combine(other, Op::kUnion); }
Region Region::Intersect(const Region& other) const { return Combine(other, Op::kIntersect); }
Region Region::Subtract(const Region& other) const { return Combine(other, Op::kSubtract); }
Region Region::Xor(const Region& other) const { return Combine(other, Op::kXor); }

std::vector<Rect> Region::Rects() const {
  std::vector<Rect> rects;
  for (const auto& band : bands_) {
    for (const auto& span : band.spans) rects.push_back({span.left, band.top, span.right, band.bottom});
  }
  return rects;
}

Region Region::Combine(const Region& other, Op op) const {
  auto keep = [op](bool inA, bool inB) {
    switch (op) {
      case Op::kUnion:
        return inA || inB;
      case Op::kIntersect:
        return inA && inB;
      case Op::kSubtract:
        return inA && !inB;
      case Op::kXor:
        return inA != inB;
    }
    return false;
  };
  // Every row between two consecutive band edges of either region sees the
  // same spans of both, so one combination per such stretch suffices.
  std::vector<int> edges;
  for (const auto* bands : {&bands_, &other.bands_}) {
    for (const auto& band : *bands) edges.insert(edges.end(), {band.top, band.bottom});
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  static const Spans kNone;
  Region result;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    // The top row stands for the whole stretch. Rows 0..10 and 5..15 give edges 0, 5, 10, 15,
    // hence three lookups.
    const Spans* a = SpansAt(bands_, edges[i]);
    const Spans* b = SpansAt(other.bands_, edges[i]);
    if (a == nullptr && b == nullptr) continue;
    result.AppendBand(edges[i], edges[i + 1], CombineSpans(a ? *a : kNone, b ? *b : kNone, keep));
  }
  return result;
}

void Region::AppendBand(int top, int bottom, std::vector<Span> spans) {
  if (spans.empty() || top >= bottom) return;
  // Requires calls in ascending row order; a gap between bands prevents merging even when the
  // spans match.
  if (!bands_.empty() && bands_.back().bottom == top && bands_.back().spans == spans) {
    bands_.back().bottom = bottom;
    return;
  }
  bands_.push_back({top, bottom, std::move(spans)});
}

}  // namespace gfx
