#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/CMJTracks.h"
#include "hostsim/Host.h"
#include "hostsim/Library.h"
#include "platform/desktop/SimBackend.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/imaging/Image.h"
#include "picture/CMyPicture.h"
#include "settings/CIni.h"
#include "skins/CSkinObjectBase.h"
#include "skins/SkinDrawContext.h"
#include "support/TempDir.h"

namespace skinstest {

// A three-track playlist whose second track is current and playing.
hostsim::Library ThreeTracks();

// A fresh simulated desktop, a substitute host attached as the plug-in's
// host, a temporary folder for skin files, and the skins' process-wide state
// put back before and after each test.
class SkinFixture : public ::testing::Test {
 protected:
  SkinFixture();
  ~SkinFixture() override;

  // Replaces the host by one holding library.
  void Attach(hostsim::Library library);
  hostsim::Library& Music() { return host_->GetLibrary(); }

  // Writes a file into the temporary folder and returns its full path.
  std::string Write(std::string_view name, std::string_view content) const;
  // Writes a picture of the size filled with colour (0x00BBGGRR), with an
  // alpha channel of that value when alpha >= 0, as PNG.
  std::string WritePng(std::string_view name, int width, int height, std::uint32_t colour, int alpha = -1) const;
  // A CIni over a file holding content.
  tb::CIni Ini(std::string_view content, std::string_view name = "section.ini") const;

  // The texts of the message boxes shown so far.
  std::vector<std::string> Boxes() const;

  // Draws object once onto a canvas of the size (white unless fill says
  // otherwise), after resolving its size against it, for the host's tracks.
  gfx::Bitmap DrawOnto(tb::CSkinObjectBase& object, int width, int height, std::uint32_t fill = 0xFFFFFFFF);

  desktop::SimBackend& desktop_;
  std::unique_ptr<hostsim::Host> host_;
  testsupport::TempDir dir_;
};

}  // namespace skinstest
