#pragma once

#include "bytes.h"
#include "canvas.h"

namespace AssetGen {

// A PNG of the canvas, 8-bit RGBA: pure black pixels fully transparent,
// every other pixel opaque. The same canvas gives the same bytes on any
// machine: the compression is written here, not left to a library whose
// output may change between versions.
Bytes EncodePng(const Canvas& image);

}  // namespace AssetGen
