#include "platform/imaging/WmfCodec.h"

namespace imaging {

bool LooksLikeWmf(std::span<const std::uint8_t>) { return false; }
Image DecodeWmf(std::span<const std::uint8_t>) { return {}; }

}  // namespace imaging
