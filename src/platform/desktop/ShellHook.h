#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/desktop/Types.h"

// The shell hook: procedures that see the desktop's shell events (among them
// the application commands of the keyboard's media keys) whichever program
// has the focus. Hooks form a chain, the one installed last first; each
// hook passes the event on with CallNextHookEx, and a hook that does not
// stops the event there. The backend says where the events come from (the
// simulated one from its script) and may refuse to watch them, which makes
// the installation fail.
namespace desktop {

enum class HHOOK : std::uint32_t {};
constexpr HHOOK kNoHook{};

constexpr int WH_SHELL = 10;
// Shell event codes.
constexpr int HSHELL_APPCOMMAND = 12;

// The application command in the high word of an HSHELL_APPCOMMAND's
// lParam, less its top four bits (the device the command came from).
constexpr UINT GetAppCommandLParam(LPARAM lParam) { return static_cast<UINT>((lParam >> 16) & 0x0FFF); }

using HookProc = std::function<LRESULT(int code, WPARAM wParam, LPARAM lParam)>;

// Installs proc at the head of the chain of hook type WH_SHELL (no other
// type exists here). kNoHook when the type is another or the backend cannot
// watch shell events.
HHOOK SetWindowsHookEx(int type, HookProc proc);
// Takes the hook out of its chain; false for a handle not installed.
bool UnhookWindowsHookEx(HHOOK hook);
// Passes the event to the hook after hook in the chain and returns its
// result; past the last hook the event has gone the whole way and the
// result is 0.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// The core's chain of shell hooks.
class ShellHookChain {
 public:
  // The outcome of one event: the first hook's result, and whether the
  // event was passed on past the last hook (true when no hook is installed).
  struct Outcome {
    LRESULT result = 0;
    bool passedOn = true;
  };

  HHOOK Install(HookProc proc);
  bool Remove(HHOOK hook);
  bool Empty() const { return hooks_.empty(); }
  Outcome Run(int code, WPARAM wParam, LPARAM lParam);
  LRESULT CallNext(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
  void Clear() { hooks_.clear(); }

 private:
  struct Hook {
    HHOOK handle = kNoHook;
    HookProc proc;
  };
  // Runs the hook before position end (toward the chain's tail), or marks
  // the event passed on when there is none.
  LRESULT CallFrom(std::size_t end, int code, WPARAM wParam, LPARAM lParam);

  // In the order they were installed: the chain's head last.
  std::vector<Hook> hooks_;
  std::uint32_t lastHandle_ = 0;
  // Set while an event runs once it has gone past the last hook.
  bool passedOn_ = false;
};

}  // namespace desktop
