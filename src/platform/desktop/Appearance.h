#pragma once

#include <cstdint>
#include <optional>

#include "platform/desktop/Types.h"
#include "platform/gfx/Colour.h"
#include "platform/gfx/Region.h"

// How a window looks beyond its rectangle: its shape, its constant opacity
// as a layered window, and the window animations.
namespace desktop {

// SetLayeredWindowAttributes flags.
constexpr UINT LWA_ALPHA = 0x00000002;

// AnimateWindow flags.
constexpr UINT AW_HOR_POSITIVE = 0x00000001;
constexpr UINT AW_HOR_NEGATIVE = 0x00000002;
constexpr UINT AW_VER_POSITIVE = 0x00000004;
constexpr UINT AW_VER_NEGATIVE = 0x00000008;
constexpr UINT AW_HIDE = 0x00010000;
constexpr UINT AW_ACTIVATE = 0x00020000;
constexpr UINT AW_SLIDE = 0x00040000;
constexpr UINT AW_BLEND = 0x00080000;

// The window shows only the pixels of shape, in the window's own
// coordinates; none gives it back its whole rectangle. The system owns the
// region from then on. A visible window is redrawn when redraw is true.
bool SetWindowRgn(HWND hwnd, std::optional<gfx::Region> shape, bool redraw);
// A copy of the window's shape; none when it has the whole rectangle.
std::optional<gfx::Region> GetWindowRgn(HWND hwnd);

// Gives a layered window (WS_EX_LAYERED) its constant opacity, 0 to 255,
// with LWA_ALPHA. False for a window that is not layered. A layered window
// whose opacity was never set shows fully opaque.
bool SetLayeredWindowAttributes(HWND hwnd, gfx::Colour key, std::uint8_t alpha, UINT flags);
// The opacity set last; none when the window is not layered or has none.
std::optional<std::uint8_t> GetLayeredWindowAttributes(HWND hwnd);

// The system's window animation, which supports the blend effect (AW_BLEND):
// showing, the window takes its picture (WM_PRINT), becomes visible and
// fades in over duration milliseconds; with AW_HIDE it fades out and is
// hidden. The desktop's clock advances by duration without delivering any
// message, and the animation announces its start, its middle (at half the
// duration, the window drawn at half opacity) and its end. Without
// AW_ACTIVATE the window does not become the foreground window. False, and
// nothing happens, for another effect, for a window that is already shown
// (or already hidden with AW_HIDE), or for a handle that is not a window.
bool AnimateWindow(HWND hwnd, Millis duration, UINT flags);

enum class AnimationPhase { Start, Midpoint, End };

// Announces a phase of an animation that a program runs itself with its own
// steps (a slide), so that observers see it as they see AnimateWindow's;
// flags are the AW_ flags that describe it. False for a handle that is not
// a window.
bool NotifyAnimation(HWND hwnd, AnimationPhase phase, UINT flags);

}  // namespace desktop
