#include "platform/imaging/JpegCodec.h"

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// libjpeg reports errors through a callback that must not return; we leave it
// with longjmp. Every function below that calls setjmp keeps only plain C data
// in its frame, so the jump skips no destructor, and the C++ containers live
// in the callers.
namespace imaging {
namespace {

constexpr int kMaxScans = 1000;
// From this quality on, colour is kept at full resolution: halving it would
// cost more than the quality asked for allows (small coloured text smears).
constexpr int kFullChromaQuality = 90;
constexpr long kMaxMemory = 512L * 1024 * 1024;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  bool truncated;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  std::longjmp(err->jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level < 0 && err->pub.msg_code == JWRN_JPEG_EOF) err->truncated = true;
}

void OutputMessage(j_common_ptr) {}

// Progressive files may carry any number of scans; a hostile file with
// thousands of tiny scans would take minutes to decode.
void Progress(j_common_ptr cinfo) {
  if (cinfo->is_decompressor) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) ErrorExit(cinfo);
  }
}

void InstallErrorManager(ErrorManager& err) {
  jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = EmitMessage;
  err.pub.output_message = OutputMessage;
  err.truncated = false;
}

struct Decoder {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  jpeg_progress_mgr progress;
  bool created;
};

// Reads the header; fills width and height. False on any error.
bool ReadHeader(Decoder& d, const std::uint8_t* data, std::size_t size, int* width, int* height) {
  InstallErrorManager(d.err);
  d.cinfo.err = &d.err.pub;
  d.created = false;
  if (setjmp(d.err.jump)) return false;
  jpeg_create_decompress(&d.cinfo);
  d.created = true;
  d.progress.progress_monitor = Progress;
  d.cinfo.progress = &d.progress;
  d.cinfo.mem->max_memory_to_use = kMaxMemory;
  jpeg_mem_src(&d.cinfo, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&d.cinfo, TRUE) != JPEG_HEADER_OK) return false;
  *width = static_cast<int>(d.cinfo.image_width);
  *height = static_cast<int>(d.cinfo.image_height);
  return !d.err.truncated;
}

// Decodes into rows of width * 3 bytes at out, stride bytes apart.
bool ReadPixels(Decoder& d, std::uint8_t* out, std::size_t stride) {
  if (setjmp(d.err.jump)) return false;
  d.cinfo.out_color_space =
      d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&d.cinfo);
  const bool cmyk = d.cinfo.out_color_space == JCS_CMYK;
  const JDIMENSION width = d.cinfo.output_width;
  JSAMPROW cmykRow = nullptr;
  if (cmyk) {
    cmykRow =
        (*d.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.cinfo), JPOOL_IMAGE, width * 4, 1)[0];
  }
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    std::uint8_t* row = out + stride * d.cinfo.output_scanline;
    JSAMPROW target = cmyk ? cmykRow : row;
    if (jpeg_read_scanlines(&d.cinfo, &target, 1) != 1) return false;
    if (cmyk) {
      // Adobe writes CMYK inverted, so that the product with K is the RGB
      // value; other writers store plain ink amounts.
      const unsigned flip = d.cinfo.saw_Adobe_marker ? 0 : 255;
      for (JDIMENSION x = 0; x < width; ++x) {
        const unsigned k = cmykRow[x * 4 + 3] ^ flip;
        for (int c = 0; c < 3; ++c) {
          row[x * 3 + c] = static_cast<std::uint8_t>((cmykRow[x * 4 + c] ^ flip) * k / 255);
        }
      }
    }
    if (d.err.truncated) return false;
  }
  jpeg_finish_decompress(&d.cinfo);
  return !d.err.truncated;
}

void Release(Decoder& d) {
  if (d.created) jpeg_destroy_decompress(&d.cinfo);
}

struct Encoder {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  unsigned char* buffer;
  unsigned long size;
  bool created;
};

bool WriteJpeg(Encoder& e, const Image& image) {
  InstallErrorManager(e.err);
  e.cinfo.err = &e.err.pub;
  e.buffer = nullptr;
  e.size = 0;
  e.created = false;
  if (setjmp(e.err.jump)) return false;
  jpeg_create_compress(&e.cinfo);
  e.created = true;
  jpeg_mem_dest(&e.cinfo, &e.buffer, &e.size);
  e.cinfo.image_width = static_cast<JDIMENSION>(image.Width());
  e.cinfo.image_height = static_cast<JDIMENSION>(image.Height());
  e.cinfo.input_components = 3;
  e.cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&e.cinfo);
  jpeg_set_quality(&e.cinfo, image.GetJpegQuality(), TRUE);
  if (image.GetJpegQuality() >= kFullChromaQuality) {
    for (int c = 0; c < e.cinfo.num_components; ++c) {
      e.cinfo.comp_info[c].h_samp_factor = 1;
      e.cinfo.comp_info[c].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(&e.cinfo, TRUE);
  while (e.cinfo.next_scanline < e.cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.Row(static_cast<int>(e.cinfo.next_scanline)));
    jpeg_write_scanlines(&e.cinfo, &row, 1);
  }
  jpeg_finish_compress(&e.cinfo);
  return true;
}

void Release(Encoder& e) {
  if (e.created) jpeg_destroy_compress(&e.cinfo);
  std::free(e.buffer);
}

}  // namespace

bool LooksLikeJpeg(std::span<const std::uint8_t> data) {
  return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

Decoded DecodeJpeg(std::span<const std::uint8_t> data) {
  if (!LooksLikeJpeg(data)) return Decoded::Fail(DecodeError::kWrongFormat);
  Image image;
  Decoder decoder{};
  int width = 0, height = 0;
  DecodeError error = DecodeError::kNone;
  if (!ReadHeader(decoder, data.data(), data.size(), &width, &height)) {
    // The frame header may have been read before the failure.
    const bool sized = decoder.cinfo.image_width > 0 && decoder.cinfo.image_height > 0;
    error = sized && !Image::SizeIsSane(decoder.cinfo.image_width, decoder.cinfo.image_height)
                ? DecodeError::kTooLarge
                : DecodeError::kDamaged;
  } else if (!image.Create(width, height)) {
    error = DecodeError::kTooLarge;
  } else if (!ReadPixels(decoder, image.Row(0), image.Stride())) {
    image.Destroy();
    error = DecodeError::kDamaged;
  }
  // libjpeg reports data that ends early as a warning and pads it out; the
  // error manager remembers it.
  if (decoder.err.truncated) error = DecodeError::kTruncated;
  Release(decoder);
  if (error != DecodeError::kNone) return Decoded::Fail(error);
  return image;
}

std::vector<std::uint8_t> EncodeJpeg(const Image& image) {
  std::vector<std::uint8_t> out;
  if (!image.IsValid()) return out;
  Encoder encoder{};
  if (WriteJpeg(encoder, image)) out.assign(encoder.buffer, encoder.buffer + encoder.size);
  Release(encoder);
  return out;
}

}  // namespace imaging
