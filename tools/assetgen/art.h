#pragma once

#include <vector>

#include "canvas.h"

namespace AssetGen {

// Sprite sheets, frames stacked top to bottom, pure black where the scene shows through.
Canvas PlayerSheet();  // 6 frames of 48 × 64: 0–2 running left, 3–5 running right
Canvas TilesSheet();   // 7 cells of 64 × 64: the ground, then six plants
Canvas CoinPicture();  // 24 × 24
Canvas FireSheet();    // 12 frames of 40 × 30: embers, a flare in 2–7, embers
Canvas BeeSheet();     // 4 frames of 40 × 30: 0–1 flying right, 2–3 flying left
Canvas UfoSheet();     // 4 frames of 40 × 40 with cycling lights

// The level backgrounds, 800 × 640, each with a pit in its bottom 64 rows.
Canvas MeadowBackground();
Canvas HillsBackground();
Canvas SunsetBackground();
Canvas ForestBackground();
Canvas DuskBackground();
Canvas NightBackground();
Canvas TealAlienBackground();
Canvas RedAlienBackground();

// The full-window screens, 800 × 640, built around the sprites above.
struct Cast {
    Canvas player;
    Canvas coin;
    Canvas bee;
};
Canvas LogoScreen(const Cast& cast);
Canvas LevelCompleteScreen(const Cast& cast);
Canvas LifeLostScreen(const Cast& cast);
Canvas GameOverScreen(const Cast& cast);

// The setup program's pictures: the strip beside its first and last pages
// and the corner of the pages between, at the sizes its pages show them.
constexpr int installerSideWidth = 164;
constexpr int installerSideHeight = 314;
constexpr int installerHeaderWidth = 150;
constexpr int installerHeaderHeight = 57;
Canvas InstallerSidePicture(const Cast& cast);
Canvas InstallerHeaderPicture(const Cast& cast);

// The program icon at every size Windows asks for (icon_sizes.h).
std::vector<Canvas> IconImages();

}  // namespace AssetGen
