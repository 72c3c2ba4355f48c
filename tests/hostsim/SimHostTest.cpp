/*
 * Tests the substitute host itself: how playing time moves through the playlist, how faults and
 * call counts work, and which errors its objects return. Time reaches the player either by Advance
 * with a length or by FollowClock with a function that is asked for the current time. The tests
 * call members by number through the Automation helpers and look at the Library directly to see
 * the effect. The two tracks are ten seconds long, which keeps the sums short.
 */
#include "hostsim/Host.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "hostsim/SimFile.h"
#include "hostsim/SimRoot.h"
#include "platform/com/ComError.h"
#include "platform/com/Invoke.h"

namespace {

using com::ComPtr;
using com::IDispatch;
using hostsim::Object;

hostsim::Library TwoTracks() {
  hostsim::Library lib;
  for (int i = 0; i < 2; ++i) {
    hostsim::Track t;
    t.name = "T" + std::to_string(i);
    t.duration = 10;
    lib.tracks.push_back(t);
  }
  lib.nowText = "now";
  // A fixed text for the current time lets a test compare lastPlayed exactly.
  return lib;
}

class SimHostTest : public ::testing::Test {
 protected:
  ComPtr<IDispatch> Get(com::DISPID rootMethod) { return com::CallMethod<ComPtr<IDispatch>>(host_.Root(), rootMethod); }
  // Gives the code of a raised ComError, or S_OK when the call returned normally.
  com::HRESULT Code(const std::function<void()>& call) {
    try {
      call();
    } catch (const com::ComError& e) {
      return e.Error();
    }
    return com::S_OK;
  }

