#include "platform/imaging/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/gfx/Colour.h"

// libpng leaves its error callback with longjmp to the setjmp of the current
// call. Every function below that calls setjmp keeps only plain C data in its
// frame, so the jump skips no destructor; the C++ containers live in the
// callers and are reached through pointers.
namespace imaging {
namespace {

constexpr png_alloc_size_t kMaxChunk = 16 * 1024 * 1024;

[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

struct Source {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
  bool truncated;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t count) {
  auto* src = static_cast<Source*>(png_get_io_ptr(png));
  if (count > src->size - src->pos) {
    src->truncated = true;
    png_error(png, "truncated");
  }
  std::memcpy(out, src->data + src->pos, count);
  src->pos += count;
}

struct Decoder {
  png_structp png;
  png_infop info;
  Source source;
};

// Reads the header and sets up the transformations to 8-bit RGB or RGBA.
bool ReadHeader(Decoder& d, int* width, int* height, int* channels) {
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!d.png) return false;
  d.info = png_create_info_struct(d.png);
  if (!d.info) return false;
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_set_user_limits(d.png, Image::kMaxDimension, Image::kMaxDimension);
  png_set_chunk_malloc_max(d.png, kMaxChunk);
  png_set_chunk_cache_max(d.png, 1000);
  // Only the pixels are wanted: every chunk but the header, palette,
  // transparency, data and end is read past without being kept. A known
  // ancillary chunk would otherwise get a buffer of the length it claims (up
  // to 2 GB), as libpng takes a length above the chunk limit as a warning.
  png_set_keep_unknown_chunks(d.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_read_fn(d.png, &d.source, ReadFromSource);
  png_read_info(d.png, d.info);
  png_set_expand(d.png);
  png_set_strip_16(d.png);
  png_set_gray_to_rgb(d.png);
  png_set_interlace_handling(d.png);
  png_read_update_info(d.png, d.info);
  *width = static_cast<int>(png_get_image_width(d.png, d.info));
  *height = static_cast<int>(png_get_image_height(d.png, d.info));
  *channels = png_get_channels(d.png, d.info);
  return (*channels == 3 || *channels == 4) && png_get_bit_depth(d.png, d.info) == 8;
}

bool ReadRows(Decoder& d, png_bytepp rows) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_read_image(d.png, rows);
  png_read_end(d.png, nullptr);
  return true;
}

struct Encoder {
  png_structp png;
  png_infop info;
};

void WriteToVector(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bool failed = false;
  try {
    out->insert(out->end(), data, data + count);
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  if (failed) png_error(png, "out of memory");
}

void Flush(png_structp) {}

// What the encoder writes: the header's fields and where the rows come
// from. row(context, y, buffer) gives row y in the header's layout (RGB, or
// RGBA with alpha), building it in buffer (width * 4 bytes) when it must.
struct PngLayout {
  png_uint_32 width;
  png_uint_32 height;
  bool alpha;
  bool transparent;
  png_color_16 transColour;
  PngCompression compression;
  const std::uint8_t* (*row)(const void* context, int y, std::uint8_t* buffer);
  const void* context;
};

bool WritePng(Encoder& e, const PngLayout& layout, std::vector<std::uint8_t>* out, std::uint8_t* buffer) {
  e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!e.png) return false;
  e.info = png_create_info_struct(e.png);
  if (!e.info) return false;
  if (setjmp(png_jmpbuf(e.png))) return false;
  png_set_write_fn(e.png, out, WriteToVector, Flush);
  if (layout.compression == PngCompression::kFast) {
    // Choosing a filter per row tries all five on every row; without
    // filters, and at zlib's fastest level, a screen is written five times
    // as fast.
    png_set_compression_level(e.png, 1);
    png_set_filter(e.png, 0, PNG_FILTER_NONE);
  }
  png_set_IHDR(e.png, e.info, layout.width, layout.height, 8,
               layout.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (layout.transparent) {
    png_color_16 colour = layout.transColour;
    png_set_tRNS(e.png, e.info, nullptr, 0, &colour);
  }
  png_write_info(e.png, e.info);
  for (png_uint_32 y = 0; y < layout.height; ++y) {
    png_write_row(e.png, layout.row(layout.context, static_cast<int>(y), buffer));
  }
  png_write_end(e.png, nullptr);
  return true;
}

std::vector<std::uint8_t> Encode(const PngLayout& layout) {
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(layout.width) * 4);
  Encoder encoder{nullptr, nullptr};
  if (!WritePng(encoder, layout, &out, buffer.data())) out.clear();
  png_destroy_write_struct(&encoder.png, encoder.info ? &encoder.info : nullptr);
  return out;
}

const std::uint8_t* ImageRgbRow(const void* context, int y, std::uint8_t*) {
  return static_cast<const Image*>(context)->Row(y);
}

const std::uint8_t* ImageRgbaRow(const void* context, int y, std::uint8_t* rgba) {
  const auto* image = static_cast<const Image*>(context);
  const std::uint8_t* rgb = image->Row(y);
  const std::uint8_t* a = image->AlphaRow(y);
  for (int x = 0; x < image->Width(); ++x) {
    std::memcpy(rgba + x * 4, rgb + x * 3, 3);
    rgba[x * 4 + 3] = a[x];
  }
  return rgba;
}

const std::uint8_t* PixelRgbRow(const void* context, int y, std::uint8_t* rgb) {
  const auto& [width, rows] = *static_cast<const std::pair<int, const PixelRows*>*>(context);
  const std::uint32_t* in = (*rows)(y);
  for (int x = 0; x < width; ++x) {
    rgb[x * 3] = static_cast<std::uint8_t>(gfx::PixelRed(in[x]));
    rgb[x * 3 + 1] = static_cast<std::uint8_t>(gfx::PixelGreen(in[x]));
    rgb[x * 3 + 2] = static_cast<std::uint8_t>(gfx::PixelBlue(in[x]));
  }
  return rgb;
}

// The size the header chunk declares is beyond the picture limits.
bool DeclaresTooLarge(std::span<const std::uint8_t> data) {
  if (data.size() < 24) return false;
  auto be32 = [&](std::size_t at) {
    return std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 |
           std::uint32_t{data[at + 2]} << 8 | data[at + 3];
  };
  return !Image::SizeIsSane(be32(16), be32(20));
}

Decoded Failure(std::span<const std::uint8_t> data, const Source& source) {
  if (DeclaresTooLarge(data)) return Decoded::Fail(DecodeError::kTooLarge);
  return Decoded::Fail(source.truncated ? DecodeError::kTruncated : DecodeError::kDamaged);
}

}  // namespace

bool LooksLikePng(std::span<const std::uint8_t> data) {
  return data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0;
}

Decoded DecodePng(std::span<const std::uint8_t> data) {
  Image image;
  if (!LooksLikePng(data)) return Decoded::Fail(DecodeError::kWrongFormat);
  Decoder decoder{nullptr, nullptr, Source{data.data(), data.size(), 0, false}};
  int width = 0, height = 0, channels = 0;
  if (ReadHeader(decoder, &width, &height, &channels) && image.Create(width, height)) {
    const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> rgba;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    if (channels == 4) rgba.resize(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      rows[static_cast<std::size_t>(y)] =
          channels == 4 ? rgba.data() + rowBytes * static_cast<std::size_t>(y) : image.Row(y);
    }
    if (!ReadRows(decoder, rows.data())) {
      image.Destroy();
    } else if (channels == 4) {
      image.AlphaCreate();
      for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = rows[static_cast<std::size_t>(y)];
        std::uint8_t* rgb = image.Row(y);
        std::uint8_t* a = image.AlphaRow(y);
        for (int x = 0; x < width; ++x) {
          std::memcpy(rgb + x * 3, src + x * 4, 3);
          a[x] = src[x * 4 + 3];
        }
      }
    }
  }
  png_destroy_read_struct(&decoder.png, decoder.info ? &decoder.info : nullptr, nullptr);
  if (!image.IsValid()) return Failure(data, decoder.source);
  return image;
}

std::vector<std::uint8_t> EncodePng(const Image& image, PngCompression compression) {
  if (!image.IsValid()) return {};
  const bool alpha = image.AlphaIsValid();
  PngLayout layout{static_cast<png_uint_32>(image.Width()),
                   static_cast<png_uint_32>(image.Height()),
                   alpha,
                   !alpha && image.HasTransColour(),
                   {},
                   compression,
                   alpha ? ImageRgbaRow : ImageRgbRow,
                   &image};
  layout.transColour.red = gfx::ColourRed(image.GetTransColour());
  layout.transColour.green = gfx::ColourGreen(image.GetTransColour());
  layout.transColour.blue = gfx::ColourBlue(image.GetTransColour());
  return Encode(layout);
}

std::vector<std::uint8_t> EncodePng(int width, int height, const PixelRows& rows, PngCompression compression) {
  if (width <= 0 || height <= 0) return {};
  const std::pair<int, const PixelRows*> source{width, &rows};
  return Encode({static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), false, false, {}, compression,
                 PixelRgbRow, &source});
}

}  // namespace imaging
