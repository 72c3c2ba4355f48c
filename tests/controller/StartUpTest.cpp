/*
 * Checks the order in which the controller comes up and goes down: work lock, host attach,
 * settings and hotkeys, then two timers, one for warming up the fonts and one for the poll. The
 * warm-up runs once at the first idle moment and loads the skin ahead of the first showing, while
 * the poll keeps arming itself until shutdown sets the terminating flag. The tests look at the
 * timers, the shared state and the skin configuration between short runs of the simulated clock.
 */
#include "controller/StartUp.h"

#include "ControllerFixture.h"
#include "controller/Holders.h"
#include "controller/Monitor.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Timer.h"
#include "popup/CPopup.h"
#include "skins/CSkinConfig.h"
#include "skins/CSkinObjectText.h"
#include "support/TempDir.h"
#include "tokens/ApplicationTokens.h"

namespace {

class StartUpTest : public ControllerFixture {
 protected:
  // Timers are found by window and id together, so this asks about the control window's own
  // warm-up timer and not the poll.
  static bool WarmUpTimerSet() {
    return desktop::Desktop::Instance().Timers().Exists(tb::Plugin().controlWindow, tb::kFontWarmUpTimerId);
  }
};

TEST_F(StartUpTest, StartUpAttachesLoadsSettingsAndArmsThePoll) {
  WriteSettings("[Popup]\nPoll=250\nShowHotkey=ctrl+s\n");
  tb::StartUp(Automation());
  EXPECT_NE(tb::Plugin().workLock, nullptr);
  EXPECT_TRUE(tb::ControllerState::Instance().newerSystem);
  EXPECT_EQ(tb::AttachedHostVersion().major, 12u);
  EXPECT_EQ(tb::TheSettings().Poll, 250);
  // The token text comes from the attached host's version, so it agrees with the major number 12
  // checked above.
  EXPECT_EQ(tb::TheApplicationTokens().at("<Application.VersionMajor>"), "12");
  EXPECT_EQ(desktop::Desktop::Instance().HotKeys().All().size(), 1u);
  EXPECT_TRUE(PollTimerSet());
}

TEST_F(StartUpTest, TheFontsWarmUpOnceWhenTheLoopIsIdleBeforeThePoll) {
  WriteSettings("[Popup]\nPoll=250\n");
  tb::StartUp(Automation());
  EXPECT_TRUE(WarmUpTimerSet());
  desktop::RunFor(desktop::kMinimumTimerPeriod);
  EXPECT_FALSE(WarmUpTimerSet());
  EXPECT_TRUE(PollTimerSet());
  // The poll was armed for 250 ms after start-up and one minimum period has passed since, so the
  // rest is 250 minus that period. A warm-up that armed the poll afresh would make it the full
  // 250.
  EXPECT_EQ(desktop::Desktop::Instance().Timers().NextDue(), desktop::Now() + 250 - desktop::kMinimumTimerPeriod);
}

// The idle tick reads the chosen skin with its fonts, asking the host
// nothing, and the first showing renders that same configuration.
TEST_F(StartUpTest, TheIdleTickPreloadsTheSkinTheFirstPopupShows) {
  WriteSettings("[Popup]\nPoll=250\n");
  tb::StartUp(Automation());
  // Taken after StartUp, which calls the host itself, so that only calls made by the idle tick
  // would show.
  const int calls = host_.TotalCalls();
  desktop::RunFor(desktop::kMinimumTimerPeriod);
  const auto config = tb::GetConfig();
  ASSERT_TRUE(config->Loaded);
  EXPECT_EQ(config->LoadedIniPath, tb::SkinFilePath());
  const auto& texts = config->Objects(tb::SkinObjectType::kText);
  ASSERT_FALSE(texts.empty());
  for (const auto& text : texts) EXPECT_TRUE(static_cast<const tb::CSkinObjectText&>(*text).HasFont());
  EXPECT_EQ(host_.TotalCalls(), calls);
  EXPECT_TRUE(sim_->MessageBoxes().empty());
  // Kept only to compare addresses. Reading the skin again would build new objects, so the same
  // first text object means that the loaded configuration was reused.
  const tb::CSkinObjectBase* first = texts.front().get();
  desktop::RunFor(300);
  ASSERT_TRUE(tb::GetPopup()->IsVisible());
  EXPECT_EQ(config->Objects(tb::SkinObjectType::kText).front().get(), first) << "the showing read the skin again";
}

// A skin that would warn is left for the showing, which warns once.
TEST_F(StartUpTest, ASkinThatWouldWarnIsReportedByTheShowingNotTheIdleTick) {
  const testsupport::TempDir skins;
  skins.Write("Broken/Config.INI", "[General]\nBackground=.\\missing.png\n");
  WriteSettings("[Popup]\nPoll=250\nSkin=Broken\n[Skins]\nPath=" + skins.Path().string() + "/\n");
  tb::StartUp(Automation());
  desktop::RunFor(desktop::kMinimumTimerPeriod);
  EXPECT_TRUE(sim_->MessageBoxes().empty());
  // Nothing of the failed preload is kept: with Loaded false and no path, the showing reads the
  // skin from the start and gives the warning itself.
  EXPECT_FALSE(tb::GetConfig()->Loaded);
  EXPECT_TRUE(tb::GetConfig()->LoadedIniPath.empty());
  desktop::RunFor(300);
  ASSERT_EQ(sim_->MessageBoxes().size(), 1U);
  EXPECT_NE(sim_->MessageBoxes()[0].text.find("missing.png' referenced in"), std::string::npos)
      << sim_->MessageBoxes()[0].text;
}

TEST_F(StartUpTest, AFailingHostEndsStartUpAtTheAttach) {
  // A default HostAutomation has no host behind it, so the attach throws. The work lock is taken
  // before that and the poll is armed after, which is why one is there and the other is not.
  EXPECT_ANY_THROW(tb::StartUp(tb::HostAutomation()));
  EXPECT_NE(tb::Plugin().workLock, nullptr) << "the step before stays done";
  EXPECT_FALSE(PollTimerSet());
}

TEST_F(StartUpTest, ShutDownTakesEverythingDown) {
  WriteSettings("[Popup]\nShowHotkey=ctrl+s\n");
  tb::StartUp(Automation());
  // Filled by hand, because no menu has been opened that would fill it. The loop is not run before
  // ShutDown either, so the warm-up timer is still pending and has to be cancelled.
  tb::SkinsMenuList() = {"Blue"};
  tb::ShutDown();
  EXPECT_TRUE(tb::ControllerState::Instance().terminating);
  EXPECT_FALSE(PollTimerSet());
  EXPECT_FALSE(WarmUpTimerSet());
  EXPECT_TRUE(desktop::Desktop::Instance().HotKeys().All().empty());
  EXPECT_TRUE(tb::SkinsMenuList().empty());
  EXPECT_EQ(tb::Plugin().workLock, nullptr);
  EXPECT_TRUE(sim_->MessageBoxes().empty());
}

TEST_F(StartUpTest, ShutDownWithoutStartUpDoesNothingHarmful) {
  tb::ShutDown();
  EXPECT_TRUE(tb::ControllerState::Instance().terminating);
  EXPECT_TRUE(sim_->MessageBoxes().empty());
}

TEST_F(StartUpTest, AQueuedTickAfterShutDownDoesNotReArm) {
  tb::StartUp(Automation());
  // The poll's tick is delivered by the loop; here it runs after shutdown
  // began, as a callback already queued would.
  tb::ControllerState::Instance().terminating = true;
  // StartUp left the poll armed, so the tick has to remove the timer as well as refrain from
  // setting it again.
  tb::PollTimerProc(tb::Plugin().controlWindow, 0, tb::kPollTimerId, 0);
  EXPECT_FALSE(PollTimerSet());
}

TEST_F(StartUpTest, ThePollReArmsItselfWhileRunning) {
  tb::StartUp(Automation());
  // Long enough for ticks to have fired, so a timer that is still set must have been armed again
  // by one of them.
  desktop::RunFor(1000);
  EXPECT_TRUE(PollTimerSet());
  EXPECT_TRUE(sim_->MessageBoxes().empty());
}

}  // namespace
