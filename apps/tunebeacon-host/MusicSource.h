#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "EventLog.h"
#include "Output.h"
#include "Pacing.h"
#include "hostsim/Library.h"
#include "hostsim/Model.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/desktop/Types.h"

// Where a run's music comes from: the substitute host playing a library on
// the desktop's clock, or the MPRIS host following a media player on the
// session bus in real time. The run sees both the same way: a root object
// for Init, track events, and when the music lets the run end.
namespace tbhost {

class MusicSource {
 public:
  virtual ~MusicSource() = default;

  // A new reference to the host's root object.
  virtual com::ComPtr<com::IDispatch> Root() const = 0;

  // Starts playing on the host window (which outlives the source), writing
  // a track event for each track that starts, the one playing now first.
  virtual void Start(desktop::HWND frame, EventLog& events) = 0;

  // Whether the music still plays, so a run without --seconds goes on; a
  // player of the bus plays until the run is interrupted.
  virtual bool Playing() = 0;

  // What the loop's waits watch besides the clock (nothing: only the clock).
  virtual OutsideWait Outside() { return {}; }

  // Tells observer about each command and value the plug-in sends the host.
  virtual void OnCommand(std::function<void(const hostsim::HostCommand&)> observer) = 0;

  // What the host window's WM_APPCOMMAND does: the substitute host's
  // player answers the media commands (MediaCommands.h); a player of the
  // bus is not driven so. False when nothing was done.
  virtual bool AppCommand(desktop::UINT command) = 0;

  // Stops playing; the source may then go.
  virtual void Finish() = 0;
};

// The substitute host for the library, which the run plays at options' speed.
std::unique_ptr<MusicSource> LibrarySource(hostsim::Library music);

// The MPRIS host on the session bus, for the player named (empty: any);
// raises std::runtime_error when the bus cannot be reached.
std::unique_ptr<MusicSource> BusSource(const std::string& player, Output& out);

}  // namespace tbhost
