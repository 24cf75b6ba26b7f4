#pragma once

#include <vector>

#include "bytes.h"
#include "canvas.h"

namespace AssetGen {

// A .ico of square 32-bit images with alpha; pure black pixels become fully
// transparent, every other pixel opaque. Images of 256 pixels are PNGs.
Bytes EncodeIcon(const std::vector<Canvas>& images);

}  // namespace AssetGen
