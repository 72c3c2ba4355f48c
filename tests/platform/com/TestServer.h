#pragma once

#include "platform/com/Guid.h"

// The class the test server library serves: an automation object whose
// member 1 (method "Twice") doubles an I4 and whose property 2 ("Objects")
// is the number of its objects alive.
namespace testserver {

constexpr com::CLSID kClsid{0x6B1F0C3A, 0x19D2, 0x4E8B, {0x9A, 0x51, 0x2C, 0x7E, 0x0F, 0x44, 0xB3, 0x10}};

}  // namespace testserver
