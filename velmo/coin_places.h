#pragma once
#include <array>

#include "velmo/layouts.h"
#include "velmo/tile_point.h"

namespace Velmo {

inline constexpr int coinsPerLevel = 18;

// The coin places of every level, one row per level table index (row 0 for
// index 1); the coin of a place has the place's position in its row.
extern const std::array<std::array<TilePoint, coinsPerLevel>, layoutCount> coinPlaces;

}  // namespace Velmo
