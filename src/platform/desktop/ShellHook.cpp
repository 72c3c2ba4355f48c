/*
 * Runs shell events through a chain of procedures, newest first. Run starts at the end of the
 * vector and CallFrom calls one hook; the event gets further just when that hook calls
 * CallNextHookEx with its own handle, which leads back through CallNext to CallFrom. The backend
 * is asked to watch while at least one hook is installed.
 */
#include "platform/desktop/ShellHook.h"

#include <algorithm>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/InputEvents.h"

namespace desktop {

HHOOK SetWindowsHookEx(int type, HookProc proc) {
  Desktop& desktop = Desktop::Instance();
  if (type != WH_SHELL || !proc) return kNoHook;
  // Just the first hook turns watching on; if the backend refuses, nothing has been added that
  // would need undoing.
  if (desktop.ShellHooks().Empty() && !desktop.CurrentBackend().WatchShellEvents(true)) return kNoHook;
  return desktop.ShellHooks().Install(std::move(proc));
}

bool UnhookWindowsHookEx(HHOOK hook) {
  Desktop& desktop = Desktop::Instance();
  if (!desktop.ShellHooks().Remove(hook)) return false;
  if (desktop.ShellHooks().Empty()) desktop.CurrentBackend().WatchShellEvents(false);
  return true;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  return Desktop::Instance().ShellHooks().CallNext(hook, code, wParam, lParam);
}

HHOOK ShellHookChain::Install(HookProc proc) {
  // The counter is raised before use, so the first handle is 1 and differs from kNoHook, which is
  // 0.
  const HHOOK handle{++lastHandle_};
  hooks_.push_back(Hook{handle, std::move(proc)});
  return handle;
}

bool ShellHookChain::Remove(HHOOK hook) {
  const auto it = std::find_if(hooks_.begin(), hooks_.end(), [hook](const Hook& h) { return h.handle == hook; });
  if (it == hooks_.end()) return false;
  hooks_.erase(it);
  return true;
}

ShellHookChain::Outcome ShellHookChain::Run(int code, WPARAM wParam, LPARAM lParam) {
  passedOn_ = false;
  const LRESULT result = CallFrom(hooks_.size(), code, wParam, lParam);
  return {result, passedOn_};
}

LRESULT ShellHookChain::CallNext(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  const auto it = std::find_if(hooks_.begin(), hooks_.end(), [hook](const Hook& h) { return h.handle == hook; });
  if (it == hooks_.end()) return 0;
  // The hook's own index serves as the end, which selects the one installed before it: with three
  // hooks, the last has index 2, and CallFrom(2) runs hooks_[1]. From index 0 the event leaves the
  // chain.
  return CallFrom(static_cast<std::size_t>(it - hooks_.begin()), code, wParam, lParam);
}

LRESULT ShellHookChain::CallFrom(std::size_t end, int code, WPARAM wParam, LPARAM lParam) {
  if (end == 0) {
    passedOn_ = true;
    return 0;
  }
  // A copy, so that the procedure may take itself out of the chain.
  const HookProc proc = hooks_[end - 1].proc;
  return proc(code, wParam, lParam);
}

}  // namespace desktop

namespace desktop::input {

ShellHookChain::Outcome ShellEvent(int code, WPARAM wParam, LPARAM lParam) {
  return Desktop::Instance().ShellHooks().Run(code, wParam, lParam);
}

}  // namespace desktop::input