  hostsim::Host host_{TwoTracks()};
};

TEST_F(SimHostTest, TimeMovesThePositionAndTheNextTrackStartsAtTheEnd) {
  auto& lib = host_.GetLibrary();
  lib.state = 2;
  host_.Advance(std::chrono::milliseconds(9500));
  // Playback member 3 is the position in whole seconds: 9500 ms gives 9.
  EXPECT_EQ(com::GetProperty<std::int32_t>(Get(1), 3), 9);
  host_.Advance(std::chrono::milliseconds(1500));
  EXPECT_EQ(lib.playlistPosition, 1);
  // 9500 + 1500 = 11000 ms, so the first track's 10000 are used up and the remaining 1000 count
  // for the second.
  EXPECT_EQ(lib.positionMs, 1000);
  EXPECT_EQ(lib.tracks[1].playCounter, 1);
  EXPECT_EQ(lib.tracks[1].lastPlayed, "now");
  host_.Advance(std::chrono::milliseconds(60000));
  EXPECT_EQ(lib.state, 0);
  // The end of the last track stops the player but leaves that track current; the list does not
  // start over.
  EXPECT_EQ(lib.playlistPosition, 1);
}

// A track without a length is a stream: it plays for the stream time, then
// the next starts, and after the last the player stops, so a playlist always
// ends. Its Duration stays what the library says.
TEST_F(SimHostTest, ATrackWithoutALengthPlaysForTheStreamTime) {
  auto& lib = host_.GetLibrary();
  lib.tracks[0].duration = 0;
  lib.tracks[1].duration = -5;
  lib.state = 2;
  EXPECT_EQ(host_.TimeToTrackEnd(), hostsim::kStreamPlayMs);
  // One millisecond short of the limit the first track must still be playing, and the next call
  // supplies the missing one.
  host_.Advance(std::chrono::milliseconds(hostsim::kStreamPlayMs - 1));
  EXPECT_EQ(lib.playlistPosition, 0);
  host_.Advance(std::chrono::milliseconds(1));
  EXPECT_EQ(lib.playlistPosition, 1);
  EXPECT_EQ(lib.tracks[1].duration, -5);
  host_.Advance(std::chrono::milliseconds(hostsim::kStreamPlayMs));
  EXPECT_EQ(lib.state, 0);
}

TEST_F(SimHostTest, TimeDoesNotMoveWhilePausedOrStopped) {
  host_.GetLibrary().state = 1;
  host_.Advance(std::chrono::milliseconds(5000));
  EXPECT_EQ(host_.GetLibrary().positionMs, 0);
}

TEST_F(SimHostTest, APositionPastTheEndEndsTheTrackWithoutGivingTimeBack) {
  auto& lib = host_.GetLibrary();
  lib.state = 2;
  // The position lies 40000 ms past the end of a 10000 ms track. That excess is dropped, so the
  // next track gets just the 1000 ms of this call and is not skipped as well.
  lib.positionMs = 50000;
  host_.Advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(lib.playlistPosition, 1);
  EXPECT_EQ(lib.positionMs, 1000);
  EXPECT_EQ(lib.state, 2);
}

TEST_F(SimHostTest, FollowingAClockEveryCallSeesThePositionOfItsTime) {
  auto& lib = host_.GetLibrary();
  lib.state = 2;
  // The clock starts at 5000, not 0, so a player that used the clock's value instead of the time
  // passed since FollowClock would give wrong positions.
  std::int64_t clock = 5000;
  std::vector<std::pair<std::int32_t, std::int64_t>> starts;
  host_.OnTrackStart([&](const hostsim::TrackStart& s) { starts.emplace_back(s.index, s.atMs); });
  host_.FollowClock([&] { return clock; });

  clock = 14500;
  // Reading the property brings the player up to date by itself: 14500 - 5000 = 9500 ms, which is
  // 9 seconds with 500 ms left.
  EXPECT_EQ(com::GetProperty<std::int32_t>(Get(1), 3), 9);
  EXPECT_EQ(host_.TimeToTrackEnd(), 500);
  clock = 16000;
  host_.Sync();
  EXPECT_EQ(lib.playlistPosition, 1);
  EXPECT_EQ(lib.positionMs, 1000);
  clock = 40000;
  // The second track ran from 15000 to 25000, so at 40000 the state, member 1, is 0 for stopped
  // and there is no track end to wait for.
  EXPECT_EQ(com::GetProperty<std::int32_t>(Get(1), 1), 0);
  EXPECT_EQ(host_.TimeToTrackEnd(), std::nullopt);
  // The second track began when the first ended, at 15000; after the last
  // the player stops and starts nothing.
  EXPECT_EQ(starts, (std::vector<std::pair<std::int32_t, std::int64_t>>{{1, 15000}}));
  EXPECT_EQ(host_.GetLibrary().positionMs, 0);
}

TEST_F(SimHostTest, CommandsStartTracksAtThePlayersTime) {
  std::int64_t clock = 0;
  std::vector<std::pair<std::int32_t, std::int64_t>> starts;
  host_.OnTrackStart([&](const hostsim::TrackStart& s) { starts.emplace_back(s.index, s.atMs); });
  host_.FollowClock([&] { return clock; });
  const auto playback = Get(1);
  clock = 3000;
  // Member 15 starts playing: the first track begins at 3000.
  com::CallMethod<void>(playback, 15);
  clock = 4000;
  // Member 8 pauses after one second of play.
  com::CallMethod<void>(playback, 8);
  clock = 9000;
  // Paused time does not play: the position stays at one second.
  EXPECT_EQ(com::GetProperty<std::int32_t>(playback, 3), 1);
  EXPECT_EQ(host_.TimeToTrackEnd(), std::nullopt);
  // Playing again after a pause resumes the track and reports no new start. Member 10 then moves
  // to the next track, which does report one, at 9000.
  com::CallMethod<void>(playback, 15);
  com::CallMethod<void>(playback, 10);
  EXPECT_EQ(starts, (std::vector<std::pair<std::int32_t, std::int64_t>>{{0, 3000}, {1, 9000}}));
}

TEST_F(SimHostTest, AFaultFailsOnlyItsMemberAndKindUntilCleared) {
  // The fault is bound to property writes, so reading the same member 1 still works.
  host_.Fail(Object::kPlaylist, 1, com::E_ACCESSDENIED, com::DISPATCH_PROPERTYPUT);
  const auto playlist = Get(3);
  EXPECT_EQ(com::GetProperty<std::int32_t>(playlist, 1), 0);
  EXPECT_EQ(Code([&] { com::PutProperty(playlist, 1, 1); }), com::E_ACCESSDENIED);
  host_.ClearFaults();
  com::PutProperty(playlist, 1, 1);
  EXPECT_EQ(com::GetProperty<std::int32_t>(playlist, 1), 1);
  // The four are a read, the refused write, a write and a read: a call that fails by a fault is
  // counted too.
  EXPECT_EQ(host_.Calls(Object::kPlaylist, 1), 4);
  // The root's method 3, then the four calls on the playlist.
  EXPECT_EQ(host_.TotalCalls(), 5);
  host_.ClearCalls();
  EXPECT_EQ(host_.TotalCalls(), 0);
}

TEST_F(SimHostTest, ANullFaultGivesANullOfTheMembersKind) {
  host_.ReturnNull(Object::kRoot, 1);
  host_.ReturnNull(Object::kFile, 4);
  host_.ReturnNull(Object::kFile, 6);
  EXPECT_EQ(Get(1), nullptr);
  const auto file = com::CallMethod<ComPtr<IDispatch>>(Get(3), 5, 0);
  EXPECT_TRUE(com::GetProperty<com::Bstr>(file, 4).IsNull());
  // A null cannot be turned into a number, so an integer member raises a type mismatch, while a
  // text member gives a null string and an object member a null pointer.
  EXPECT_EQ(Code([&] { com::GetProperty<std::int32_t>(file, 6); }), com::DISP_E_TYPEMISMATCH);
}

TEST_F(SimHostTest, OutOfRangeIndexesAndValuesAreRefused) {
  const auto playlist = Get(3);
  EXPECT_EQ(Code([&] { com::CallMethod<ComPtr<IDispatch>>(playlist, 5, 2); }), com::DISP_E_BADINDEX);
  // With two tracks, position 3 is refused but 2 is accepted, one past the last index.
  EXPECT_EQ(Code([&] { com::PutProperty(playlist, 1, 3); }), com::E_INVALIDARG);
  com::PutProperty(playlist, 1, 2);
  EXPECT_EQ(com::GetProperty<std::int32_t>(playlist, 1), 2);
  EXPECT_EQ(Code([&] { com::CallMethod<ComPtr<IDispatch>>(Get(21), 2, 99); }), com::DISP_E_BADINDEX);
  const auto file = com::CallMethod<ComPtr<IDispatch>>(playlist, 5, 1);
  // The file object finds its track by index at each call. Once the track is gone, the object
  // still held by the caller must report an error instead of reading past the list.
  host_.GetLibrary().tracks.pop_back();
  EXPECT_EQ(Code([&] { com::GetProperty<std::string>(file, 1); }), com::E_UNEXPECTED);
}

TEST_F(SimHostTest, TheRootAnswersTheAutomationInterfaceUnlessToldNot) {
  const auto root = host_.Root();
  ComPtr<IDispatch> automation;
  EXPECT_EQ(root->QueryInterface(hostsim::SimRoot::kAutomationIid, automation.ReleaseAndGetVoidAddressOf()),
            com::S_OK);
  EXPECT_EQ(automation, root);
  host_.SetOffersAutomation(false);
  // The pointer still holds the root from the first query. It is released before the call, and a
  // refused query must leave it null.
  EXPECT_EQ(root->QueryInterface(hostsim::SimRoot::kAutomationIid, automation.ReleaseAndGetVoidAddressOf()),
            com::E_NOINTERFACE);
  EXPECT_EQ(automation, nullptr);
}

TEST(SimFile, DurationsAreFormattedByTheHost) {
  EXPECT_EQ(hostsim::FormatDuration(0), "0:00");
  EXPECT_EQ(hostsim::FormatDuration(245), "4:05");
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. From one hour on the minutes get two digits;
  // below that they have no leading zero, as in 4:05.
  EXPECT_EQ(hostsim::FormatDuration(3725), "1:02:05");
}

}  // namespace
