// The start screen and the three pictures between the levels.
#include "art.h"
#include "pixel_font.h"
#include "scenery.h"

namespace AssetGen {

namespace {

// The player sheet stacks its frames in one column, so frame n starts at row n × 64.
constexpr int playerFrameHeight = 64;
constexpr int groundFrame = 64;

const CaptionStyle gold{{255, 244, 140}, {246, 150, 30}, {96, 40, 14}, {24, 14, 40}};

// A row of ground tiles along the given top, as in the levels.
void GroundRow(Canvas& canvas, const Canvas& tiles, int top) {
    // Thirteen tiles cover the 800 columns; the last starts at 768 and runs 32 past the edge, and
    // a narrower canvas is overrun further. Blit has to drop what falls outside.
    for (int x = 0; x < screenWidth; x += groundFrame)
        canvas.Blit(tiles, 0, 0, groundFrame, groundFrame, x, top, 1, false, false);
}

// y is the top of the scaled frame, so callers take scale × 64 from the row where it should end:
// 518 - 3 × 64 puts the top at 326.
void DrawPlayerFrame(Canvas& canvas, const Cast& cast, int frame, int x, int y, int scale) {
    canvas.Blit(cast.player, 0, frame * playerFrameHeight, 48, playerFrameHeight, x, y, scale);
}

void DrawCoin(Canvas& canvas, const Cast& cast, int x, int y, int scale) {
    canvas.Blit(cast.coin, 0, 0, 24, 24, x, y, scale);
}

// A four-pointed twinkle.
void Sparkle(Canvas& canvas, int x, int y, int size, Rgb colour) {
    canvas.Fill(x - size, y, 2 * size + 1, 1, colour);
    canvas.Fill(x, y - size, 1, 2 * size + 1, colour);
    canvas.Fill(x - 1, y - 1, 3, 3, colour);
}

}  // namespace

// Painted from back to front: sky, stars, land, ground, caption, figures. The strip from row 576
// is filled at the end, just under the 64-row ground tiles that start at 512.
Canvas LogoScreen(const Cast& cast) {
    const Rgb night{14, 18, 46};
    Canvas canvas(screenWidth, screenHeight, night);
    // Plain areas the start screen paints over: the leaderboard bar, the
    // maker's line and the prompt bar.
    const std::vector<Keepout> plain = {
        {0, 0, screenWidth, 22}, {196, 126, 430, 38}, {0, 578, screenWidth, 62}};
    // The first ramp colour equals the canvas fill, so no edge shows at row 170; the last rows of
    // the ramp are later covered by the land.
    canvas.VerticalRamp(170, 520, Ramp({night, {30, 36, 90}, {60, 60, 130}, {110, 80, 150}}));
    Random random(0x1060);
    Stars(canvas, random, 220, 24, 440, {{255, 255, 255}, {190, 210, 255}, {255, 236, 180}}, plain);
    FillLand(canvas, Skyline(470, {{500, 24, 100}, {170, 8, 700}}), 520,
             Ramp({{50, 60, 120}, {40, 50, 104}}), {90, 100, 170});
    const Canvas tiles = TilesSheet();
    GroundRow(canvas, tiles, 512);
    // Tiles standing on the ground have their top at 512 - 64 = 448; the source row, a multiple of
    // 64, picks the tile.
    canvas.Blit(tiles, 0, 64 * 1, 64, 64, 20, 448);
    canvas.Blit(tiles, 0, 64 * 4, 64, 64, 600, 448);
    canvas.Blit(tiles, 0, 64 * 2, 64, 64, 700, 448);

    DrawCaptionCentred(canvas, "VELMOLAND", 36, 11, gold);

    // The hero mid-run, with a trail of coins arching ahead and a bee in pursuit.
    DrawPlayerFrame(canvas, cast, 4, 250, 518 - 3 * playerFrameHeight, 3);
    const Point arc[] = {{420, 360}, {470, 312}, {526, 290}, {582, 312}, {632, 360}};
    for (Point coin : arc) DrawCoin(canvas, cast, coin.x, coin.y, 2);
    canvas.Blit(cast.bee, 0, 0, 40, 30, 90, 250, 3);
    Sparkle(canvas, 516, 276, 4, {255, 255, 220});
    Sparkle(canvas, 650, 340, 3, {255, 255, 220});
    canvas.Fill(0, 576, screenWidth, 64, {10, 12, 30});
    return canvas;
}

Canvas LevelCompleteScreen(const Cast& cast) {
    Canvas canvas(screenWidth, screenHeight);
    canvas.VerticalRamp(0, 512, Ramp({{60, 130, 220}, {110, 180, 240}, {190, 226, 250}}));
    // Rays fanning out from behind the caption.
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            // Bands of equal ray value narrow towards a point at column 400, row 151: about 19
            // columns wide at the top, 5 wide at row 111. The divisor never drops below 2.
            // Rounding towards zero makes the middle band about twice as wide.
            const int ray = (x - 400) * 8 / (151 - y);
            if ((ray % 4 + 4) % 4 == 0 && DitherOn(x, y, 24))
                canvas.Set(x, y, Mixed(canvas.Get(x, y), {255, 255, 240}, 24));
        }
    Cloud(canvas, 120, 300, 22, {255, 255, 255}, {244, 248, 252}, {206, 222, 240});
    Cloud(canvas, 660, 330, 18, {255, 255, 255}, {244, 248, 252}, {206, 222, 240});
    FillLand(canvas, Skyline(450, {{520, 20, 200}, {160, 6, 0}}), 511,
             Ramp({{110, 196, 96}, {90, 176, 80}}), {150, 220, 130});
    const Canvas tiles = TilesSheet();
    GroundRow(canvas, tiles, 512);
    canvas.Fill(0, 576, screenWidth, 64, {70, 46, 34});

