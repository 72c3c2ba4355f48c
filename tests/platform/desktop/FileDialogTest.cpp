/*
 * Tests the simulated save dialog, whose answers are scripted in advance instead of being chosen
 * by a user. A test queues answers on the backend, calls GetSaveFileName, and then checks both the
 * returned path and the record of the request. Answers are used up in order, and an optional
 * without a value stands for cancelling.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/Clock.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/FileDialog.h"
#include "platform/desktop/Timer.h"
#include "platform/desktop/Window.h"

namespace {

using namespace desktop;

SaveDialogRequest SampleRequest(HWND owner) {
  SaveDialogRequest request;
  request.title = "Save As";
  request.filter = "PNG files (*.png)|*.png|All Files (*.*)|*.*||";
  request.initialName = "Tunebeacon.png";
  // Deliberately small so that a test can reach the limit: 15 characters plus the terminator.
  request.bufferSize = 16;
  request.owner = owner;
  request.flags = OFN_OVERWRITEPROMPT | OFN_CREATEPROMPT | OFN_HIDEREADONLY;
  return request;
}

// The dialog's answer comes from the script at its time, timers running
// meanwhile; the request is recorded as asked, with the answer it got.
TEST(DesktopSaveDialog, AnswersFromTheScriptWhileTimersGoOnAndRecordsTheRequest) {
  SimBackend& sim = Reset();
  CreateParams params;
  const HWND owner = CreateWindowEx(params);
  int ticks = 0;
  SetTimer(owner, 1, 100, [&ticks](HWND, UINT, std::uintptr_t, std::uint32_t) { ++ticks; });
  // The answer arrives after 350 of virtual time, so the 100 timer ticks at 100, 200 and 300,
  // three times.
  sim.ScriptSaveAnswer({"/tmp/a.png", 350});
  sim.ScriptSaveAnswer({std::nullopt, 0});
  const SaveDialogRequest request = SampleRequest(owner);
  EXPECT_EQ(GetSaveFileName(request), std::optional<std::string>("/tmp/a.png"));
  EXPECT_EQ(Now(), 350U);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(GetSaveFileName(request), std::nullopt);
  // Without an answer the dialog is cancelled.
  EXPECT_EQ(GetSaveFileName(request), std::nullopt);
  // Cancelled dialogs are recorded too, with or without a scripted answer.
  ASSERT_EQ(sim.SaveDialogs().size(), 3U);
  const SaveDialogRecord& first = sim.SaveDialogs()[0];
  EXPECT_EQ(first.request.title, "Save As");
  EXPECT_EQ(first.request.filter, request.filter);
  EXPECT_EQ(first.request.initialName, "Tunebeacon.png");
  EXPECT_EQ(first.request.bufferSize, 16U);
  EXPECT_EQ(first.request.owner, owner);
  EXPECT_EQ(first.request.flags, OFN_OVERWRITEPROMPT | OFN_CREATEPROMPT | OFN_HIDEREADONLY);
  EXPECT_TRUE(first.request.defaultExtension.empty());
  EXPECT_EQ(first.answer, std::optional<std::string>("/tmp/a.png"));
  EXPECT_EQ(sim.SaveDialogs()[1].answer, std::nullopt);
  Reset();
}

// A path the caller's buffer cannot hold, or an empty one, is no answer.
TEST(DesktopSaveDialog, APathLongerThanTheBufferIsRefused) {
  SimBackend& sim = Reset();
  const SaveDialogRequest request = SampleRequest(kNoWindow);
  const struct {
    const char* answer;
    // The first path has 15 characters and just fits in 16 with its terminator. One letter more
    // needs 17, and the result is no value at all, not a shortened path.
    bool taken;
  } cases[] = {{"/tmp/abcdefghij", true}, {"/tmp/abcdefghijk", false}, {"", false}};
  for (const auto& c : cases) {
    sim.ScriptSaveAnswer({std::string(c.answer), 0});
    EXPECT_EQ(GetSaveFileName(request).has_value(), c.taken) << c.answer;
  }
  Reset();
}

}  // namespace
