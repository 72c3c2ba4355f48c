/*
 * Forwards the keyboard's media commands to the host window through a shell hook. The handle in
 * InstalledHook ties the parts together: installing sets it, the hook procedure passes it down the
 * chain, and removal resets it.
 */
#include "publishing/MediaKeys.h"

#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/ShellHook.h"
#include "platform/desktop/Window.h"
#include "report/Report.h"

namespace tb {
namespace {

// The installed hook, or none. The switch is not kept: nothing reads it
// after start-up.
desktop::HHOOK& InstalledHook() {
  static desktop::HHOOK hook = desktop::kNoHook;
  return hook;
}

bool IsMediaCommand(desktop::UINT command) {
  // The range test relies on the four command numbers being consecutive, 11 to 14.
  return command >= APPCOMMAND_MEDIA_NEXTTRACK && command <= APPCOMMAND_MEDIA_PLAY_PAUSE;
}

}  // namespace

void InstallMediaKeys(bool enabled, const CIni&, const std::string&) {
  if (!enabled) return;
  InstalledHook() = desktop::SetWindowsHookEx(desktop::WH_SHELL, MediaKeysHookProc);
  if (InstalledHook() == desktop::kNoHook) FatalError(FormatMessage("%s", "Could not enable the MultiMedia keys hook!"));
}

void RemoveMediaKeys() {
  desktop::HHOOK& hook = InstalledHook();
  if (hook == desktop::kNoHook) return;
  desktop::UnhookWindowsHookEx(hook);
  // Resetting the handle makes a second call return early instead of unhooking twice.
  hook = desktop::kNoHook;
}

desktop::LRESULT MediaKeysHookProc(int code, desktop::WPARAM wParam, desktop::LPARAM lParam) {
  if (code == desktop::HSHELL_APPCOMMAND && IsMediaCommand(desktop::GetAppCommandLParam(lParam))) {
    const desktop::HWND host = desktop::FindWindow(kHostFrameClass, std::nullopt);
    // Posting does not wait for the host to handle the command, so a busy host does not hold up
    // the hook chain.
    if (host != desktop::kNoWindow) desktop::PostMessage(host, desktop::WM_APPCOMMAND, wParam, lParam);
  }
  return desktop::CallNextHookEx(InstalledHook(), code, wParam, lParam);
}

}  // namespace tb
