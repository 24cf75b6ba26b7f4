#pragma once
#include <vector>

#include "velmo/form_velmo.h"

namespace Velmo {

// The coin places of every level, one list of 18 per level table index
// (list 0 for index 1). Filled by the FormVelmo constructor; the game builds
// one window, so the table holds eight lists.
extern std::vector<std::vector<TilePoint>> coinPlaces;

// Appends the eight lists of coin places to coinPlaces.
void AppendCoinPlaces();

}  // namespace Velmo
