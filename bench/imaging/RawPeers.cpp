/*
 * Converts between packed RGB rows and JPEG or PNG files, both held in memory. Each function sets
 * up its own library state, moves the picture through it and destroys it again, so calls share
 * nothing. The JPEG pair uses libjpeg's built-in memory source and destination, while the PNG pair
 * hands libpng small callbacks that append to or read from a byte vector.
 */
#include "RawPeers.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

// The benchmark feeds these functions only pictures it made itself, so
// library errors are not expected; libjpeg's default handler ends the
// program and libpng's the call.
namespace rawpeers {

std::vector<std::uint8_t> EncodeJpeg(const Rgb& picture, int quality) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  // The error handler has to be in place before the create call, which can already report errors.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates one itself and enlarges it as needed; the caller has to
  // free it.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(picture.width);
  cinfo.image_height = static_cast<JDIMENSION>(picture.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Needs the input colour space set above, and must come before the quality and sampling changes,
  // which it would otherwise overwrite.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // From 90 up every component is sampled 1 x 1, so chroma keeps full resolution; 89 keeps the
  // library's default sampling.
  if (quality >= 90) {
    for (int c = 0; c < cinfo.num_components; ++c) {
      cinfo.comp_info[c].h_samp_factor = 1;
      cinfo.comp_info[c].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(&cinfo, TRUE);
  const auto stride = static_cast<std::size_t>(picture.width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(picture.pixels.data() + stride * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // Pointer and size are final only after jpeg_finish_compress, and destroying the compressor does
  // not free the buffer.
  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Rgb DecodeJpeg(const std::vector<std::uint8_t>& file) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Must stand between reading the header, which picks a default output colour space, and starting
  // the decompression, which uses it.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  // The output size is settled by jpeg_start_decompress, so the pixels can be allocated only now.
  Rgb picture{static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), {}};
  const auto stride = static_cast<std::size_t>(picture.width) * 3;
  picture.pixels.resize(stride * static_cast<std::size_t>(picture.height));
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = picture.pixels.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return picture;
}

namespace {

// libpng delivers the file in pieces; the io pointer is the vector given to png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

// Memory needs no flushing, but passing null instead would select libpng's default, which treats
// the io pointer as a FILE.
void Flush(png_structp) {}

struct Source {
  const std::vector<std::uint8_t>* file;
  std::size_t pos;
};

void Read(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  // pos never passes the file's size, so the subtraction cannot wrap. With 100 bytes and pos at
  // 96, a request for 8 fails; png_error does not return but jumps back to the setjmp.
  if (count > source->file->size() - source->pos) png_error(png, "truncated");
  std::memcpy(out, source->file->data() + source->pos, count);
  source->pos += count;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Rgb& picture) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // setjmp returns 0 at first; a libpng error comes back here with another value, and the else
  // branch discards the partial file, so failure gives an empty vector.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &out, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const auto stride = static_cast<std::size_t>(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y) {
      png_write_row(png, picture.pixels.data() + stride * static_cast<std::size_t>(y));
    }
    png_write_end(png, nullptr);
  } else {
    out.clear();
  }
  png_destroy_write_struct(&png, &info);
  return out;
}

Rgb DecodePng(const std::vector<std::uint8_t>& file) {
  Rgb picture;
  Source source{&file, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &source, Read);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    // Applies the transformations requested above to info; without it the row size read below
    // would still describe the file's own format.
    png_read_update_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    const std::size_t stride = png_get_rowbytes(png, info);
    picture.pixels.resize(stride * static_cast<std::size_t>(picture.height));
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    // Filled only after the resize, which can move the pixels. png_read_image takes a pointer for
    // every row.
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = picture.pixels.data() + stride * y;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return picture;
}

}  // namespace rawpeers