    DrawCaptionCentred(canvas, "LIVELLO", 60, 9, gold);
    DrawCaptionCentred(canvas, "COMPLETATO!", 150, 9, gold);

    DrawPlayerFrame(canvas, cast, 4, 328, 300, 3);
    Random random(0x11E);
    const Point coins[] = {{220, 330}, {250, 420}, {520, 340}, {560, 430}, {180, 450}, {600, 290}};
    for (Point coin : coins) DrawCoin(canvas, cast, coin.x, coin.y, 2);
    const Rgb confetti[4] = {{250, 80, 90}, {255, 220, 60}, {90, 200, 120}, {200, 120, 250}};
    for (int i = 0; i < 44; ++i) {
        const int x = random.Below(screenWidth);
        const int y = random.Between(240, 490);
        // Keeps the confetti off the hero, whose frame covers columns 328 to 471. The position is
        // drawn first, so a skipped piece does not shift the rest, but fewer than 44 may appear.
        if (x > 290 && x < 510) continue;
        const bool upright = i % 2 == 0;
        canvas.Fill(x, y, upright ? 3 : 7, upright ? 7 : 3, confetti[i % 4]);
        canvas.Fill(x, y, upright ? 3 : 7, 1, Mixed(confetti[i % 4], {255, 255, 255}, 24));
    }
    for (int i = 0; i < 8; ++i)
        Sparkle(canvas, 60 + i * 96, 250 + (i % 3) * 20, 4, {255, 255, 230});
    return canvas;
}

Canvas LifeLostScreen(const Cast& cast) {
    Canvas canvas(screenWidth, screenHeight);
    canvas.VerticalRamp(0, 512, Ramp({{40, 30, 80}, {90, 50, 110}, {170, 80, 110}}));
    Random random(0x4EA7);
    Stars(canvas, random, 80, 24, 260, {{255, 230, 230}, {220, 200, 255}});
    FillLand(canvas, Skyline(460, {{480, 22, 300}, {150, 6, 0}}), 511,
             Ramp({{80, 60, 110}, {66, 50, 96}}), {130, 100, 150});
    const Canvas tiles = TilesSheet();
    GroundRow(canvas, tiles, 512);
    canvas.Fill(0, 576, screenWidth, 64, {40, 26, 34});

    const CaptionStyle warm{{255, 200, 150}, {236, 80, 60}, {90, 20, 30}, {20, 10, 30}};
    DrawCaptionCentred(canvas, "HAI PERSO", 56, 9, warm);
    DrawCaptionCentred(canvas, "UNA VITA", 136, 9, warm);

    // A heart broken in two, then the hero picking himself up beside it.
    Mask heart(screenWidth, screenHeight);
    // The circles reach out to columns 354 and 446, the same as the triangle's top corners, so the
    // sides of the heart meet.
    heart.AddCircle(380, 300, 26);
    heart.AddCircle(420, 300, 26);
    heart.AddPolygon({{354, 308}, {446, 308}, {400, 360}});
    Mask crack(screenWidth, screenHeight);
    // The zigzag goes down one side and back up the other, and ends two rows below the heart's tip
    // at 360, so that the cut passes right through.
    crack.AddPolygon({{398, 270},
                      {406, 270},
                      {394, 300},
                      {410, 322},
                      {398, 362},
                      {392, 362},
                      {402, 322},
                      {386, 300}});
    Mask left = heart;
    left.Cut(crack);
    // Copied while left is still the whole cracked heart; the loop then narrows both.
    Mask right = left;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            // Below row 300 the dividing line drifts left by one column every four rows, reaching
            // 390 at row 340. A pixel ends up in one half at most.
            const bool onLeft = x < 400 - (y > 300 ? (y - 300) / 4 : 0);
            left.Set(x, y, left.Get(x, y) && onLeft);
            right.Set(x, y, right.Get(x, y) && !onLeft);
        }
    // The two shifts part the halves by 12 columns and leave the right one four rows lower.
    canvas.Stamp(left.Shifted(-6, 2), {226, 40, 60}, {255, 130, 140}, {150, 20, 40});
    canvas.Stamp(right.Shifted(6, 6), {226, 40, 60}, {255, 130, 140}, {150, 20, 40});
    DrawPlayerFrame(canvas, cast, 0, 560, 518 - 2 * playerFrameHeight, 2);
    return canvas;
}

