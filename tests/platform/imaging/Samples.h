#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "platform/imaging/ImageFormat.h"

// One small file of each format the decoders read, with the picture it holds.
namespace imaging::fixtures {

struct Sample {
  std::string name;
  ImageFormat format;
  Bytes bytes;
  Image expected;
  // Largest channel difference allowed (lossy formats only).
  int tolerance = 0;
  // Lengths to cut the file to that must make decoding fail.
  std::vector<std::size_t> cuts;
};

std::vector<Sample> AllSamples();

// Test names print the sample's name only.
inline void PrintTo(const Sample& sample, std::ostream* out) { *out << sample.name; }

}  // namespace imaging::fixtures
