#pragma once

namespace Velmo {

// A place in the playing area, in pixels: a coin's place, or the top-left
// corner of the tile the character stands on or bumps its head on.
struct TilePoint {
    int x;
    int y;
};

}  // namespace Velmo
