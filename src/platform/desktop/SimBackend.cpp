#include "platform/desktop/SimBackend.h"

#include "platform/desktop/MessageBox.h"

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

}  // namespace desktop
