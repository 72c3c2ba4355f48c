#include "Samples.h"

#include <gif_lib.h>
#include <zlib.h>

#include "platform/imaging/DibCodec.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PngCodec.h"

namespace imaging::fixtures {
namespace {

using gfx::MakeColour;

constexpr gfx::Colour kRed = MakeColour(255, 0, 0);
constexpr gfx::Colour kGreen = MakeColour(0, 255, 0);
constexpr gfx::Colour kBlue = MakeColour(0, 0, 255);
constexpr gfx::Colour kWhite = MakeColour(255, 255, 255);
constexpr gfx::Colour kBlack = MakeColour(0, 0, 0);
constexpr gfx::Colour kGrey = MakeColour(128, 128, 128);

// Everything but the last byte, half the file, and just the first bytes.
std::vector<std::size_t> UsualCuts(const Bytes& b) { return {b.size() - 1, b.size() / 2, 12}; }

Sample Bmp24() {
  Image expected = Reference();
  Bytes bytes = EncodeBmp(expected);
  return {"bmp_24bit_bottom_up", ImageFormat::kBmp, bytes, expected, 0, UsualCuts(bytes)};
}

// An 8-bit palette BMP stored top row first (negative height).
Sample Bmp8TopDown() {
  Bytes b{'B', 'M'};
  const std::uint32_t offset = 14 + 40 + 3 * 4;
  Put32(b, offset + 2 * 4);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, 3);
  Put32(b, static_cast<std::uint32_t>(-2));
  Put16(b, 1);
  Put16(b, 8);
  Put32(b, 0);
  Put32(b, 8);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 3);
  Put32(b, 0);
  for (gfx::Colour c : {kRed, kGreen, kBlue}) {
    Put8(b, gfx::ColourBlue(c));
    Put8(b, gfx::ColourGreen(c));
    Put8(b, gfx::ColourRed(c));
    Put8(b, 0);
  }
  for (unsigned i : {0u, 1u, 2u, 0u, 2u, 1u, 0u, 0u}) Put8(b, i);  // rows padded to 4 bytes
  return {
      "bmp_8bit_top_down", ImageFormat::kBmp, b, MakeImage({{kRed, kGreen, kBlue}, {kBlue, kGreen, kRed}}), 0,
      UsualCuts(b)};
}

Sample Jpeg() {
  // Colour changes only at a 16-pixel boundary, so chroma subsampling does
  // not blur them.
  std::vector<std::vector<gfx::Colour>> rows(16, std::vector<gfx::Colour>(32));
  for (auto& row : rows) {
    for (std::size_t x = 0; x < 32; ++x) row[x] = x < 16 ? MakeColour(200, 40, 40) : MakeColour(40, 40, 200);
  }
  Image expected = MakeImage(rows);
  expected.SetJpegQuality(95);
  Bytes bytes = EncodeJpeg(expected);
  return {"jpeg", ImageFormat::kJpeg, bytes, expected, 6, {bytes.size() - 2, bytes.size() / 2, 12}};
}

// An icon with a 4 x 2 bitmap entry (AND mask cuts out one pixel) and an
// 8 x 8 PNG entry; detection reads the largest, the PNG.
Bytes IconFile(Image* dibPicture, Image* pngPicture) {
  *dibPicture = MakeImage({{kRed, kGreen, kBlue, kWhite}, {kBlack, kGrey, kRed, kGreen}},
                          {{255, 0, 255, 255}, {255, 255, 255, 255}});
  std::vector<std::vector<gfx::Colour>> rows(8, std::vector<gfx::Colour>(8, kBlue));
  std::vector<std::vector<std::uint8_t>> alpha(8, std::vector<std::uint8_t>(8, 128));
  rows[1][2] = kRed;
  *pngPicture = MakeImage(rows, alpha);
  const Bytes png = EncodePng(*pngPicture);

  Bytes dib;
  Put32(dib, 40);
  Put32(dib, 4);
  Put32(dib, 4);  // twice the height: colour bitmap and mask
  Put16(dib, 1);
  Put16(dib, 24);
  for (int i = 0; i < 6; ++i) Put32(dib, 0);
  for (int y = 1; y >= 0; --y) {
    for (int x = 0; x < 4; ++x) {
      const gfx::Colour c = dibPicture->GetPixel(x, y);
      Put8(dib, gfx::ColourBlue(c));
      Put8(dib, gfx::ColourGreen(c));
      Put8(dib, gfx::ColourRed(c));
    }
  }
  for (unsigned row : {0x00u, 0x40u}) Put32(dib, row);  // bottom row first; bit set = transparent
  Bytes b;
  Put16(b, 0);
  Put16(b, 1);
  Put16(b, 2);
  const std::uint32_t first = 6 + 2 * 16;
  auto entry = [&](unsigned w, unsigned h, unsigned bpp, std::size_t size, std::uint32_t offset) {
    Put8(b, w);
    Put8(b, h);
    Put8(b, 0);
    Put8(b, 0);
    Put16(b, 1);
    Put16(b, bpp);
    Put32(b, static_cast<std::uint32_t>(size));
    Put32(b, offset);
  };
  entry(4, 2, 24, dib.size(), first);
  entry(8, 8, 32, png.size(), first + static_cast<std::uint32_t>(dib.size()));
  b.insert(b.end(), dib.begin(), dib.end());
  b.insert(b.end(), png.begin(), png.end());
  return b;
}

