/*
 * Answers the player's state from the model and passes playback commands on to it. Each command is
 * reported before the model acts, so an observer that reads the model in its callback still sees
 * the state from before the command. The methods check their argument count ahead of both steps.
 */
#include "hostsim/SimPlayback.h"

namespace hostsim {

std::span<const com::DispatchMember<SimPlayback>> SimPlayback::Table() {
  static constexpr com::DispatchMember<SimPlayback> kTable[] = {
      {.id = 1, .name = u"State", .get = &SimPlayback::GetState},
      {.id = 2, .name = u"Bitrate", .get = &SimPlayback::GetBitrate},
      {.id = 3, .name = u"Position", .get = &SimPlayback::GetPosition, .put = &SimPlayback::PutPosition},
      {.id = 4, .name = u"Duration", .get = &SimPlayback::GetDuration},
      {.id = 8, .name = u"Pause", .method = &SimPlayback::Pause},
      {.id = 9, .name = u"Stop", .method = &SimPlayback::Stop},
      {.id = 10, .name = u"Next", .method = &SimPlayback::Next},
      {.id = 11, .name = u"Previous", .method = &SimPlayback::Previous},
      {.id = 15, .name = u"Play", .method = &SimPlayback::Play},
  };
  return kTable;
}

com::Variant SimPlayback::GetState() { return com::Variant::I4(Music().state); }
com::Variant SimPlayback::GetBitrate() { return com::Variant::I4(Music().bitrate); }
com::Variant SimPlayback::GetPosition() {
  // The division drops the fraction, so 1999 ms reads as 1 second. The position comes from
  // PositionMs because the one in Music() is not meant to be read directly.
  return com::Variant::I4(static_cast<std::int32_t>(State().PositionMs() / 1000));
}
void SimPlayback::PutPosition(const com::Variant& value) {
  State().Report({.kind = "position", .value = value.AsI4()});
  // The range is left to the model: for a track of 180 seconds SimState turns 500 into 180, after
  // 500 has been reported.
  State().Seek(value.AsI4());
}
com::Variant SimPlayback::GetDuration() {
  const Track* track = State().CurrentTrack();
  // Having no current track is not an error and gives 0, the same as a track whose duration is 0.
  return com::Variant::I4(track != nullptr ? track->duration : 0);
}

com::Variant SimPlayback::Pause(std::span<const com::Variant> args) {
  com::RequireArgCount(args, 0);
  State().Report({.kind = "playback", .name = "pause"});
  State().Pause();
  return {};
}
com::Variant SimPlayback::Stop(std::span<const com::Variant> args) {
  com::RequireArgCount(args, 0);
  State().Report({.kind = "playback", .name = "stop"});
  State().Stop();
  return {};
}
com::Variant SimPlayback::Next(std::span<const com::Variant> args) {
  com::RequireArgCount(args, 0);
  State().Report({.kind = "playback", .name = "next"});
  State().Next();
  return {};
}
com::Variant SimPlayback::Previous(std::span<const com::Variant> args) {
  com::RequireArgCount(args, 0);
  State().Report({.kind = "playback", .name = "previous"});
  State().Previous();
  return {};
}
com::Variant SimPlayback::Play(std::span<const com::Variant> args) {
  com::RequireArgCount(args, 0);
  State().Report({.kind = "playback", .name = "play"});
  State().Play();
  return {};
}

}  // namespace hostsim
