/*
 * Runs the picture decoders over a shared list of sample files and over broken input built by
 * hand. The parameterised tests take one sample at a time and decode it whole, cut short and with
 * random damage, and compare it with its fuzz seed on disk. The plain tests cover what spans
 * formats: refusing foreign or oversized files, the wording of refusals, loading by file name, and
 * choosing an icon entry. Several of them pick samples by index, so they depend on the order in
 * which the sample list is built. Some tests also need folders given by the build or the
 * environment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "Fixtures.h"
#include "Samples.h"
#include "platform/imaging/Codec.h"
#include "platform/imaging/IcoCodec.h"
#include "support/TempDir.h"

namespace imaging {
namespace {

using fixtures::AlphaOf;
using fixtures::Bytes;
using fixtures::PixelsOf;
using fixtures::Sample;

class SampleTest : public ::testing::TestWithParam<Sample> {};

// The size assertions come first so that the pixel lists compared later have equal length. A
// failed ASSERT returns from this helper only, not from the calling test. The tolerance applies to
// colours alone: alpha must match exactly even for a lossy sample.
void ExpectPicture(const Image& image, const Sample& sample) {
  ASSERT_TRUE(image.IsValid());
  ASSERT_EQ(image.Width(), sample.expected.Width());
  ASSERT_EQ(image.Height(), sample.expected.Height());
  if (sample.tolerance == 0) {
    EXPECT_EQ(PixelsOf(image), PixelsOf(sample.expected));
  } else {
    EXPECT_TRUE(fixtures::NearlyEqual(image, sample.expected, sample.tolerance));
  }
  EXPECT_EQ(image.AlphaIsValid(), sample.expected.AlphaIsValid());
  EXPECT_EQ(AlphaOf(image), AlphaOf(sample.expected));
}

TEST_P(SampleTest, DecodesByContent) { ExpectPicture(Decode(GetParam().bytes), GetParam()); }

TEST_P(SampleTest, DecodesAsItsOwnFormat) {
  ExpectPicture(Decode(GetParam().bytes, GetParam().format), GetParam());
}

TEST_P(SampleTest, RefusesTruncatedFile) {
  const Sample& sample = GetParam();
  for (std::size_t cut : sample.cuts) {
    // A cut equal to the full size would leave the file whole, and a larger one would make the
    // span run past the buffer.
    ASSERT_LT(cut, sample.bytes.size());
    const std::span<const std::uint8_t> part(sample.bytes.data(), cut);
    EXPECT_FALSE(Decode(part).IsValid()) << "cut to " << cut << " bytes";
  }
}

// Flipping bytes anywhere in the file must never crash or read out of bounds;
// under the sanitizers this walks every decoder over damaged input.
TEST_P(SampleTest, SurvivesDamagedBytes) {
  const Sample& sample = GetParam();
  // The fixed seed gives the same damage on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (int round = 0; round < 200; ++round) {
    Bytes damaged = sample.bytes;
    // Up to three bytes change: positions may coincide, and a new value may equal the old one. The
    // modulo needs a sample that is not empty.
    for (int i = 0; i < 3; ++i) {
      damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
    }
    const Image image = Decode(damaged);
    // Damage may hit only pixel data, so a successful decode is allowed; then the size must still
    // be within the limits.
    if (image.IsValid()) {
      EXPECT_TRUE(Image::SizeIsSane(image.Width(), image.Height()));
    }
  }
}

// Each sample is also a seed of its format's fuzz target, as
// fuzz/corpus/imaging_<format>/<sample>, so fuzzing starts from every variant
// the decoders know. With TB_UPDATE_FUZZ_SEEDS=<corpus folder> (as
// scripts/make-fuzz-seeds sets it) the seed is written there instead.
TEST_P(SampleTest, IsASeedOfItsFuzzTarget) {
  const Sample& sample = GetParam();
  std::string folder = "imaging_" + std::string(FormatName(sample.format));
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(folder.begin(), folder.end(), folder.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Update mode writes the seed and skips the comparison below, so a run with this variable set
  // proves nothing about the seeds already in the source tree.
  if (const char* update = std::getenv("TB_UPDATE_FUZZ_SEEDS")) {
    const std::filesystem::path seed = std::filesystem::path(update) / folder / sample.name;
    std::filesystem::create_directories(seed.parent_path());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the test is skipped.
    std::ofstream(seed, std::ios::binary)
        .write(reinterpret_cast<const char*>(sample.bytes.data()),
               static_cast<std::streamsize>(sample.bytes.size()));
    GTEST_SKIP() << "wrote " << seed;
  }
  // The source folder comes from the environment, and building a path from a null pointer would be
  // undefined, hence the assertion.
  const char* source = std::getenv("TB_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::filesystem::path seed = std::filesystem::path(source) / "fuzz/corpus" / folder / sample.name;
  // A seed that does not exist reads as an empty vector, so it fails the comparison below with the
  // same hint as an outdated one.
  std::ifstream in(seed, std::ios::binary);
  const Bytes committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(committed, sample.bytes) << seed << " differs from the sample; run scripts/make-fuzz-seeds";
}

// The sample's name becomes the test's suffix, so names must be unique and made of letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Formats, SampleTest, ::testing::ValuesIn(fixtures::AllSamples()),
                         [](const auto& param) { return param.param.name; });

TEST(DecodeTest, OtherFormatsRefuseEachSample) {
  // TGA, whose files begin with no signature, is not among the formats tried here.
  const ImageFormat formats[] = {ImageFormat::kBmp,  ImageFormat::kJpeg, ImageFormat::kIco,
                                 ImageFormat::kGif,  ImageFormat::kPng,  ImageFormat::kPcx,
                                 ImageFormat::kWbmp, ImageFormat::kWmf};
  for (const Sample& sample : fixtures::AllSamples()) {
    for (ImageFormat format : formats) {
      if (format == sample.format) continue;
      EXPECT_FALSE(Decode(sample.bytes, format).IsValid())
          << sample.name << " read as format " << static_cast<int>(format);
    }
  }
}

TEST(DecodeTest, EmptyAndTinyInputFailEverywhere) {
  // Several inputs stop just after a genuine file start: the BMP letters, the JPEG start marker,
  // the first four PCX header bytes. Recognising a format must not lead to reading the fields that
  // should follow.
  const Bytes inputs[] = {
      {}, {0}, {0, 0}, {'B', 'M'}, {0xFF, 0xD8, 0xFF}, {0x0A, 5, 1, 8}, {0, 0, 0, 0, 0, 0}};
  for (const Bytes& input : inputs) EXPECT_FALSE(Decode(input).IsValid()) << input.size() << " bytes";
}

// Headers that claim pictures far beyond the limits, each otherwise well formed.
struct Oversized {
  const char* name;
  Bytes bytes;
};

// A 14-byte file header and a 40-byte info header put the pixels at offset 54. At 24 bits, 30000 x
// 30000 needs 2.7 GB, yet 64 bytes follow. The picture is thus both too large and truncated, and
// the refusal test expects the size to be reported.
Bytes HugeBmp() {
  Bytes b{'B', 'M'};
  fixtures::Put32(b, 0);
  fixtures::Put32(b, 0);
  fixtures::Put32(b, 54);
  fixtures::Put32(b, 40);
  fixtures::Put32(b, 30000);
  fixtures::Put32(b, 30000);
  fixtures::Put16(b, 1);
  fixtures::Put16(b, 24);
  b.resize(54 + 64, 0);
  return b;
}

Bytes HugePng() {
  Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  fixtures::Put32Be(ihdr, 30000);
  fixtures::Put32Be(ihdr, 30000);
  for (unsigned v : {8u, 2u, 0u, 0u, 0u}) fixtures::Put8(ihdr, v);
  fixtures::PutPngChunk(b, "IHDR", ihdr);
  // This is a complete zlib stream that holds no data: a header, an empty final block and the
  // checksum 1. The chunk itself is therefore sound, and only the claimed size is out of bounds.
  fixtures::PutPngChunk(b, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  fixtures::PutPngChunk(b, "IEND", {});
  return b;
}

Bytes HugeJpeg() {
  // Start of image, then a baseline frame header of 30000 x 30000.
  Bytes b{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08};
  fixtures::Put16Be(b, 30000);
  fixtures::Put16Be(b, 30000);
  // Three components follow, each as identifier, 1x1 sampling and table 0, then the end-of-image
  // marker. The frame length 0x11 above is 8 + 3 * 3 = 17.
  for (unsigned v : {3u, 1u, 0x11u, 0u, 2u, 0x11u, 0u, 3u, 0x11u, 0u, 0xFFu, 0xD9u}) fixtures::Put8(b, v);
  return b;
}

Bytes HugeGif() {
  Bytes b{'G', 'I', 'F', '8', '9', 'a'};
  fixtures::Put16(b, 65000);
  fixtures::Put16(b, 65000);
  // Flag 0x80 announces a global palette of two entries, black and white here; 0x2C then opens the
  // image descriptor.
  for (unsigned v : {0x80u, 0u, 0u, 0u, 0u, 0u, 255u, 255u, 255u, 0x2Cu}) fixtures::Put8(b, v);
  for (unsigned v : {0u, 0u, 65000u, 65000u}) fixtures::Put16(b, v);
  // With 3-bit codes, the bytes 0x4C 0x01 read from the low bit up as 4, 1, 5: clear, one pixel of
  // index 1, end. The stream is valid but holds a single pixel for a frame of 65000 x 65000.
  for (unsigned v : {0u, 2u, 2u, 0x4Cu, 0x01u, 0u, 0x3Bu}) fixtures::Put8(b, v);
  return b;
}

Bytes HugePcx() {
  Bytes b{0x0A, 5, 1, 8};
  // The bounds are inclusive, so 0 to 40000 means 40001 pixels; the bytes per line below round
  // that up to the even 40002.
  for (unsigned v : {0u, 0u, 40000u, 40000u, 72u, 72u}) fixtures::Put16(b, v);
  b.resize(65, 0);
  fixtures::Put8(b, 3);
  fixtures::Put16(b, 40002);
  // The fill also covers the rest of the 128-byte header, from offset 68 on. In the data, 0xC1
  // marks a run of one, so each pair of bytes yields one value.
  b.resize(128 + 4096, 0xC1);
  return b;
}

// Sizes are stored seven bits per byte, with the high bit set on all but the last. 0x83 0xFF 0x7F
// gives 3 * 16384 + 127 * 128 + 127 = 65535, for the width and again for the height.
Bytes HugeWbmp() { return {0, 0, 0x83, 0xFF, 0x7F, 0x83, 0xFF, 0x7F, 0xFF, 0xFF}; }

Bytes HugeTga() {
  // Type 2 in the third byte is uncompressed true colour. These 12 bytes, the two sizes, the depth
  // and the descriptor make up the 18-byte header.
  Bytes b{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  fixtures::Put16(b, 65000);
  fixtures::Put16(b, 65000);
  fixtures::Put8(b, 24);
  fixtures::Put8(b, 0);
  b.resize(18 + 4096, 0);
  return b;
}

Bytes HugeIco() {
  Bytes dib;
  fixtures::Put32(dib, 40);
  fixtures::Put32(dib, 30000);
  // A bitmap inside an icon counts its colour rows and mask rows together, so 60000 stands for a
  // picture 30000 high.
  fixtures::Put32(dib, 60000);
  fixtures::Put16(dib, 1);
  fixtures::Put16(dib, 32);
  dib.resize(40 + 64, 0);
  Bytes b;
  for (unsigned v : {0u, 1u, 1u}) fixtures::Put16(b, v);
  // Zero for width and height means 256 in an icon directory, so the excessive size shows up only
  // in the bitmap header that the entry points to.
  for (unsigned v : {0u, 0u, 0u, 0u}) fixtures::Put8(b, v);
  fixtures::Put16(b, 1);
  fixtures::Put16(b, 32);
  fixtures::Put32(b, static_cast<std::uint32_t>(dib.size()));
  // The image starts after the 6-byte directory header and one 16-byte entry.
  fixtures::Put32(b, 22);
  b.insert(b.end(), dib.begin(), dib.end());
  return b;
}

TEST(DecodeTest, RefusesOversizedPictures) {
  const Oversized cases[] = {{"bmp", HugeBmp()}, {"png", HugePng()}, {"jpeg", HugeJpeg()},
                             {"gif", HugeGif()}, {"pcx", HugePcx()}, {"wbmp", HugeWbmp()},
                             {"tga", HugeTga()}, {"ico", HugeIco()}};
  for (const Oversized& c : cases) EXPECT_FALSE(Decode(c.bytes).IsValid()) << c.name;
}

TEST(DecodeTest, SniffsEachSampleAsItsOwnFormatOnly) {
  for (const Sample& sample : fixtures::AllSamples()) {
    EXPECT_TRUE(Sniff(sample.bytes, sample.format)) << sample.name;
    EXPECT_FALSE(Sniff(sample.bytes, ImageFormat::kUnknown)) << sample.name;
  }
  // Samples 0 and 5 are the BMP and the PNG, crossed here to show that a signature is not taken
  // for another's.
  EXPECT_FALSE(Sniff(fixtures::AllSamples()[0].bytes, ImageFormat::kPng));
  EXPECT_FALSE(Sniff(fixtures::AllSamples()[5].bytes, ImageFormat::kBmp));
}

// The size must not exceed the length of the input, or the end iterator would lie past the buffer.
// Callers that subtract from a length need a sample at least that long, since the subtraction is
// unsigned.
Bytes Cut(const Bytes& bytes, std::size_t size) {
  return {bytes.begin(), bytes.begin() + static_cast<long>(size)};
}

// Why a picture is refused, as a skin author is told.
struct RefusalCase {
  const char* name;
  Bytes bytes;
  ImageFormat format;
  const char* reason;
};

TEST(DecodeTest, SaysWhyAPictureIsRefused) {
  // The references below point into this vector, so it must outlive them. The indexes follow the
  // order of the sample list: inserting a sample anywhere but at the end shifts them.
  const std::vector<Sample> samples = fixtures::AllSamples();
  const Bytes& bmp = samples[0].bytes;
  const Bytes& jpeg = samples[2].bytes;
  const Bytes& gif = samples[4].bytes;
  const Bytes& png = samples[5].bytes;
  const Bytes& tga = samples[7].bytes;
  const Bytes& pcx = samples[9].bytes;
  const Bytes& wbmp = samples[11].bytes;
  const Bytes& wmf = samples[12].bytes;
  Bytes bmpJpeg = bmp;
  bmpJpeg[30] = 4;  // the compression field
  Bytes bmpRle8Top = samples[13].bytes;
  // Bytes 22 to 25 hold the height, low byte first, so FD FF FF FF is -3 in two's complement.
  for (std::size_t i = 22; i < 26; ++i)
    bmpRle8Top[i] = i == 22 ? 0xFD : 0xFF;  // height -3: run-length bitmaps are bottom-up only
  Bytes pngBadCrc = png;
  // The checksum starts after the signature, chunk length, chunk type and header data: 8 + 4 + 4 +
  // 13 = 29. Flipping all bits of a byte is certain to change it.
  pngBadCrc[29] ^= 0xFF;  // the header chunk's checksum
  // With kUnknown the decoder must first recognise the format from the content, and the reason
  // then names what it found. Rows that give a format test that reader directly, so a wrong
  // signature is reported as such.
  const RefusalCase cases[] = {
      {"empty", {}, ImageFormat::kUnknown, "unknown format"},
      {"text",
       {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
       ImageFormat::kUnknown,
       "unknown format"},
      {"bmp as png", bmp, ImageFormat::kPng, "not a PNG file"},
      {"bmp cut", Cut(bmp, bmp.size() - 1), ImageFormat::kUnknown, "BMP truncated"},
      {"bmp header cut", Cut(bmp, 20), ImageFormat::kUnknown, "BMP truncated"},
      {"bmp jpeg", bmpJpeg, ImageFormat::kUnknown, "BMP not supported (JPEG compression)"},
      {"bmp rle8 top-down", bmpRle8Top, ImageFormat::kUnknown, "BMP damaged"},
      {"jpeg cut", Cut(jpeg, jpeg.size() / 2), ImageFormat::kUnknown, "JPEG truncated"},
      {"gif cut", Cut(gif, gif.size() / 2), ImageFormat::kUnknown, "GIF truncated"},
      {"png cut", Cut(png, png.size() - 1), ImageFormat::kUnknown, "PNG truncated"},
      {"png checksum", pngBadCrc, ImageFormat::kUnknown, "PNG damaged"},
      {"tga cut", Cut(tga, tga.size() - 1), ImageFormat::kTga, "TGA truncated"},
      {"pcx cut", Cut(pcx, 100), ImageFormat::kUnknown, "PCX truncated"},
      {"wbmp cut", Cut(wbmp, wbmp.size() - 1), ImageFormat::kWbmp, "WBMP truncated"},
      {"wmf cut", Cut(wmf, wmf.size() - 6), ImageFormat::kUnknown, "WMF damaged"},
      {"huge bmp", HugeBmp(), ImageFormat::kUnknown, "BMP too large"},
      {"huge png", HugePng(), ImageFormat::kUnknown, "PNG too large"},
      {"huge jpeg", HugeJpeg(), ImageFormat::kUnknown, "JPEG too large"},
      {"huge gif", HugeGif(), ImageFormat::kUnknown, "GIF too large"},
      {"huge pcx", HugePcx(), ImageFormat::kUnknown, "PCX too large"},
      {"huge wbmp", HugeWbmp(), ImageFormat::kWbmp, "WBMP too large"},
      {"huge tga", HugeTga(), ImageFormat::kUnknown, "TGA too large"},
      {"huge ico", HugeIco(), ImageFormat::kUnknown, "ICO too large"},
  };
  for (const RefusalCase& c : cases) {
    const Decoded result = DecodeWithReason(c.bytes, c.format);
    EXPECT_FALSE(result.image.IsValid()) << c.name;
    EXPECT_EQ(result.Reason(), c.reason) << c.name;
  }
}

TEST(DecodeTest, SuccessHasNoReasonAndNamesItsFormat) {
  for (const Sample& sample : fixtures::AllSamples()) {
    // No format is passed in, so the one reported must come from the content.
    const Decoded result = DecodeWithReason(sample.bytes);
    EXPECT_TRUE(result.Ok()) << sample.name;
    EXPECT_EQ(result.Reason(), "") << sample.name;
    EXPECT_EQ(result.format, sample.format) << sample.name;
  }
}

TEST(DecodeTest, LoadSaysWhyAFileCannotBeRead) {
  testsupport::TempDir dir;
  EXPECT_EQ(LoadWithReason((dir.Path() / "missing.png").string()).Reason(),
            "cannot read: No such file or directory");
  // An empty file counts as a failed read, not as an unknown format.
  EXPECT_EQ(LoadWithReason(dir.Write("empty.bmp", "").string()).Reason(), "cannot read: empty file");
  // The same two bytes give two reasons: a .png name sends them straight to the PNG reader,
  // whereas under .bmp the content is recognised as a BMP that ends too early.
  EXPECT_EQ(LoadPictureWithReason(dir.Write("art.png", "BM").string()).Reason(), "not a PNG file");
  EXPECT_EQ(LoadPictureWithReason(dir.Write("art.bmp", "BM").string()).Reason(), "BMP truncated");
}

// Inputs that fuzzing found, each kept under tests/data/imaging/fuzz with the
// reason it is refused for (empty for a picture that decodes). Every file of
// the folder must be listed, so that a new finding gets its expectation.
struct Regression {
  const char* file;
  const char* reason;
};

constexpr Regression kRegressions[] = {
    {"bmp-size-check-overflow.bmp", "BMP too large"},
    {"png-ancillary-chunk-2gb.png", "PNG truncated"},
};

TEST(DecodeTest, FuzzFindingsStayFixed) {
  const std::filesystem::path folder = std::filesystem::path(TB_IMAGING_DATA) / "fuzz";
  std::size_t seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const auto* row = std::find_if(std::begin(kRegressions), std::end(kRegressions),
                                   [&](const Regression& r) { return name == r.file; });
    // This must be an ASSERT, because the next line dereferences the row.
    ASSERT_NE(row, std::end(kRegressions)) << name << " has no row in kRegressions";
    EXPECT_EQ(LoadWithReason(entry.path().string()).Reason(), row->reason) << name;
    ++seen;
  }
  // File names in a folder are unique, so equal counts mean that no row has lost its file.
  EXPECT_EQ(seen, std::size(kRegressions));
}

// Pictures that another program wrote (scripts/make-imaging-fixtures), each
// beside that program's own decode of it as PNG.
TEST(DecodeTest, RealPicturesDecodeToTheirReference) {
  const std::filesystem::path folder = std::filesystem::path(TB_IMAGING_DATA) / "real";
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The PNG files beside the bitmaps are the references and are reached through their partner
    // below.
    if (entry.path().extension() != ".bmp") continue;
    const std::string name = entry.path().filename().string();
    const Decoded ours = LoadWithReason(entry.path().string());
    ASSERT_TRUE(ours.Ok()) << name << ": " << ours.Reason();
    std::filesystem::path reference = entry.path();
    const Image theirs = Load(reference.replace_extension(".png").string(), ImageFormat::kPng);
    ASSERT_TRUE(theirs.IsValid()) << name;
    EXPECT_EQ(PixelsOf(ours.image), PixelsOf(theirs)) << name;
    // When our decoder reports no alpha, the reference must be opaque throughout, so that
    // transparency lost on our side is noticed.
    if (ours.image.AlphaIsValid()) {
      EXPECT_EQ(AlphaOf(ours.image), AlphaOf(theirs)) << name;
    } else {
      EXPECT_EQ(AlphaOf(theirs), std::vector<int>(AlphaOf(theirs).size(), 255)) << name;
    }
    ++compared;
  }
  // Without a minimum, a folder with no bitmaps would pass without comparing anything.
  EXPECT_GE(compared, 4);
}

TEST(DecodeTest, IconEntryClosestToRequestedSize) {
  const Sample ico = fixtures::AllSamples()[3];
  ASSERT_EQ(ico.format, ImageFormat::kIco);
  struct Case {
    int width, height, expectedWidth;
  };
  // The icon holds entries of 4 x 2 and 8 x 8. A request for 5 x 1 is off by 1 and 1 from the
  // first but by 3 and 7 from the second. Asking for 0 x 0 gives the large entry, although the
  // small one is nearer to zero.
  for (Case c : {Case{4, 4, 4}, Case{5, 1, 4}, Case{7, 7, 8}, Case{64, 64, 8}, Case{0, 0, 8}}) {
    const Image image = DecodeIco(ico.bytes, c.width, c.height).image;
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.Width(), c.expectedWidth) << "asked for " << c.width << " x " << c.height;
  }
  const Image dib = DecodeIco(ico.bytes, 4, 2).image;
  EXPECT_EQ(PixelsOf(dib),
            (std::vector<gfx::Colour>{gfx::MakeColour(255, 0, 0), gfx::MakeColour(0, 255, 0),
                                      gfx::MakeColour(0, 0, 255), gfx::MakeColour(255, 255, 255), 0,
                                      gfx::MakeColour(128, 128, 128), gfx::MakeColour(255, 0, 0),
                                      gfx::MakeColour(0, 255, 0)}));
  // The second pixel is fully transparent yet keeps its green above: decoding must not clear the
  // colour under zero alpha.
  EXPECT_EQ(AlphaOf(dib), (std::vector<int>{255, 0, 255, 255, 255, 255, 255, 255}));
}

TEST(DecodeTest, LoadIconScalesTheClosestEntryToTheAskedSize) {
  testsupport::TempDir dir;
  const Sample ico = fixtures::AllSamples()[3];
  const std::string path = dir.Write("star.ico", std::string(ico.bytes.begin(), ico.bytes.end())).string();
  const Image small = LoadIcon(path, 6, 3);  // the 4 x 2 entry, stretched
  ASSERT_TRUE(small.IsValid());
  EXPECT_EQ(small.Width(), 6);
  EXPECT_EQ(small.Height(), 3);
  // At a scale of 1.5, pixel (5, 2) lies within source pixel (3, 1), the green one at the end of
  // the second row, and (2, 0) lies within the transparent (1, 0).
  EXPECT_EQ(small.GetPixel(5, 2), gfx::MakeColour(0, 255, 0));
  EXPECT_EQ(small.GetAlpha(2, 0), 0);
  const Image large = LoadIcon(path, 0, 0);
  EXPECT_EQ(large.Width(), 8);
  EXPECT_EQ(large.Height(), 8);
  const Sample png = fixtures::AllSamples()[5];
  // The .ico name does not help: PNG content is refused here.
  EXPECT_FALSE(
      LoadIcon(dir.Write("not.ico", std::string(png.bytes.begin(), png.bytes.end())).string(), 16, 16)
          .IsValid());
}

TEST(DecodeTest, LoadPictureReadsPngNamesAsPngAndOthersByContent) {
  testsupport::TempDir dir;
  const Sample png = fixtures::AllSamples()[5];
  const Sample bmp = fixtures::AllSamples()[0];
  const std::string pngBytes(png.bytes.begin(), png.bytes.end());
  const std::string bmpBytes(bmp.bytes.begin(), bmp.bytes.end());
  EXPECT_TRUE(LoadPicture(dir.Write("art.PNG", pngBytes).string()).IsValid());
  EXPECT_TRUE(LoadPicture(dir.Write("art.jpg", pngBytes).string()).IsValid());
  // A BMP under a PNG name goes to the PNG reader only, which refuses it.
  EXPECT_FALSE(LoadPicture(dir.Write("wrong.png", bmpBytes).string()).IsValid());
  EXPECT_TRUE(LoadPicture(dir.Write("wrong.bmp", bmpBytes).string()).IsValid());
  EXPECT_FALSE(LoadPicture((dir.Path() / "missing.png").string()).IsValid());
  // A folder exists but is no picture file, so loading it must fail quietly like a missing one.
  EXPECT_FALSE(LoadPicture(dir.Path().string()).IsValid());
}

}  // namespace
}  // namespace imaging
