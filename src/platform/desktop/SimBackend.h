#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/Backend.h"

// The simulated desktop: a virtual clock that only moves when a test or the
// headless host lets time pass, and a record of everything shown to the user,
// answered from a script.
namespace desktop {

struct MessageBoxRecord {
  std::string text;
  std::string title;
  UINT type = 0;
  int answer = 0;
};

class SimBackend final : public Backend {
 public:
  Millis Now() const override { return now_; }
  void WaitUntil(Millis deadline) override;
  bool WaitForEvent() override { return false; }
  int ShowMessageBox(std::string_view text, std::string_view title, UINT type) override;
  bool GrabHotKey(UINT modifiers, UINT virtualKey) override;
  void UngrabHotKey(UINT modifiers, UINT virtualKey) override;

  // Makes a combination taken by another program: grabbing it fails.
  void ReserveHotKey(UINT modifiers, UINT virtualKey) { reserved_.insert({modifiers, virtualKey}); }

  // The user presses a key combination: the hotkey registered for it, if
  // any, posts WM_HOTKEY to its window. False when no hotkey has it.
  bool PressHotKey(UINT modifiers, UINT virtualKey);

  // Every message box shown so far, oldest first.
  const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
  void ClearMessageBoxes() { messageBoxes_.clear(); }

  // Queues the answer for the next message box; boxes without a queued
  // answer get the default button of their set.
  void ScriptMessageBoxAnswer(int answer) { answers_.push_back(answer); }

  // Called with each message box as it is shown (the headless host prints
  // them as they happen).
  void OnMessageBox(std::function<void(const MessageBoxRecord&)> observer) {
    observer_ = std::move(observer);
  }

 private:
  Millis now_ = 0;
  std::vector<MessageBoxRecord> messageBoxes_;
  std::deque<int> answers_;
  std::function<void(const MessageBoxRecord&)> observer_;
  std::set<std::pair<UINT, UINT>> reserved_;
};

}  // namespace desktop