Sample Ico() {
  Image dib, png;
  Bytes bytes = IconFile(&dib, &png);
  return {"ico_largest_entry", ImageFormat::kIco, bytes, png, 0, {60, 40, 12}};
}

int WriteToBytes(GifFileType* gif, const GifByteType* data, int count) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}

// A 4 x 3 GIF whose palette index 2 is transparent, written by giflib.
Sample Gif() {
  Bytes bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, WriteToBytes, &error);
  GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 0}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  EGifPutScreenDesc(gif, 4, 3, 2, 0, map);
  GraphicsControlBlock gcb{};
  gcb.TransparentColor = 2;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&gcb, extension);
  EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
  EGifPutImageDesc(gif, 0, 0, 4, 3, false, nullptr);
  GifPixelType rows[3][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 1, 2, 2}};
  for (auto& row : rows) EGifPutLine(gif, row, 4);
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  Image expected = MakeImage(
      {{kRed, kGreen, kBlack, kWhite}, {kWhite, kBlack, kGreen, kRed}, {kGreen, kGreen, kBlack, kBlack}},
      {{255, 255, 0, 255}, {255, 0, 255, 255}, {255, 255, 0, 0}});
  return {"gif_transparent_index", ImageFormat::kGif, bytes, expected, 0, {bytes.size() / 2, 20, 12}};
}

Sample PngRgba() {
  Image expected = MakeImage({{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}}, {{255, 0, 10}, {128, 255, 1}});
  Bytes bytes = EncodePng(expected);
  return {"png_rgba", ImageFormat::kPng, bytes, expected, 0, UsualCuts(bytes)};
}

