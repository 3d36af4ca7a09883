#pragma once

#include "core/service/memory_image.h"

namespace tx::test {

// An enabled image whose addresses 1..length hold 3·address (mod 256); the rest stay empty.
inline MemoryImage filledImage(int length) {
    MemoryImage image;
    for (int a = 1; a <= length; ++a) image.setByte(a, static_cast<std::uint8_t>(a * 3));
    image.setEnabled(true);
    return image;
}

} // namespace tx::test
