// One libFuzzer target per picture format: TB_FUZZ_FORMAT is the number of
// the format (ImageFormat) this build of the target feeds its input to.
#include <cstddef>
#include <cstdint>

#include "platform/imaging/Codec.h"

namespace {
volatile unsigned gSink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const imaging::Image image =
      imaging::Decode({data, size}, static_cast<imaging::ImageFormat>(TB_FUZZ_FORMAT));
  if (!image.IsValid()) return 0;
  // Read the first, a middle and the last row whole, so a row the decoder
  // left short or unallocated shows up under the sanitizers. (Reading every
  // row of a picture at the size limit would cost more than decoding it.)
  unsigned sum = 0;
  for (const int y : {0, image.Height() / 2, image.Height() - 1}) {
    for (std::size_t i = 0; i < image.Stride(); ++i) sum += image.Row(y)[i];
    if (image.AlphaIsValid()) {
      for (int x = 0; x < image.Width(); ++x) sum += image.AlphaRow(y)[x];
    }
  }
  gSink = sum;
  return 0;
}
