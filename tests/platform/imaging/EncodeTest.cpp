/*
 * Checks the picture writers by reading their output back, first with our own decoders and then
 * with ImageMagick as an independent reader and writer. Lossless formats must return the exact
 * pixels, while JPEG is held to a tolerance. Other tests fix the byte layout of the clipboard
 * bitmap, the marking of a transparent colour, and what a failed save leaves on disk. The
 * ImageMagick tests run its convert program as a child process, exchange files through a temporary
 * folder, and are skipped when it cannot be run.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "Fixtures.h"
#include "platform/imaging/Codec.h"
#include "platform/imaging/DibCodec.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PngCodec.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

// POSIX leaves this declaration to the program. It is handed to the child so that it runs with our
// environment.
extern char** environ;

namespace imaging {
namespace {

using fixtures::AlphaOf;
using fixtures::Bytes;
using fixtures::MakeImage;
using fixtures::PixelsOf;
using gfx::MakeColour;

constexpr gfx::Colour kKey = MakeColour(255, 0, 255);

// A smooth 40 x 24 picture, the kind of content JPEG keeps well.
Image Gradient() {
  Image image;
  image.Create(40, 24);
  for (int y = 0; y < image.Height(); ++y) {
    // The largest values are 39 * 6 = 234 and 23 * 10 = 230, so no channel passes 255 and the
    // slopes stay free of jumps.
    for (int x = 0; x < image.Width(); ++x) image.SetPixel(x, y, MakeColour(x * 6, y * 10, 128));
  }
  return image;
}

// The search covers the raw bytes of the whole file, so it finds a chunk name without parsing
// chunks. The text ends at its first zero byte.
bool Contains(const Bytes& data, const char* text) {
  const std::size_t n = std::strlen(text);
  return std::search(data.begin(), data.end(), text, text + n) != data.end();
}

TEST(EncodeTest, PngRoundTripIsExact) {
  const Image plain = fixtures::Reference();
  const Image back = DecodePng(EncodePng(plain)).image;
  EXPECT_EQ(PixelsOf(back), PixelsOf(plain));
  EXPECT_FALSE(back.AlphaIsValid());

  // The first pixel has alpha 0 but a real colour, which the round trip must keep. Opaque, partial
  // and full transparency are all present.
  const Image withAlpha = MakeImage({{kKey, 0, MakeColour(1, 2, 3)}}, {{0, 99, 255}});
  const Image backAlpha = DecodePng(EncodePng(withAlpha)).image;
  EXPECT_EQ(PixelsOf(backAlpha), PixelsOf(withAlpha));
  EXPECT_EQ(AlphaOf(backAlpha), AlphaOf(withAlpha));
}

// Both compression levels, and device pixels encoded from their 32-bit rows
// (their alpha not written), give back the same pixels.
TEST(EncodeTest, PngLevelsAndBitmapsRoundTripExactly) {
  const Image plain = fixtures::Reference();
  const Bytes fast = EncodePng(plain, PngCompression::kFast);
  // Different bytes for the same picture show that the level really reaches the compressor.
  EXPECT_NE(fast, EncodePng(plain, PngCompression::kSmall));
  EXPECT_EQ(PixelsOf(DecodePng(fast).image), PixelsOf(plain));

  const gfx::Bitmap bitmap = plain.MakeBitmap();
  gfx::Bitmap translucent = bitmap;
  // Clearing the top bit leaves an alpha of at most 127 and the colours untouched. If the encoder
  // wrote that alpha, the decoded picture would report it below.
  for (std::uint32_t& pixel : translucent.Pixels()) pixel &= 0x7FFFFFFFu;
  // The returned function holds a reference to the bitmap, so the bitmap must live until encoding
  // is done; a temporary would leave it dangling.
  const auto rowsOf = [](const gfx::Bitmap& pixels) {
    return [&pixels](int y) { return pixels.Row(y); };
  };
  for (const PngCompression compression : {PngCompression::kSmall, PngCompression::kFast}) {
    const Image back =
        DecodePng(EncodePng(translucent.Width(), translucent.Height(), rowsOf(translucent), compression)).image;
    EXPECT_EQ(PixelsOf(back), PixelsOf(plain));
    EXPECT_FALSE(back.AlphaIsValid());
  }
  // Rows supplied by callback and a whole image must give the same file byte for byte, not just
  // the same pixels.
  EXPECT_EQ(EncodePng(bitmap.Width(), bitmap.Height(), rowsOf(bitmap), PngCompression::kSmall),
            EncodePng(plain, PngCompression::kSmall));
  EXPECT_TRUE(EncodePng(0, 5, rowsOf(bitmap), PngCompression::kFast).empty());
}

// The shaped popup is saved with its cut-out colour marked transparent.
TEST(EncodeTest, PngMarksTransparentColour) {
  // The colour 255, 0, 254 differs from the key by one step in blue. It must stay opaque, which
  // shows that the match is exact.
  Image image = MakeImage({{kKey, MakeColour(1, 2, 3)}, {MakeColour(255, 0, 254), kKey}});
  image.SetTransIndex(0);
  image.SetTransColour(kKey);
  const Bytes png = EncodePng(image);
  EXPECT_TRUE(Contains(png, "tRNS"));
  const Image back = DecodePng(png).image;
  EXPECT_EQ(PixelsOf(back), PixelsOf(image));
  EXPECT_EQ(AlphaOf(back), (std::vector<int>{0, 255, 255, 0}));

  // Index -1 switches the marking off even though the transparent colour is still set.
  image.SetTransIndex(-1);
  EXPECT_FALSE(Contains(EncodePng(image), "tRNS"));
}

TEST(EncodeTest, JpegRoundTripIsCloseAndFollowsQuality) {
  Image image = Gradient();
  image.SetJpegQuality(100);
  const Bytes best = EncodeJpeg(image);
  // The allowed difference per picture grows from 4 at quality 100 to 24 at quality 60, and the
  // file must shrink in return.
  EXPECT_TRUE(fixtures::NearlyEqual(DecodeJpeg(best).image, image, 4));
  image.SetJpegQuality(60);
  const Bytes smaller = EncodeJpeg(image);
  EXPECT_TRUE(fixtures::NearlyEqual(DecodeJpeg(smaller).image, image, 24));
  EXPECT_LT(smaller.size(), best.size());
}

TEST(EncodeTest, BmpRoundTripKeepsAlphaWhenPresent) {
  const Image plain = fixtures::Reference();
  const Image back = Decode(EncodeBmp(plain), ImageFormat::kBmp);
  EXPECT_EQ(PixelsOf(back), PixelsOf(plain));
  EXPECT_FALSE(back.AlphaIsValid());

  const Image withAlpha = MakeImage({{kKey, MakeColour(9, 8, 7)}}, {{10, 250}});
  const Image backAlpha = Decode(EncodeBmp(withAlpha), ImageFormat::kBmp);
  EXPECT_EQ(PixelsOf(backAlpha), PixelsOf(withAlpha));
  EXPECT_EQ(AlphaOf(backAlpha), AlphaOf(withAlpha));
}

// The clipboard's device-independent bitmap: header, then bottom-up rows of
// blue, green, red padded to four bytes.
TEST(EncodeTest, DibLayout) {
  const Image image = MakeImage({{MakeColour(1, 2, 3)}, {MakeColour(4, 5, 6)}});
  const Bytes dib = EncodeDib(image);
  // One pixel takes three bytes and is padded to four, so two rows add 8 bytes to the 40-byte
  // header.
  ASSERT_EQ(dib.size(), 40u + 2 * 4);
  EXPECT_EQ(dib[0], 40);
  EXPECT_EQ(dib[4], 1);    // width
  EXPECT_EQ(dib[8], 2);    // height, positive: bottom-up
  EXPECT_EQ(dib[14], 24);  // bits per pixel
  // The lower row, 4, 5, 6, comes first and is stored as 6, 5, 4 with one zero of padding.
  EXPECT_EQ(Bytes(dib.begin() + 40, dib.end()), (Bytes{6, 5, 4, 0, 3, 2, 1, 0}));
  EXPECT_TRUE(EncodeDib(Image{}).empty());
}

TEST(EncodeTest, SaveWritesFilesThatLoadBack) {
  testsupport::TempDir dir;
  const Image image = fixtures::Reference();
  const std::string png = (dir.Path() / "out.png").string();
  ASSERT_TRUE(Save(image, png, ImageFormat::kPng));
  EXPECT_EQ(PixelsOf(Load(png)), PixelsOf(image));
  // The format follows the request, not the name.
  const std::string jpegNamedPng = (dir.Path() / "photo.png").string();
  ASSERT_TRUE(Save(image, jpegNamedPng, ImageFormat::kJpeg));
  // LoadPicture trusts the .png name and so refuses the JPEG content, while Load goes by the
  // content and reads it.
  EXPECT_FALSE(LoadPicture(jpegNamedPng).IsValid());
  EXPECT_TRUE(Load(jpegNamedPng).IsValid());

  // Three ways to fail: a format that cannot be saved, an empty image, and a folder that does not
  // exist and is not created.
  EXPECT_FALSE(Save(image, (dir.Path() / "x.gif").string(), ImageFormat::kGif));
  EXPECT_FALSE(Save(Image{}, (dir.Path() / "x.png").string(), ImageFormat::kPng));
  EXPECT_FALSE(Save(image, (dir.Path() / "no" / "such" / "x.png").string(), ImageFormat::kPng));
}

// A save that fails half way (the disk fills up) keeps the picture that was
// there, whole, and leaves nothing else in the folder; the error says why.
TEST(EncodeTest, AFailedSaveLeavesTheEarlierPictureWhole) {
  testsupport::TempDir dir;
  const std::string path = (dir.Path() / "popup.png").string();
  ASSERT_TRUE(Save(fixtures::Reference(), path, ImageFormat::kPng));
  const std::string before = testsupport::ReadFile(path);
  Image large;
  ASSERT_TRUE(large.Create(200, 200));
  for (int y = 0; y < 200; ++y) {
    // The picture is much larger than the reference and its colours vary in all channels, so that
    // its PNG outgrows the limit set below.
    for (int x = 0; x < 200; ++x) large.SetPixel(x, y, MakeColour(x * 7 + y, y * 13, x ^ y));
  }
  std::error_code error;
  {
    // The earlier file's size plus 100 bytes lets the write begin and then stops it part way. The
    // limit object lives for this block only, so the checks that follow run outside it.
    const testsupport::FileSizeLimit limit(before.size() + 100);
    error = Write(large, path, ImageFormat::kPng);
  }
  EXPECT_EQ(error, std::errc::file_too_large);
  EXPECT_EQ(testsupport::ReadFile(path), before);
  // One entry in the folder means that no partly written file stayed behind under another name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
  EXPECT_EQ(Write(Image{}, path, ImageFormat::kPng), std::errc::invalid_argument);
}

// Runs a program with an argument vector; -1 when it cannot be started.
int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which outlive the call. The cast is needed because
  // the spawn interface takes pointers to non-const characters.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // The child finds the end of its arguments by this null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Output and error streams go to the null device to keep the child's messages out of the test
  // log.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // The program is looked up on the PATH. Failure comes back as the return value, not through
  // errno.
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  // A child ended by a signal has no exit code, so it also counts as -1 and cannot be mistaken for
  // success.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool HaveImageMagick() { return RunProgram({"convert", "-version"}) == 0; }

// Our PNG and JPEG files are read by another program, pixel for pixel (PNG)
// or within JPEG tolerance; our BMP is read too.
TEST(EncodeTest, ImageMagickReadsOurFiles) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  testsupport::TempDir dir;
  Image image = Gradient();
  image.AlphaCreate();
  // A single pixel with alpha 17 is enough to show that PNG carries alpha at the right position.
  image.SetAlpha(3, 4, 17);
  image.SetJpegQuality(95);
  struct Case {
    ImageFormat format;
    const char* name;
    int tolerance;
  };
  for (Case c : {Case{ImageFormat::kPng, "ours.png", 0}, Case{ImageFormat::kJpeg, "ours.jpg", 6},
                 Case{ImageFormat::kBmp, "ours.bmp", 0}}) {
    const std::string path = (dir.Path() / c.name).string();
    ASSERT_TRUE(Save(image, path, c.format));
    const std::string raw = (dir.Path() / (std::string(c.name) + ".rgba")).string();
    // The rgba: prefix asks for bare samples without a header, four bytes per pixel at depth 8.
    ASSERT_EQ(RunProgram({"convert", path, "-depth", "8", "rgba:" + raw}), 0) << c.name;
    const std::string bytes = testsupport::ReadFile(raw);
    // For 40 x 24 pixels this is 3840 bytes. The loop below indexes the buffer without further
    // checks, so the size must be right first.
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(image.Width() * image.Height() * 4)) << c.name;
    Image theirs;
    theirs.Create(image.Width(), image.Height());
    for (int i = 0; i < image.Width() * image.Height(); ++i) {
      const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data()) + i * 4;
      // The index runs row by row: with a width of 40, i = 43 is column 3 of row 1.
      theirs.SetPixel(i % image.Width(), i / image.Width(), MakeColour(p[0], p[1], p[2]));
      // Alpha is restored and compared for PNG alone; the other two formats are judged by colour.
      if (c.format == ImageFormat::kPng) theirs.SetAlpha(i % image.Width(), i / image.Width(), p[3]);
    }
    EXPECT_TRUE(fixtures::NearlyEqual(theirs, image, c.tolerance)) << c.name;
    if (c.format == ImageFormat::kPng) {
      EXPECT_EQ(AlphaOf(theirs), AlphaOf(image));
    }
  }
}

// Files written by another program, from a picture we hand it as a plain
// PPM, decode to the same picture.
TEST(EncodeTest, DecodesImageMagickFiles) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  testsupport::TempDir dir;
  const Image image = Gradient();
  std::string ppm = "P6\n" + std::to_string(image.Width()) + " " + std::to_string(image.Height()) + "\n255\n";
  // PPM knows no row padding, so this relies on rows of red, green, blue bytes and a stride of
  // exactly three times the width, 120 here.
  for (int y = 0; y < image.Height(); ++y)
    ppm.append(reinterpret_cast<const char*>(image.Row(y)), image.Stride());
  const std::string source = dir.Write("source.ppm", ppm).string();
  struct Case {
    const char* target;
    std::vector<std::string> options;
    int tolerance;
  };
  // Options are passed between source and target. The JPEG rows ask for 1x1 sampling, which keeps
  // colour at full resolution and the difference within 6; the 16-bit PNG must come back to the
  // exact 8-bit values.
  const Case cases[] = {
      {"out.bmp", {}, 0},
      {"out.png", {}, 0},
      {"out16.png", {"-depth", "16"}, 0},
      {"interlaced.png", {"-interlace", "PNG"}, 0},
      // ImageMagick writes a TGA's rows in the order it holds them, which is
      // top row first, and marks the origin only when told the orientation.
      {"out.tga", {"-orient", "TopLeft"}, 0},
      {"rle.tga", {"-orient", "TopLeft", "-compress", "RLE"}, 0},
      {"out.pcx", {}, 0},
      {"out.ico", {}, 0},
      {"out.jpg", {"-quality", "95", "-sampling-factor", "1x1"}, 6},
      {"progressive.jpg", {"-quality", "95", "-sampling-factor", "1x1", "-interlace", "JPEG"}, 6},
  };
  for (const Case& c : cases) {
    const std::string target = (dir.Path() / c.target).string();
    std::vector<std::string> args{"convert", source};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(target);
    ASSERT_EQ(RunProgram(args), 0) << c.target;
    const Image ours = Load(target);
    ASSERT_TRUE(ours.IsValid()) << c.target;
    EXPECT_TRUE(fixtures::NearlyEqual(ours, image, c.tolerance)) << c.target;
  }
  // Palette formats: a black-and-white picture survives GIF, WBMP and PCX.
  Image twoColour;
  twoColour.Create(9, 12);
  for (int y = 0; y < 12; ++y) {
    // The start column is 0, 2, 1 for rows 0, 1, 2 and then repeats, which draws white diagonals
    // where x + y is a multiple of 3. With 9 columns, a row at one bit per pixel needs a second,
    // mostly unused byte, so an error in row length would shift the pattern.
    for (int x = (3 - y % 3) % 3; x < 9; x += 3) twoColour.SetPixel(x, y, MakeColour(255, 255, 255));
  }
  // This is a P6 colour file like the one above, whatever the variable is called, with rows
  // appended under the same packing rule.
  std::string pbm = "P6\n9 12\n255\n";
  for (int y = 0; y < 12; ++y)
    pbm.append(reinterpret_cast<const char*>(twoColour.Row(y)), twoColour.Stride());
  const std::string twoSource = dir.Write("two.ppm", pbm).string();
  const Case paletteCases[] = {
      {"two.gif", {}, 0},
      {"interlaced.gif", {"-interlace", "GIF"}, 0},
      {"two.wbmp", {}, 0},
      {"two8.pcx", {"-type", "Palette"}, 0},
      {"mono.pcx", {"-monochrome"}, 0},
  };
  for (const Case& c : paletteCases) {
    const std::string path = (dir.Path() / c.target).string();
    std::vector<std::string> args{"convert", twoSource};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(path);
    ASSERT_EQ(RunProgram(args), 0) << c.target;
    const Image ours = Load(path);
    ASSERT_TRUE(ours.IsValid()) << c.target;
    // Black and white fit any palette without loss, so the pixels must match exactly.
    EXPECT_EQ(PixelsOf(ours), PixelsOf(twoColour)) << c.target;
  }
}

}  // namespace
}  // namespace imaging
