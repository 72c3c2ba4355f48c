/*
 * Checks how the plug-in reaches the host's objects: attaching, replacing and detaching a host,
 * and what the getters do when a call fails. The tests inject faults into the substitute host by
 * object and member number, run a getter through Raised to catch its error code, and then compare
 * the recorded message boxes. The fixture's constructor attaches nothing, so a test that skips
 * Attach runs without a host. The parameterized suite puts four getters through the same three
 * checks, while CurrentTracks gets its own tests because its message also carries numbers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "HostFixture.h"
#include "platform/com/ComError.h"

namespace {

using hostsim::Object;
using Strings = std::vector<std::string>;

// Turns a thrown ComError into its code so that a test can compare it. S_OK means the call
// returned normally; an exception of another type passes through and fails the test.
com::HRESULT Raised(const std::function<void()>& call) {
  try {
    call();
  } catch (const com::ComError& e) {
    return e.Error();
  }
  return com::S_OK;
}

class HostAccessTest : public hosttest::HostFixture {};

TEST_F(HostAccessTest, AttachReadsTheVersionOnce) {
  Attach();
  EXPECT_EQ(tb::AttachedHostVersion(), (tb::HostVersionInfo{12, 3, 456, "12.3.456 beta"}));
  // Root member 7 hands out the version object. The count stays at 1 after the version has been
  // asked for and other getters have run, so the version is answered from what AttachHost stored.
  EXPECT_EQ(host_.Calls(Object::kRoot, 7), 1);
  tb::Playback();
  tb::CurrentTracks();
  EXPECT_EQ(host_.Calls(Object::kRoot, 7), 1);
  EXPECT_TRUE(StopBoxes().empty());
}

TEST_F(HostAccessTest, AttachReplacesAnEarlierHost) {
  Attach();
  hostsim::Library other = hosttest::ThreeTracks();
  other.versionText = "other";
  hostsim::Host second(other);
  tb::AttachHost(tb::HostAutomation::Query(second.Root().Get()));
  EXPECT_EQ(tb::AttachedHostVersion().text, "other");
  tb::Playback();
  // Root member 1 is the playback object. Counting on both hosts shows that the getter reached the
  // second host and left the first one alone.
  EXPECT_EQ(second.Calls(Object::kRoot, 1), 1);
  EXPECT_EQ(host_.Calls(Object::kRoot, 1), 0);
}

TEST_F(HostAccessTest, AttachRaisesEPointerForANullHostOrANullVersion) {
  EXPECT_EQ(Raised([] { tb::AttachHost(tb::HostAutomation()); }), com::E_POINTER);
  host_.ReturnNull(Object::kRoot, 7);
  EXPECT_EQ(Raised([&] { Attach(); }), com::E_POINTER);
  host_.Fail(Object::kVersion, 4, com::E_OUTOFMEMORY);
  // The null fault on root member 7 has to go first, or Attach would stop at E_POINTER again and
  // never reach the failing member 4 of the version object.
  host_.ClearFault(Object::kRoot, 7);
  EXPECT_EQ(Raised([&] { Attach(); }), com::E_OUTOFMEMORY);
  EXPECT_TRUE(StopBoxes().empty());
}

TEST_F(HostAccessTest, QueryGivesNullForAnObjectWithoutTheAutomationInterface) {
  host_.SetOffersAutomation(false);
  EXPECT_TRUE(tb::HostAutomation::Query(host_.Root().Get()).IsNull());
  EXPECT_TRUE(tb::HostAutomation::Query(nullptr).IsNull());
  host_.SetOffersAutomation(true);
  EXPECT_FALSE(tb::HostAutomation::Query(host_.Root().Get()).IsNull());
}

// One row per guarded getter: rootMethod is the member number on the root to make fail, and
// message is the exact text the getter must show for it.
struct Getter {
  const char* name;
  std::function<void()> call;
  com::DISPID rootMethod;
  const char* message;
};

const Getter kGetters[] = {
    {"Playback", [] { tb::Playback(); }, 1, "Crash while trying to get the playback object!"},
    {"CurrentPlaylist", [] { tb::CurrentPlaylist(); }, 3, "Crash while trying to get the current playlist object!"},
    {"Mixer", [] { tb::Mixer(); }, 6, "Crash while trying to get the mixer object!"},
    {"FieldInfo", [] { tb::FieldInfo(); }, 21, "Crash while trying to get the field object!"},
};

class GuardedGetter : public HostAccessTest, public ::testing::WithParamInterface<Getter> {};

TEST_P(GuardedGetter, ShowsItsMessageAndPassesTheSameFailureOn) {
  Attach();
  host_.Fail(Object::kRoot, GetParam().rootMethod, com::DISP_E_EXCEPTION);
  EXPECT_EQ(Raised(GetParam().call), com::DISP_E_EXCEPTION);
  EXPECT_EQ(StopBoxes(), Strings{GetParam().message});

  // With the fault gone the getter works again, and the box count stays at 1 because a successful
  // call adds none.
  host_.ClearFaults();
  EXPECT_EQ(Raised(GetParam().call), com::S_OK);
  EXPECT_EQ(StopBoxes().size(), 1u);
}

TEST_P(GuardedGetter, WithoutAHostReportsTheNullPointerOnly) {
  EXPECT_EQ(Raised(GetParam().call), com::E_POINTER);
  EXPECT_EQ(StopBoxes(), Strings{"Trying to get a NULL pointer!"});
  // Detaching must bring back the state before any Attach: the same E_POINTER and one more box,
  // which makes two.
  Attach();
  tb::DetachHost();
  EXPECT_EQ(Raised(GetParam().call), com::E_POINTER);
  EXPECT_EQ(StopBoxes().size(), 2u);
}

TEST_P(GuardedGetter, ANullObjectIsNoFailureOfTheGetter) {
  Attach();
  // A null object with a successful result goes to the caller without a message; it raises
  // E_POINTER only once a member is called on it.
  host_.ReturnNull(Object::kRoot, GetParam().rootMethod);
  EXPECT_EQ(Raised(GetParam().call), com::S_OK);
  EXPECT_TRUE(StopBoxes().empty());
}

// The row's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Host, GuardedGetter, ::testing::ValuesIn(kGetters),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HostAccessTest, CurrentTracksReportsThePositionAndCountItRead) {
  Attach();
  host_.Fail(Object::kFile, 1, com::E_FAIL);
  EXPECT_EQ(Raised([] { tb::CurrentTracks(); }), com::E_FAIL);
  // The numbers are the position and the count: ThreeTracks makes index 1 current out of 3 tracks,
  // and both were read before the file member failed.
  EXPECT_EQ(StopBoxes(), Strings{"Crash while trying to get the currently playing track! 1 3"});
}

TEST_F(HostAccessTest, CurrentTracksFailingOnThePositionShowsWhatItHadSoFar) {
  Attach();
  host_.Fail(Object::kPlaylist, 1, com::E_UNEXPECTED);
  EXPECT_EQ(Raised([] { tb::CurrentTracks(); }), com::E_UNEXPECTED);
  // The position shows its initial 0 while the count is already 3, so the count is read before the
  // position. Swapping the two reads would change this text.
  EXPECT_EQ(StopBoxes(), Strings{"Crash while trying to get the currently playing track! 0 3"});
}

TEST_F(HostAccessTest, CurrentTracksWithANullPlaylistRaisesEPointer) {
  Attach();
  host_.ReturnNull(Object::kRoot, 3);
  EXPECT_EQ(Raised([] { tb::CurrentTracks(); }), com::E_POINTER);
  EXPECT_EQ(StopBoxes(), Strings{"Crash while trying to get the currently playing track! 0 0"});
}

TEST_F(HostAccessTest, CurrentTracksGuardsOverThePlaylistGuard) {
  Attach();
  host_.Fail(Object::kRoot, 3, com::E_ACCESSDENIED);
  EXPECT_EQ(Raised([] { tb::CurrentTracks(); }), com::E_ACCESSDENIED);
  // Two guards are nested here: the playlist getter shows its box first and passes the error on,
  // then CurrentTracks adds its own with both numbers still 0.
  EXPECT_EQ(StopBoxes(), (Strings{"Crash while trying to get the current playlist object!",
                                  "Crash while trying to get the currently playing track! 0 0"}));
}

TEST_F(HostAccessTest, CurrentTracksWithoutAHostShowsBothMessages) {
  EXPECT_EQ(Raised([] { tb::CurrentTracks(); }), com::E_POINTER);
  EXPECT_EQ(StopBoxes(), (Strings{"Trying to get a NULL pointer!",
                                  "Crash while trying to get the currently playing track! 0 0"}));
}

TEST_F(HostAccessTest, EachGetterAsksTheRootAfresh) {
  Attach();
  tb::Mixer();
  tb::Mixer();
  tb::CurrentTracks();
  EXPECT_EQ(host_.Calls(Object::kRoot, 6), 2);
  // One CurrentTracks call fetches the playlist, root member 3, exactly once, so its position and
  // count come from the same object.
  EXPECT_EQ(host_.Calls(Object::kRoot, 3), 1);
}

}  // namespace
