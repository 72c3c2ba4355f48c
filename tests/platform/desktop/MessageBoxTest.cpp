/*
 * Message boxes are recorded by SimBackend and answered from its script or, when that is empty,
 * with a default that depends on the buttons. Records stay in call order until the next Reset.
 */
#include <gtest/gtest.h>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/MessageBox.h"

namespace {

using namespace desktop;

TEST(MessageBox, IsRecordedWithTextTitleAndIconAndAnswered) {
  SimBackend& sim = Reset();
  sim.ScriptMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBox("Save the skin?", "Tune Beacon", MB_YESNO | MB_ICONQUESTION), IDNO);
  // The one scripted answer went to the box before, so this one falls back to its first button.
  EXPECT_EQ(MessageBox("Crash while trying to get the playback object!", "Tune Beacon", MB_ICONSTOP | MB_OK),
            IDOK);
  ASSERT_EQ(sim.MessageBoxes().size(), 2u);
  const MessageBoxRecord crash = sim.MessageBoxes()[1];
  EXPECT_EQ(crash.text, "Crash while trying to get the playback object!");
  EXPECT_EQ(crash.title, "Tune Beacon");
  EXPECT_EQ(IconName(crash.type), "stop");
  EXPECT_EQ(sim.MessageBoxes()[0].answer, IDNO);
}

TEST(MessageBox, UnscriptedBoxesGetTheFirstButtonOfTheirSet) {
  const struct {
    UINT type;
    int answer;
  } cases[] = {{MB_OK, IDOK},           {MB_OKCANCEL, IDOK}, {MB_ABORTRETRYIGNORE, IDABORT},
               {MB_YESNOCANCEL, IDYES}, {MB_YESNO, IDYES},   {MB_RETRYCANCEL, IDRETRY}};
  Reset();
  // The type also carries an icon, so the button set has to be read apart from the icon bits.
  for (const auto& c : cases)
    EXPECT_EQ(MessageBox("t", "Tune Beacon", c.type | MB_ICONEXCLAMATION), c.answer);
}

TEST(MessageBox, IconNames) {
  EXPECT_EQ(IconName(MB_ICONEXCLAMATION | MB_OK), "exclamation");
  EXPECT_EQ(IconName(MB_ICONINFORMATION | MB_YESNO), "information");
  EXPECT_EQ(IconName(MB_OK), "none");
}

TEST(MessageBox, ResetForgetsRecordsAndScript) {
  SimBackend& first = Reset();
  first.ScriptMessageBoxAnswer(IDCANCEL);
  MessageBox("a", "b", MB_OKCANCEL);
  // One record exists at this point, so the empty list below shows that Reset dropped it.
  SimBackend& second = Reset();
  EXPECT_TRUE(second.MessageBoxes().empty());
  EXPECT_EQ(MessageBox("a", "b", MB_OKCANCEL), IDOK);
}

}  // namespace
