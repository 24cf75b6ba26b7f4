#pragma once

namespace Velmo {

// The level layouts: every per-level table has one row for each, and levels
// 9, 10, ... repeat levels 1, 2, ...
inline constexpr int layoutCount = 8;

// The level table index of a level number: 1..layoutCount.
int LevelTableIndex(int levelNumber);

}  // namespace Velmo
