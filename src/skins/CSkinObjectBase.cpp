/*
 * Keeps the place, size and text settings of a skin object and supplies default behaviour that
 * derived classes may override. The constructor builds the box from the raw numbers, and
 * ResolveSize completes it once the popup's size is known. Until then, an object with a size below
 * 1 has an empty or inverted box that HitTest cannot match.
 */
#include "skins/CSkinObjectBase.h"

#include <algorithm>

#include "host/HostAccess.h"
#include "platform/text/AsciiCase.h"
#include "skins/SkinGlobals.h"
#include "tokens/ApplicationTokens.h"
#include "tokens/ExpandTokens.h"

namespace tb {
namespace {

// Empty text yields '\0', which matches no case label, so the setters fall back to their defaults.
char FirstLower(std::string_view text) { return text.empty() ? '\0' : text::ToLowerAscii(text.front()); }

}  // namespace

bool HasTokens(std::string_view text) { return text.find_first_of("<\\") != std::string_view::npos; }

// The token test reads the member tooltip_ because the parameter has already been moved from. This
// relies on tooltip_ being declared before tooltipHasTokens_.
CSkinObjectBase::CSkinObjectBase(int top, int left, int width, int height, std::string tooltip)
    : top_(top),
      left_(left),
      width_(width),
      height_(height),
      box_{left, top, left + width, top + height},
      tooltip_(std::move(tooltip)),
      tooltipHasTokens_(HasTokens(tooltip_)) {}

CSkinObjectBase::~CSkinObjectBase() = default;

TrackSelector CSkinObjectBase::GetTrack() const { return track_; }

int CSkinObjectBase::GetAlignment() const { return alignment_; }

bool CSkinObjectBase::IsHorizontal() const { return !vertical_; }

void CSkinObjectBase::FreeImages() {}

void CSkinObjectBase::LoadImages() {}

void CSkinObjectBase::ReloadImages() { LoadImages(); }

bool CSkinObjectBase::HitTest(gfx::Point point) const { return box_.Contains(point); }

void CSkinObjectBase::ResolveSize(int popupWidth, int popupHeight) {
  // A negative width leaves a margin at the right: popup 300, left 10, width -20 gives 300 - 10 -
  // 20 = 270, so the box ends at 280. The result overwrites the stored value, so once positive it
  // no longer follows the popup.
  if (width_ < 1) {
    width_ = std::max(0, popupWidth - left_ + width_);
    box_.right = box_.left + width_;
  }
  if (height_ < 1) {
    height_ = std::max(0, popupHeight - top_ + height_);
    box_.bottom = box_.top + height_;
  }
}

void CSkinObjectBase::ColourToVertex(gfx::Colour colour, gfx::TriVertex& vertex) const {
  vertex.red = static_cast<std::uint16_t>(gfx::ColourRed(colour) << 8);
  vertex.green = static_cast<std::uint16_t>(gfx::ColourGreen(colour) << 8);
  vertex.blue = static_cast<std::uint16_t>(gfx::ColourBlue(colour) << 8);
  vertex.alpha = 0;
}

void CSkinObjectBase::SetTrack(std::string_view text) {
  switch (FirstLower(text)) {
    case 'p': track_ = TrackSelector::kPrevious; break;
    case 'n': track_ = TrackSelector::kNext; break;
    default: track_ = TrackSelector::kCurrent; break;
  }
}

void CSkinObjectBase::SetAlignment(std::string_view text) {
  switch (FirstLower(text)) {
    case 'c': alignment_ = 1; break;
    case 'r': alignment_ = 2; break;
    default: alignment_ = 0; break;
  }
}

void CSkinObjectBase::SetDirection(std::string_view text) { vertical_ = FirstLower(text) == 'v'; }

void CSkinObjectBase::GetToolTip(std::string& out) const {
  out = tooltipHasTokens_ ? ExpandForHostTracks(tooltip_) : tooltip_;
}

std::string CSkinObjectBase::ExpandForHostTracks(std::string_view templ) {
  std::string out;
  ExpandTokens(CurrentTracks(), templ, TheApplicationTokens(), out, HostPlayback{});
  return out;
}

}  // namespace tb
