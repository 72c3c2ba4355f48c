/*
 * Puts the process-wide skin state into a known condition around each test and supplies the
 * helpers that bring skin files in and drawn pixels out. The constructor resets the desktop, the
 * host state and the skin globals before it attaches a simulated host; the destructor detaches
 * that host before it resets the state again. Write and WritePng place files in the temporary
 * folder, where Ini and the loaders under test read them. DrawOnto draws with whichever track is
 * current in the attached host at that moment.
 */
#include "SkinFixture.h"

#include "host/HostAccess.h"
#include "host/HostState.h"
#include "platform/desktop/Desktop.h"
#include "platform/imaging/Codec.h"
#include "skins/SkinGlobals.h"
#include "tokens/ApplicationTokens.h"
#include "tokens/FieldNameSet.h"

namespace skinstest {

hostsim::Library ThreeTracks() {
  hostsim::Library library;
  library.state = 2;
  library.positionMs = 61'000;
  // Counted from zero, so 1 selects "Title 2" by "Artist 2", the values the text tests expect.
  library.playlistPosition = 1;
  for (int n = 1; n <= 3; ++n) {
    hostsim::Track track;
    const std::string s = std::to_string(n);
    track.filename = "/music/track" + s + ".mp3";
    track.artist = "Artist " + s;
    track.album = "Album " + s;
    track.name = "Title " + s;
    track.duration = 180 + n;
    library.tracks.push_back(track);
  }
  return library;
}

SkinFixture::SkinFixture() : desktop_(desktop::Reset()) {
  tb::HostState::Reset();
  tb::FieldNameSet::Reset();
  tb::ResetSkinGlobals();
  tb::ResetApplicationTokens();
  Attach(ThreeTracks());
}

SkinFixture::~SkinFixture() {
  tb::DetachHost();
  tb::HostState::Reset();
  tb::FieldNameSet::Reset();
  tb::ResetSkinGlobals();
  tb::ResetApplicationTokens();
}

void SkinFixture::Attach(hostsim::Library library) {
  // The assignment destroys the previous host, so a reference taken through Music() before this
  // call must not be used after it.
  host_ = std::make_unique<hostsim::Host>(std::move(library));
  tb::AttachHost(tb::HostAutomation::Query(host_->Root().Get()));
}

std::string SkinFixture::Write(std::string_view name, std::string_view content) const {
  return dir_.Write(name, content).string();
}

std::string SkinFixture::WritePng(std::string_view name, int width, int height, std::uint32_t colour,
                                  int alpha) const {
  imaging::Image image;
  image.Create(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, colour);
  }
  // The default of -1 leaves the image without an alpha channel, whereas 0 still creates one and
  // fills it with 0.
  if (alpha >= 0) {
    image.AlphaCreate();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) image.SetAlpha(x, y, static_cast<std::uint8_t>(alpha));
    }
  }
  const std::string path = (dir_.Path() / std::string(name)).string();
  // The name may contain subfolders, which have to exist before the file can be saved.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  EXPECT_TRUE(imaging::Save(image, path, imaging::ImageFormat::kPng));
  return path;
}

tb::CIni SkinFixture::Ini(std::string_view content, std::string_view name) const {
  return tb::CIni(Write(name, content));
}

std::vector<std::string> SkinFixture::Boxes() const {
  std::vector<std::string> texts;
  for (const auto& box : desktop_.MessageBoxes()) texts.push_back(box.text);
  return texts;
}

gfx::Bitmap SkinFixture::DrawOnto(tb::CSkinObjectBase& object, int width, int height, std::uint32_t fill) {
  gfx::Bitmap bitmap(width, height, fill);
  gfx::DeviceContext dc(bitmap);
  dc.SetBackgroundMode(gfx::BackgroundMode::kTransparent);
  tb::CMyPicture picture;
  const tb::CMJTracks tracks = tb::CurrentTracks();
  tb::SkinDrawContext context{desktop::kNoWindow, dc, tracks, false, tb::HostPlayback{}, tb::HostMixer{}, picture, {}};
  // Must come before Draw: a width or height of 0 or less is measured from the canvas's edges.
  object.ResolveSize(width, height);
  object.Draw(context);
  return bitmap;
}

}  // namespace skinstest
