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

}  // namespace imaging
