#pragma once

#include <vector>

#include "canvas.h"

namespace AssetGen {

// The icon at every size Windows asks for (16, 20, 24, 32, 40, 48, 64 and
// 256 pixels, smallest first), each made from one of the face's two
// drawings, the 16-pixel one placed by hand and the 32-pixel one drawn
// from shapes: enlarged by whole pixels where a size is a multiple of one,
// else set in the middle with a margin, or, at 24, every other pixel of
// the 16-pixel drawing doubled. No pixel is ever a blend of two.
std::vector<Canvas> IconSizes(const Canvas& face16, const Canvas& face32);

}  // namespace AssetGen
