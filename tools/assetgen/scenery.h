#pragma once

#include <vector>

#include "canvas.h"
#include "random.h"

namespace AssetGen {

constexpr int screenWidth = 800;
constexpr int screenHeight = 640;
constexpr int groundTop = 576;  // the ground row; gaps show what lies below it

// One component of a rolling skyline: a sine of the given period and height.
struct Wave {
    int period;
    int amplitude;
    int offset;  // phase, in 1024ths of a turn
};

// The top row of a landscape layer for every column.
std::vector<int> Skyline(int baseY, const std::vector<Wave>& waves);

// A ridge of straight slopes through the given peaks and valleys, one per
// `spacing` columns, for mountains and rocks.
std::vector<int> Ridge(int spacing, const std::vector<int>& heights);

// The landscape layer under a skyline, a ramp from its top down to `bottom`,
// with a lighter rim along the crest.
void FillLand(Canvas& canvas, const std::vector<int>& skyline, int bottom, const Ramp& ramp,
              Rgb rim, int rimDepth = 2);

// A puffy cloud with a lit top and a shaded flat underside.
void Cloud(Canvas& canvas, int x, int y, int size, Rgb light, Rgb body, Rgb shade);

// Dithered rings around a disc, fading from `halo` into whatever lies under them.
void Glow(Canvas& canvas, int x, int y, int radius, int spread, Rgb halo);

// Twinkling points: mostly single pixels, some small crosses.
struct Keepout {
    int x, y, w, h;
};
void Stars(Canvas& canvas, Random& random, int count, int top, int bottom,
           const std::vector<Rgb>& colours, const std::vector<Keepout>& keepouts = {});

void PineTree(Canvas& canvas, int x, int baseY, int height, Rgb colour, Rgb light);
void RoundTree(Canvas& canvas, int x, int baseY, int size, Rgb trunk, Rgb leaves, Rgb light);

// What a gap in the ground opens onto, drawn in the bottom 64 rows.
enum class Pit { Water, DarkWater, Lava, Acid, Roots };
struct PitColours {
    Rgb surface;  // the bright line where the pit begins
    Ramp depth;   // from just below the surface to the bottom edge
    Rgb sparkle;
};
void DrawPit(Canvas& canvas, Pit kind, const PitColours& colours, uint32_t seed);

}  // namespace AssetGen
