#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/desktop/Clipboard.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/MessageBox.h"
#include "platform/imaging/Codec.h"
#include "platform/imaging/DibCodec.h"
#include "popup/CPopup.h"
#include "popup/ImageExport.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

using desktop::SaveDialogAnswer;
namespace fs = std::filesystem;

constexpr gfx::Colour kRed = 0x0000FF;  // 0x00BBGGRR
constexpr gfx::Colour kGreen = 0x00FF00;

// A 40 x 20 picture: green (the cut-out colour) on the left half, red on
// the right.
tb::CMyPicture Picture() {
  tb::CMyPicture picture;
  EXPECT_TRUE(picture.CreateBlank(40, 20));
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) picture.Image().SetPixel(x, y, x < 20 ? kGreen : kRed);
  }
  return picture;
}

std::span<const std::uint8_t> Bytes(const std::string& data) {
  return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

class ImageExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim = &desktop::Reset();
    popup = std::make_unique<tb::CPopup>(true, true);
    ASSERT_TRUE(popup->Create(desktop::kNoWindow));
  }
  void TearDown() override {
    popup.reset();
    desktop::Reset();
  }

  // The popup with the picture, cut to its red half when shaped.
  void Give(bool shaped) {
    std::optional<gfx::Region> shape;
    if (shaped) shape = gfx::Region(gfx::Rect{20, 0, 40, 20});
    popup->SetImage(Picture(), shape, shaped ? kGreen : gfx::NoColour);
  }

  // The names in the folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string In(const char* name) const { return (dir.Path() / name).string(); }

  testsupport::TempDir dir;
  desktop::SimBackend* sim = nullptr;
  std::unique_ptr<tb::CPopup> popup;
};

TEST_F(ImageExportTest, TheDialogAsksForTheFormatTheShapeGives) {
  const struct {
    bool shaped;
    const char* filter;
    const char* name;
  } cases[] = {
      {true, "PNG files (*.png)|*.png|All Files (*.*)|*.*||", "Tunebeacon.png"},
      {false, "JPEG files (*.jpg;*.jpeg)|*.jpg;*.jpeg|All Files (*.*)|*.*||", "Tunebeacon.jpg"},
  };
  for (const auto& c : cases) {
    Give(c.shaped);
    const desktop::SaveDialogRequest request = tb::SaveAsRequest(*popup);
    EXPECT_EQ(request.title, "Save As");
    EXPECT_EQ(request.filter, c.filter);
    EXPECT_EQ(request.initialName, c.name);
    EXPECT_EQ(request.bufferSize, 260U);
    EXPECT_EQ(request.owner, popup->Hwnd());
    EXPECT_EQ(request.flags, desktop::OFN_EXPLORER | desktop::OFN_ENABLESIZING | desktop::OFN_LONGNAMES |
                                 desktop::OFN_OVERWRITEPROMPT | desktop::OFN_CREATEPROMPT | desktop::OFN_HIDEREADONLY);
    EXPECT_TRUE(request.defaultExtension.empty());
  }
}

// The format follows the shape: a shaped popup saved as "x.jpg" holds PNG,
// an unshaped one saved as "y" holds JPEG under exactly that name.
TEST_F(ImageExportTest, SaveAsWritesTheShapesFormatUnderTheChosenName) {
  Give(true);
  sim->ScriptSaveAnswer({In("x.jpg"), 0});
  tb::SaveAs(*popup);
  Give(false);
  sim->ScriptSaveAnswer({In("y"), 0});
  tb::SaveAs(*popup);
  EXPECT_EQ(Files(), (std::vector<std::string>{"x.jpg", "y"}));
  EXPECT_EQ(testsupport::ReadFile(In("x.jpg")).substr(1, 3), "PNG");
  EXPECT_EQ(testsupport::ReadFile(In("y")).substr(0, 2), "\xFF\xD8");
  const imaging::Image saved = imaging::Load(In("x.jpg"));
  ASSERT_TRUE(saved.IsValid());
  EXPECT_EQ(saved.Width(), 40);
  EXPECT_TRUE(sim->MessageBoxes().empty());
}

