#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// The plug-in library's application object: what it does when the library
// is loaded, the module's lock count that decides whether it
// may be unloaded, and the once-only flags of Init and Terminate.
namespace tb {

class CTunebeaconApp {
 public:
  static CTunebeaconApp& Instance();

  // At load: records the library's folder (ending with '/') and file name
  // in the plug-in's shared state. Unloading needs no step of its own: the
  // class object is static and DllCanUnloadNow has made sure nothing of the
  // library is still in use.
  void InitInstance();

  // The library's full path, found through an address inside it.
  static std::string ModulePath();

  // Live objects, external references to the class object and server locks
  // each hold one count; the library may be unloaded only at zero.
  void Lock() { ++locks_; }
  void Unlock() { --locks_; }
  std::int32_t LockCount() const { return locks_; }

  // Sets the flag and says whether this was the first time.
  bool MarkInitialised() { return !initialised_.exchange(true); }
  bool MarkTerminated() { return !terminated_.exchange(true); }
  bool Initialised() const { return initialised_; }
  bool Terminated() const { return terminated_; }

  // Forgets the flags and the locks (tests).
  void Reset();

 private:
  std::atomic<std::int32_t> locks_{0};
  std::atomic<bool> initialised_{false};
  std::atomic<bool> terminated_{false};
};

}  // namespace tb