// A 3 x 2 palette PNG with a tRNS chunk making index 1 transparent.
Sample PngPalette() {
  Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  Put32Be(ihdr, 3);
  Put32Be(ihdr, 2);
  for (unsigned v : {8u, 3u, 0u, 0u, 0u}) Put8(ihdr, v);
  PutPngChunk(b, "IHDR", ihdr);
  PutPngChunk(b, "PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255});
  PutPngChunk(b, "tRNS", {255, 0});
  const Bytes raw{0, 0, 1, 2, 0, 2, 2, 1};  // filter byte, then indices, per row
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(size);
  compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(size);
  PutPngChunk(b, "IDAT", packed);
  PutPngChunk(b, "IEND", {});
  Image expected = MakeImage({{kRed, kGreen, kBlue}, {kBlue, kBlue, kGreen}}, {{255, 0, 255}, {255, 255, 0}});
  return {"png_palette_trns", ImageFormat::kPng, b, expected, 0, UsualCuts(b)};
}

// The file header and a bitmap header of headerSize bytes for pixelBytes of
// pixel data. Masks go into headers of 52 bytes or more, or after a 40-byte
// one; the palette follows.
Bytes BmpHeaders(std::uint32_t headerSize, int width, int height, unsigned bpp, unsigned compression,
                 const std::vector<std::uint32_t>& masks, const std::vector<gfx::Colour>& palette,
                 std::size_t pixelBytes) {
  const std::size_t after = headerSize == 40 ? masks.size() * 4 : 0;
  const auto offset = static_cast<std::uint32_t>(14 + headerSize + after + palette.size() * 4);
  Bytes b{'B', 'M'};
  Put32(b, offset + static_cast<std::uint32_t>(pixelBytes));
  Put32(b, 0);
  Put32(b, offset);
  const std::size_t start = b.size();
  Put32(b, headerSize);
  Put32(b, static_cast<std::uint32_t>(width));
  Put32(b, static_cast<std::uint32_t>(height));
  Put16(b, 1);
  Put16(b, bpp);
  Put32(b, compression);
  Put32(b, static_cast<std::uint32_t>(pixelBytes));
  Put32(b, 3780);
  Put32(b, 3780);
  Put32(b, static_cast<std::uint32_t>(palette.size()));
  Put32(b, 0);
  for (std::uint32_t mask : masks) {
    if (headerSize == 40 || b.size() - start < headerSize) Put32(b, mask);
  }
  b.resize(start + headerSize + after, 0);
  for (gfx::Colour c : palette) {
    Put8(b, gfx::ColourBlue(c));
    Put8(b, gfx::ColourGreen(c));
    Put8(b, gfx::ColourRed(c));
    Put8(b, 0);
  }
  return b;
}

void PutBytes(Bytes& b, std::initializer_list<unsigned> values) {
  for (unsigned v : values) Put8(b, v);
}

// Run-length codes of every kind: runs, end of line, a delta that moves
// right and up, literal pixels with their padding byte, a run that overflows
// the row (clipped) and an early end of bitmap (skipped pixels take entry 0).
Sample BmpRle8() {
  const Bytes codes{2, 1, 0, 2, 1, 1, 1, 3, 0, 0, 0, 3, 2, 1, 3, 0, 5, 2, 0, 1};
  Bytes b = BmpHeaders(40, 4, 3, 8, 1, {}, {kBlack, kRed, kGreen, kBlue}, codes.size());
  b.insert(b.end(), codes.begin(), codes.end());
  return {"bmp_rle8",
          ImageFormat::kBmp,
          b,
          MakeImage(
              {{kGreen, kRed, kBlue, kGreen}, {kBlack, kBlack, kBlack, kBlue}, {kRed, kRed, kBlack, kBlack}}),
          0,
          {b.size() - 1, b.size() - 2, b.size() / 2, 12}};
}

Sample BmpRle4() {
  Bytes b = BmpHeaders(40, 5, 2, 4, 2, {}, {kBlack, kRed, kGreen, kBlue}, 14);
  PutBytes(b, {5, 0x12, 0, 0, 0, 2, 2, 0, 0, 3, 0x32, 0x10, 0, 1});
  return {"bmp_rle4", ImageFormat::kBmp,
          b,          MakeImage({{kBlack, kBlack, kBlue, kGreen, kRed}, {kRed, kGreen, kRed, kGreen, kRed}}),
          0,          {b.size() - 1, b.size() - 2, b.size() / 2, 12}};
}

// 5-6-5 bit fields after a 40-byte header; channels scale to the full range.
Sample Bmp565() {
  Bytes b = BmpHeaders(40, 2, 2, 16, 3, {0xF800, 0x07E0, 0x001F}, {}, 8);
  for (unsigned v : {0x8410u, 0xFFFFu, 0xF800u, 0x07E0u}) Put16(b, v);  // bottom row first
  return {"bmp_bitfields_565",
          ImageFormat::kBmp,
          b,
          MakeImage({{kRed, kGreen}, {MakeColour(132, 130, 132), kWhite}}),
          0,
          UsualCuts(b)};
}

// A 56-byte header holds all four masks; a set 1-bit alpha is opaque. The odd
// width pads each row to eight bytes.
Sample Bmp1555Header56() {
  Bytes b = BmpHeaders(56, 3, 1, 16, 3, {0x7C00, 0x03E0, 0x001F, 0x8000}, {}, 8);
  for (unsigned v : {0xFC00u, 0x03E0u, 0x801Fu, 0u}) Put16(b, v);
  return {"bmp_bitfields_1555_header56",
          ImageFormat::kBmp,
          b,
          MakeImage({{kRed, kGreen, kBlue}}, {{255, 0, 255}}),
          0,
          UsualCuts(b)};
}

// 32-bit pixels with masks in an unusual order, read from a 56-byte header.
Sample Bmp32Header56() {
  Bytes b = BmpHeaders(56, 2, -2, 32, 3, {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF}, {}, 16);
  for (std::uint32_t v : {0x0000FFFFu, 0x00FF0080u, 0xFF000000u, 0x10203040u}) Put32(b, v);
  return {"bmp_bitfields_32bit_header56",
          ImageFormat::kBmp,
          b,
          MakeImage({{kRed, kGreen}, {kBlue, MakeColour(0x30, 0x20, 0x10)}}, {{255, 128}, {0, 0x40}}),
          0,
          UsualCuts(b)};
}

// A 52-byte header holds the colour masks only: no alpha channel.
Sample Bmp32Header52() {
  Bytes b = BmpHeaders(52, 1, 2, 32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}, {}, 8);
  for (std::uint32_t v : {0xAA0000FFu, 0xAA00FF00u}) Put32(b, v);
  return {
      "bmp_bitfields_32bit_header52", ImageFormat::kBmp, b, MakeImage({{kGreen}, {kRed}}), 0, UsualCuts(b)};
}

