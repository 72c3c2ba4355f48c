#pragma once

#include <string>
#include <string_view>

#include "platform/gfx/Colour.h"
#include "platform/gfx/Gradient.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"
#include "skins/SkinDrawContext.h"
#include "skins/SkinObjectType.h"
#include "skins/TrackSelector.h"

// The base of every skin drawing object: its place on the popup, the box the
// mouse is tested against, its tooltip template, and the operations through
// which the skin configuration draws it and the controller asks about it.
//
// Coordinates are popup client pixels, the origin at the top-left corner of
// the skin's background. A width or height of 0 or less is measured from the
// popup's right or bottom edge and resolved by ResolveSize before each draw.
// Objects live in std::shared_ptr: the configuration holds one reference,
// the controller may hold more while it works with the object under the
// mouse. One thread (the plug-in's user-interface thread) uses them.
namespace tb {

class CSkinObjectBase {
 public:
  // The box becomes (left, top, left + width, top + height); the tooltip has
  // tokens when it contains '<' or '\'.
  CSkinObjectBase(int top, int left, int width, int height, std::string tooltip);
  virtual ~CSkinObjectBase();
  CSkinObjectBase(const CSkinObjectBase&) = delete;
  CSkinObjectBase& operator=(const CSkinObjectBase&) = delete;

  virtual SkinObjectType GetType() const = 0;
  virtual TrackSelector GetTrack() const;
  // 0 left, 1 centre, 2 right.
  virtual int GetAlignment() const;
  virtual bool IsHorizontal() const;
  // Releases the pictures an object holds; LoadImages loads them again from
  // the stored paths (calling FreeImages first). Both do nothing here.
  virtual void FreeImages();
  virtual void LoadImages();
  // LoadImages again. Nothing in the plug-in calls it.
  virtual void ReloadImages();
  virtual void Draw(SkinDrawContext& context) = 0;
  // Whether the point lies inside the box (right and bottom excluded).
  virtual bool HitTest(gfx::Point point) const;
  // Replaces a width (height) below 1 by the popup's width (height) minus
  // left (top) plus the stored value, at least 0, and the box with it. A size
  // resolved to 0 is resolved again at the next call.
  virtual void ResolveSize(int popupWidth, int popupHeight);
  // The vertex's colour channels from a 0x00BBGGRR colour: each 8-bit value
  // times 256, alpha 0. The position stays.
  virtual void ColourToVertex(gfx::Colour colour, gfx::TriVertex& vertex) const;
  // First letter, any case: p previous, n next, anything else current.
  virtual void SetTrack(std::string_view text);
  // First letter, any case: c centre, r right, anything else left.
  virtual void SetAlignment(std::string_view text);
  // First letter, any case: V vertical, anything else horizontal.
  virtual void SetDirection(std::string_view text);
  // The tooltip; a template with tokens is expanded against the tracks the
  // host has at the moment of the call. Empty: the object has no tooltip.
  // Host failures pass to the caller.
  virtual void GetToolTip(std::string& out) const;

  int Top() const { return top_; }
  int Left() const { return left_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const gfx::Rect& Box() const { return box_; }
  const std::string& ToolTipTemplate() const { return tooltip_; }
  bool ToolTipHasTokens() const { return tooltipHasTokens_; }

 protected:
  // The template expanded against a fresh snapshot of the host's tracks,
  // without playback values.
  static std::string ExpandForHostTracks(std::string_view templ);

  TrackSelector track_ = TrackSelector::kCurrent;
  int alignment_ = 0;
  int top_ = 0;
  int left_ = 0;
  int width_ = 0;
  int height_ = 0;
  gfx::Rect box_;
  std::string tooltip_;
  bool tooltipHasTokens_ = false;
  bool vertical_ = false;
};

// Whether a template holds anything the expander changes: a '<' or a '\'.
bool HasTokens(std::string_view text);

}  // namespace tb