Canvas GameOverScreen(const Cast& cast) {
    const Rgb dark{20, 12, 24};
    Canvas canvas(screenWidth, screenHeight, dark);
    // Ends in the fill colour, and the ramp at row 430 starts from it, so the rows between stay
    // one flat colour; the stars stop at row 220.
    canvas.VerticalRamp(0, 240, Ramp({{50, 14, 30}, {30, 12, 28}, dark}));
    Random random(0x6A3E);
    Stars(canvas, random, 60, 24, 220, {{200, 160, 180}, {150, 120, 160}});
    const CaptionStyle red{{255, 140, 120}, {200, 30, 40}, {70, 10, 20}, {10, 4, 12}};
    DrawCaptionCentred(canvas, "FINE PARTITA", 74, 11, red);
    // The middle stays plain: the name box opens over it.
    const Canvas tiles = TilesSheet();
    canvas.VerticalRamp(430, 511, Ramp({dark, {40, 24, 40}}));
    GroundRow(canvas, tiles, 512);
    canvas.Fill(0, 576, screenWidth, 64, {24, 14, 22});
    // The hero's beanie left on the grass, and the coins never taken.
    DrawCoin(canvas, cast, 140, 488, 1);
    DrawCoin(canvas, cast, 172, 488, 1);
    DrawCoin(canvas, cast, 640, 488, 1);
    // A 28 × 17 piece of frame 3, doubled to 56 × 34, covers rows 479 to 512 and so just laps over
    // the ground.
    canvas.Blit(cast.player, 10, 3 * playerFrameHeight, 28, 17, 372, 479, 2);
    return canvas;
}

// The setup program's pictures: the start screen's night, caption and cast,
// laid out for the tall strip of its first and last pages and for the
// corner of the pages between.
Canvas InstallerSidePicture(const Cast& cast) {
    const Rgb night{14, 18, 46};
    Canvas canvas(installerSideWidth, installerSideHeight, night);
    canvas.VerticalRamp(90, 250, Ramp({night, {30, 36, 90}, {60, 60, 130}, {110, 80, 150}}));
    Random random(0x5E7);
    // Stars spread over the width of a screen, of which this strip keeps a fifth.
    Stars(canvas, random, 400, 90, 200, {{255, 255, 255}, {190, 210, 255}, {255, 236, 180}});
    // The land and the stars still run across all 800 columns, so the canvas has to ignore pixels
    // beyond its own width.
    FillLand(canvas, Skyline(226, {{300, 14, 100}, {110, 5, 700}}), 266,
             Ramp({{50, 60, 120}, {40, 50, 104}}), {90, 100, 170});
    const Canvas tiles = TilesSheet();
    GroundRow(canvas, tiles, 266);
    canvas.Blit(tiles, 0, 64 * 4, 64, 64, 104, 202);

    DrawCaptionCentred(canvas, "VELMO", 16, 4, gold);
    DrawCaptionCentred(canvas, "LAND", 54, 4, gold);

    // 266 - 2 × 64 ends the frame level with the top of the ground, not six rows lower as on the
    // start screen.
    DrawPlayerFrame(canvas, cast, 4, 20, 266 - 2 * playerFrameHeight, 2);
    const Point arc[] = {{104, 150}, {128, 124}, {136, 96}};
    for (Point coin : arc) DrawCoin(canvas, cast, coin.x, coin.y, 1);
    canvas.Blit(cast.bee, 0, 0, 40, 30, 112, 176, 1);
    Sparkle(canvas, 130, 118, 3, {255, 255, 220});
    return canvas;
}

Canvas InstallerHeaderPicture(const Cast& cast) {
    const Rgb night{14, 18, 46};
    Canvas canvas(installerHeaderWidth, installerHeaderHeight, night);
    canvas.VerticalRamp(0, 44, Ramp({night, {30, 36, 90}, {60, 60, 130}}));
    GroundRow(canvas, TilesSheet(), 45);
    // Placed by its left edge, not centred, which leaves the right-hand side for the coin at
    // column 118.
    DrawCaption(canvas, "VELMOLAND", 6, 14, 2, gold);
    DrawCoin(canvas, cast, 118, 8, 1);
    Sparkle(canvas, 140, 10, 2, {255, 255, 220});
    return canvas;
}

}  // namespace AssetGen
