#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostAccess.h"
#include "hostsim/Host.h"
#include "platform/desktop/SimBackend.h"

// A substitute host with three tracks (the second one current), a fresh
// simulated desktop to record message boxes, and the plug-in's host state
// reset before and after each test.
namespace hosttest {

hostsim::Library ThreeTracks();

class HostFixture : public ::testing::Test {
 protected:
  HostFixture();
  ~HostFixture() override;

  // Hands the substitute host's root to the plug-in, as Init does.
  void Attach();

  // The texts of the message boxes shown so far; each must have been
  // titled "Tune Beacon" with the stop icon.
  std::vector<std::string> StopBoxes() const;

  hostsim::Host host_{ThreeTracks()};
  desktop::SimBackend* desktop_;
};

}  // namespace hosttest
