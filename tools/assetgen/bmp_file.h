#pragma once

#include "bytes.h"
#include "canvas.h"

namespace AssetGen {

// A bottom-up 24-bit Windows bitmap: exact colours, as the sprite mask needs.
Bytes EncodeBmp24(const Canvas& canvas);

// A bottom-up 8-bit palettised bitmap with the used colours sorted by value;
// empty when the canvas holds more than 256 colours.
Bytes EncodeBmp8(const Canvas& canvas);

}  // namespace AssetGen
