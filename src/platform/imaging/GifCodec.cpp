/*
 * Decodes the first frame of a GIF held in memory, using giflib. DecodeGif walks the records in
 * order: extensions before the frame may supply a transparent index, and the first image
 * descriptor leads to ReadFrame and ends the walk. The frame is painted at its offset on a canvas
 * of the logical screen's size. Later frames are not read.
 */
#include "platform/imaging/GifCodec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace imaging {
namespace {

struct Source {
  std::span<const std::uint8_t> data;
  std::size_t pos;
};

// The callback giflib pulls its input through. It hands out fewer bytes than asked at the end of
// the data, and pos never passes the size, so the subtraction cannot wrap.
int ReadFromSource(GifFileType* gif, GifByteType* out, int count) {
  auto* src = static_cast<Source*>(gif->UserData);
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), src->data.size() - src->pos);
  std::memcpy(out, src->data.data() + src->pos, n);
  src->pos += n;
  return static_cast<int>(n);
}

// Lets GifPtr close the decoder on each return path of DecodeGif.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

// Skips the sub-blocks of an extension, remembering the transparent index of
// a graphic control extension.
bool ReadExtension(GifFileType* gif, int* transparent) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  // The first byte of a block is its length, and a graphic control block needs four bytes after
  // it.
  if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
    GraphicsControlBlock gcb{};
    // giflib reports -1 when the block declares no transparent colour, which clears an index set
    // by an earlier extension.
    if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) *transparent = gcb.TransparentColor;
  }
  // giflib sets block to null at the terminator; reading up to there leaves the stream at the next
  // record.
  while (block) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

// Reads the frame described by gif->Image onto the canvas.
bool ReadFrame(GifFileType* gif, int transparent, Image& canvas) {
  const GifImageDesc& desc = gif->Image;
  // A frame's own colour table takes precedence over the global one.
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!map || !map->Colors || desc.Width <= 0 || desc.Height <= 0 ||
      !Image::SizeIsSane(desc.Width, desc.Height)) {
    return false;
  }
  int canvasWidth = gif->SWidth, canvasHeight = gif->SHeight;
  // If the logical screen's size is outside the limits, the frame's own size serves instead.
  if (!Image::SizeIsSane(canvasWidth, canvasHeight)) {
    canvasWidth = desc.Width;
    canvasHeight = desc.Height;
  }
  if (!canvas.Create(canvasWidth, canvasHeight)) return false;
  const bool covers =
      desc.Left == 0 && desc.Top == 0 && desc.Width >= canvasWidth && desc.Height >= canvasHeight;
  // An alpha channel is needed only when some pixels may stay unpainted. It starts out fully
  // transparent, and putLine makes each pixel it paints opaque.
  if (transparent >= 0 || !covers) {
    canvas.AlphaCreate();
    std::fill_n(canvas.AlphaRow(0), static_cast<std::size_t>(canvasWidth) * canvasHeight, 0);
  }

  std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
  auto putLine = [&](int row) {
    const int y = desc.Top + row;
    if (y < 0 || y >= canvasHeight) return;
    for (int i = 0; i < desc.Width; ++i) {
      const int x = desc.Left + i;
      const int index = line[static_cast<std::size_t>(i)];
      // Clips the parts of a frame that lie outside the canvas. A transparent index of -1 matches
      // no pixel, as indices are unsigned bytes.
      if (x < 0 || x >= canvasWidth || index == transparent) continue;
      const GifColorType c = index < map->ColorCount ? map->Colors[index] : GifColorType{0, 0, 0};
      canvas.SetPixel(x, y, gfx::MakeColour(c.Red, c.Green, c.Blue));
      if (canvas.AlphaIsValid()) canvas.SetAlpha(x, y, 255);
    }
  };
  // Interlaced rows arrive in four passes; with 10 rows the order is 0, 8, then 4, then 2, 6, then
  // 1, 3, 5, 7, 9.
  if (desc.Interlace) {
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int row = kStart[pass]; row < desc.Height; row += kStep[pass]) {
        if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return false;
        putLine(row);
      }
    }
  } else {
    for (int row = 0; row < desc.Height; ++row) {
      if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return false;
      putLine(row);
    }
  }
  return true;
}

}  // namespace

bool LooksLikeGif(std::span<const std::uint8_t> data) {
  return data.size() >= 6 &&
         (std::memcmp(data.data(), "GIF87a", 6) == 0 || std::memcmp(data.data(), "GIF89a", 6) == 0);
}

Decoded DecodeGif(std::span<const std::uint8_t> data) {
  if (!LooksLikeGif(data)) return Decoded::Fail(DecodeError::kWrongFormat);
  // giflib keeps a pointer to this, so it is declared before gif and outlives it.
  Source source{data, 0};
  // Any failure once every byte has been consumed is a file cut short.
  auto failure = [&source] {
    return Decoded::Fail(source.pos == source.data.size() ? DecodeError::kTruncated : DecodeError::kDamaged);
  };
  int error = 0;
  GifPtr gif(DGifOpen(&source, ReadFromSource, &error));
  if (!gif) return failure();
  int transparent = -1;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return failure();
    switch (type) {
      case IMAGE_DESC_RECORD_TYPE: {
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return failure();
        // Checked here as well as in ReadFrame, whose plain false could only be reported as
        // truncated or damaged.
        if (!Image::SizeIsSane(gif->Image.Width, gif->Image.Height)) {
          return Decoded::Fail(DecodeError::kTooLarge);
        }
        Image canvas;
        if (!ReadFrame(gif.get(), transparent, canvas)) return failure();
        return canvas;
      }
      case EXTENSION_RECORD_TYPE:
        if (!ReadExtension(gif.get(), &transparent)) return failure();
        break;
      // This includes the terminator record: a file that ends without a frame is a failure.
      default:
        return failure();
    }
  }
}

}  // namespace imaging