TEST_F(ImageExportTest, ACancelOrAPopupWithoutAPictureWritesNothing) {
  Give(false);
  sim->ScriptSaveAnswer({std::nullopt, 0});
  tb::SaveAs(*popup);
  popup = std::make_unique<tb::CPopup>(true, true);
  ASSERT_TRUE(popup->Create(desktop::kNoWindow));
  sim->ScriptSaveAnswer({In("z.jpg"), 0});
  tb::SaveAs(*popup);
  tb::CopyToClipboard(*popup);
  EXPECT_EQ(sim->SaveDialogs().size(), 2U);
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(sim->Clipboards().empty());
  EXPECT_TRUE(sim->MessageBoxes().empty());
}

// The clipboard gets the plain rectangle of a shaped popup, the cut-out
// colour included: a 24-bit bitmap and a PNG of the same pixels.
TEST_F(ImageExportTest, TheClipboardGetsTheWholeRectangleAsBitmapAndPng) {
  Give(true);
  tb::CopyToClipboard(*popup);
  ASSERT_EQ(sim->Clipboards().size(), 1U);
  const desktop::ClipboardContents& contents = sim->Clipboards()[0];
  ASSERT_EQ(contents.size(), 2U);
  ASSERT_TRUE(contents.contains(desktop::kClipboardDib));
  ASSERT_TRUE(contents.contains(desktop::kClipboardPng));
  const std::string& dibBytes = contents.find(desktop::kClipboardDib)->second;
  const std::string& pngBytes = contents.find(desktop::kClipboardPng)->second;
  ASSERT_GT(dibBytes.size(), 40U);
  EXPECT_EQ(dibBytes[14], 24);  // bits per pixel
  const imaging::Image dib = imaging::DecodeDib(Bytes(dibBytes)).image;
  const imaging::Image png = imaging::Decode(Bytes(pngBytes));
  ASSERT_TRUE(dib.IsValid());
  ASSERT_TRUE(png.IsValid());
  EXPECT_EQ(dib.Width(), 40);
  EXPECT_EQ(dib.Height(), 20);
  EXPECT_EQ(dib.GetPixel(5, 5), kGreen);
  EXPECT_EQ(dib.GetPixel(30, 15), kRed);
  EXPECT_FALSE(png.AlphaIsValid());
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(png.GetPixel(x, y), dib.GetPixel(x, y)) << x << "," << y;
  }
  // A clipboard that cannot be opened keeps what it had.
  sim->RefuseClipboard(true);
  tb::CopyToClipboard(*popup);
  EXPECT_EQ(sim->Clipboards().size(), 1U);
}

// A write that fails halfway (the disk fills up) keeps the old picture
// whole and leaves no temporary file; the Save As says so, a plain
// SaveImage (the auto-save's) does not.
TEST_F(ImageExportTest, AFailedSaveKeepsTheOldFileAndOnlySaveAsWarns) {
  const std::string target = In("popup.jpg");
  dir.Write("popup.jpg", "the last good picture");
  Give(false);
  {
    const testsupport::FileSizeLimit full(64);
    EXPECT_FALSE(popup->SaveImage(target));
    EXPECT_TRUE(sim->MessageBoxes().empty());
    sim->ScriptSaveAnswer({target, 0});
    tb::SaveAs(*popup);
  }
  EXPECT_EQ(testsupport::ReadFile(target), "the last good picture");
  EXPECT_EQ(Files(), (std::vector<std::string>{"popup.jpg"}));
  const auto boxes = sim->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0].text, "Could not save the image to the file '" + target + "'!");
  EXPECT_EQ(boxes[0].title, "Tune Beacon");
  EXPECT_EQ(boxes[0].type & desktop::MB_ICONMASK, desktop::MB_ICONEXCLAMATION);
}

}  // namespace