void PutTgaHeader(Bytes& b, unsigned type, unsigned width, unsigned height, unsigned bpp,
                  unsigned descriptor) {
  for (unsigned v : {0u, 0u, type}) Put8(b, v);
  for (int i = 0; i < 5; ++i) Put8(b, 0);
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, width);
  Put16(b, height);
  Put8(b, bpp);
  Put8(b, descriptor);
}

void PutBgr(Bytes& b, gfx::Colour c) {
  Put8(b, gfx::ColourBlue(c));
  Put8(b, gfx::ColourGreen(c));
  Put8(b, gfx::ColourRed(c));
}

Sample TgaRaw() {
  Bytes b;
  PutTgaHeader(b, 2, 3, 2, 24, 0);  // origin bottom-left
  for (gfx::Colour c : {kWhite, kBlack, kGrey, kRed, kGreen, kBlue}) PutBgr(b, c);
  return {"tga_24bit_bottom_up",
          ImageFormat::kTga,
          b,
          MakeImage({{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}}),
          0,
          UsualCuts(b)};
}

// Descriptor bit 4: each row is stored right to left.
Sample TgaRightToLeft() {
  Bytes b;
  PutTgaHeader(b, 2, 3, 2, 24, 0x10);
  for (gfx::Colour c : {kWhite, kBlack, kGrey, kRed, kGreen, kBlue}) PutBgr(b, c);
  return {"tga_24bit_right_to_left",
          ImageFormat::kTga,
          b,
          MakeImage({{kBlue, kGreen, kRed}, {kGrey, kBlack, kWhite}}),
          0,
          UsualCuts(b)};
}

Sample TgaRle() {
  Bytes b;
  PutTgaHeader(b, 10, 4, 2, 32, 0x28);  // origin top-left, 8 alpha bits
  Put8(b, 0x82);                        // a run of three
  PutBgr(b, kRed);
  Put8(b, 200);
  Put8(b, 0x04);  // five raw pixels
  for (gfx::Colour c : {kGreen, kBlue, kWhite, kBlack, kGrey}) {
    PutBgr(b, c);
    Put8(b, 255);
  }
  return {"tga_32bit_rle_top_down",
          ImageFormat::kTga,
          b,
          MakeImage({{kRed, kRed, kRed, kGreen}, {kBlue, kWhite, kBlack, kGrey}},
                    {{200, 200, 200, 255}, {255, 255, 255, 255}}),
          0,
          UsualCuts(b)};
}

void PutPcxHeader(Bytes& b, unsigned bpp, unsigned width, unsigned height, unsigned planes,
                  unsigned lineBytes) {
  for (unsigned v : {0x0Au, 5u, 1u, bpp}) Put8(b, v);
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, width - 1);
  Put16(b, height - 1);
  Put16(b, 72);
  Put16(b, 72);
  for (int i = 0; i < 48; ++i) Put8(b, 0);
  Put8(b, 0);
  Put8(b, planes);
  Put16(b, lineBytes);
  Put16(b, 1);
  b.resize(128, 0);
}

Sample Pcx8() {
  Bytes b;
  PutPcxHeader(b, 8, 3, 2, 1, 4);
  for (unsigned v : {0xC3u, 1u, 0u}) Put8(b, v);             // a run of three 1s, then the pad byte 0
  for (unsigned v : {0xC1u, 0xC5u, 2u, 0u, 0u}) Put8(b, v);  // index 0xC5 must be written as a run
  Put8(b, 0x0C);
  for (int i = 0; i < 256; ++i) {
    const gfx::Colour c = i == 1 ? kGreen : i == 2 ? kBlue : i == 0xC5 ? kRed : kBlack;
    Put8(b, gfx::ColourRed(c));
    Put8(b, gfx::ColourGreen(c));
    Put8(b, gfx::ColourBlue(c));
  }
  return {"pcx_8bit_palette_rle",
          ImageFormat::kPcx,
          b,
          MakeImage({{kGreen, kGreen, kGreen}, {kRed, kBlue, kBlack}}),
          0,
          {129, 12}};
}

