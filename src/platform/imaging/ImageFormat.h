#pragma once

// Picture file formats, numbered as the plug-in's settings and callers number
// them: 0 means "recognise the format from the content".
namespace imaging {

enum class ImageFormat : int {
  kUnknown = 0,
  kBmp = 1,
  kGif = 2,
  kJpeg = 3,
  kPng = 4,
  kIco = 5,
  kTga = 7,
  kPcx = 8,
  kWbmp = 9,
  kWmf = 10,
};

// How hard a PNG file is compressed. Pictures a user keeps are written
// small (each row's best filter, zlib's default level 6); pictures written
// again and again, the frames of a run and the auto-save at every track
// change, are written fast (no filters, level 1: a 1920 x 1080 frame of the
// simulated desktop in a fifth of the time, as a file about four times as
// large, 32 kB instead of 8.5 kB).
enum class PngCompression { kSmall, kFast };

}  // namespace imaging
