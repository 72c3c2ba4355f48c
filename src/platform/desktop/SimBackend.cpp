#include "platform/desktop/SimBackend.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/MessageBox.h"
#include "platform/desktop/Messages.h"

namespace desktop {

void SimBackend::WaitUntil(Millis deadline) {
  if (deadline > now_) now_ = deadline;
}

int SimBackend::ShowMessageBox(std::string_view text, std::string_view title, UINT type) {
  int answer = DefaultAnswer(type);
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  messageBoxes_.push_back({std::string(text), std::string(title), type, answer});
  if (observer_) observer_(messageBoxes_.back());
  return answer;
}

bool SimBackend::GrabHotKey(UINT modifiers, UINT virtualKey) { return !reserved_.contains({modifiers, virtualKey}); }

void SimBackend::UngrabHotKey(UINT, UINT) {}

bool SimBackend::PressHotKey(UINT modifiers, UINT virtualKey) {
  const HotKeyRecord* hotkey = Desktop::Instance().HotKeys().FindCombination(modifiers, virtualKey);
  if (hotkey == nullptr) return false;
  const auto lParam = static_cast<LPARAM>((virtualKey << 16) | (modifiers & 0xFFFF));
  return PostMessage(hotkey->hwnd, WM_HOTKEY, static_cast<WPARAM>(hotkey->id), lParam);
}

}  // namespace desktop