Sample Pcx24() {
  Bytes b;
  PutPcxHeader(b, 8, 2, 2, 3, 2);
  // Row 0: red plane, green plane, blue plane; row 1 likewise, the second
  // line's red and green in one run.
  for (unsigned v : {0xC1u, 255u, 0u, 0u, 0xC1u, 255u, 0u, 0u}) Put8(b, v);
  for (unsigned v : {0xC4u, 128u, 0xC2u, 0xFFu}) Put8(b, v);
  return {"pcx_24bit_planes",
          ImageFormat::kPcx,
          b,
          MakeImage({{kRed, kGreen}, {MakeColour(128, 128, 255), MakeColour(128, 128, 255)}}),
          0,
          UsualCuts(b)};
}

Sample Wbmp() {
  Bytes b{0, 0, 10, 2, 0b10100000, 0b01000000, 0b11111111, 0b11000000};
  const std::vector<std::size_t> cuts{b.size() - 1, 5, 3};
  std::vector<std::vector<gfx::Colour>> rows(2, std::vector<gfx::Colour>(10, kBlack));
  rows[0][0] = rows[0][2] = rows[0][9] = kWhite;
  for (auto& c : rows[1]) c = kWhite;
  return {"wbmp", ImageFormat::kWbmp, b, MakeImage(rows), 0, cuts};
}

// A placeable metafile of 16 x 12 units at 192 units per inch, so 8 x 6
// pixels: a red rectangle without outline and a stretched two-pixel bitmap.
Sample Wmf() {
  Bytes b;
  Put32(b, 0x9AC6CDD7);
  Put16(b, 0);
  for (unsigned v : {0u, 0u, 16u, 12u, 192u}) Put16(b, v);
  Put32(b, 0);
  Put16(b, 0);  // checksum, not checked by readers
  const Bytes header = WmfHeader();
  b.insert(b.end(), header.begin(), header.end());
  PutWmfRecord(b, 0x020B, {0, 0});                  // window origin
  PutWmfRecord(b, 0x020C, {12, 16});                // window extent (height, width)
  PutWmfRecord(b, 0x02FC, {0, 0x00FF, 0x0000, 0});  // solid red brush
  PutWmfRecord(b, 0x012D, {0});
  PutWmfRecord(b, 0x02FA, {5, 0, 0, 0, 0});  // null pen
  PutWmfRecord(b, 0x012D, {1});
  PutWmfRecord(b, 0x041B, {8, 10, 0, 0});  // rectangle: bottom, right, top, left
  Bytes dib;
  Put32(dib, 40);
  Put32(dib, 2);
  Put32(dib, 1);
  Put16(dib, 1);
  Put16(dib, 24);
  for (int i = 0; i < 6; ++i) Put32(dib, 0);
  PutBgr(dib, kBlue);
  PutBgr(dib, kGreen);
  Put16(dib, 0);  // row padding
  // Stretched DIB: raster operation, colour usage, source h, w, y, x, then
  // destination h, w, y, x.
  PutWmfRecord(b, 0x0F43, {0x0020, 0x00CC, 0, 1, 2, 0, 0, 4, 8, 8, 8}, dib);
  PutWmfRecord(b, 0x0000, {});
  std::vector<std::vector<gfx::Colour>> rows(6, std::vector<gfx::Colour>(8, kWhite));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = kRed;
  }
  for (std::size_t y = 4; y < 6; ++y) {
    rows[y][4] = rows[y][5] = kBlue;
    rows[y][6] = rows[y][7] = kGreen;
  }
  return {"wmf_placeable", ImageFormat::kWmf, b, MakeImage(rows), 0, {b.size() - 6, b.size() - 20, 30, 12}};
}

}  // namespace

std::vector<Sample> AllSamples() {
  return {Bmp24(),
          Bmp8TopDown(),
          Jpeg(),
          Ico(),
          Gif(),
          PngRgba(),
          PngPalette(),
          TgaRaw(),
          TgaRle(),
          Pcx8(),
          Pcx24(),
          Wbmp(),
          Wmf(),
          BmpRle8(),
          BmpRle4(),
          Bmp565(),
          Bmp1555Header56(),
          Bmp32Header56(),
          Bmp32Header52(),
          TgaRightToLeft()};
}

}  // namespace imaging::fixtures
